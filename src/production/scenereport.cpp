/*
 * Writes the report of one scene as HTML: title, characters, then a section for each department
 * that has tagged items. build() picks the departments and sorts their items by name, and
 * appendItem() adds each item with its notes and field values through noteLine(). The data are
 * only read, and user text is escaped before it is joined to the markup.
 */
#include "production/scenereport.h"

#include "production/breakdownrules.h"
#include "production/itemsorder.h"

namespace SceneReport {

namespace {

const QString departmentHeadingTemplate = QStringLiteral(
    "<div style=\"font-size: 12pt; font-weight: bold; text-decoration: underline; margin-top: 10px; "
    "margin-bottom: 5px;\">%1</div>");

// Escaping comes first; done after the replacement, it would turn the line-break tags into visible
// text.
QString escapedLines(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Both arguments go in as markup, so callers must escape them. Passing them to one arg() call
// fills both places in a single pass, so a "%2" inside a field's name is not taken for a
// placeholder.
QString noteLine(const QString &label, const QString &escapedValue)
{
    return QStringLiteral("<div style=\"font-size: 10pt; margin-left: 18px;\"><b><span style=\"color: "
                          "#666666;\">%1</span></b> %2</div>")
        .arg(label, escapedValue);
}

void appendItem(QString &html, const ProductionData &data, int sceneBlockId,
                const ProductionData::ProductionItem &item)
{
    html += QStringLiteral("<div style=\"font-size: 11pt; font-weight: bold; margin-top: 6px; "
                           "margin-bottom: 2px;\">%1</div>")
                .arg(item.name.toHtmlEscaped());
    const QString sceneNote = data.sceneItemNote(sceneBlockId, item.id);
    if (BreakdownRules::hasText(sceneNote))
        html += noteLine(QStringLiteral("Scene Note:"), escapedLines(sceneNote));
    if (BreakdownRules::hasText(item.notes))
        html += noteLine(QStringLiteral("General Note:"), escapedLines(item.notes));
    // Fields follow the order of the data's field list, and one without a stored value for this
    // item is left out. A checkbox with a stored value is shown even when unticked, where "1" is
    // ticked and anything else is not; other types need some text.
    for (const ProductionData::ProductionField &field : data.fields()) {
        const ProductionData::ProductionItemField *value =
            BreakdownRules::findValue(data.itemFields(), item.id, field.id);
        if (!value)
            continue;
        QString shown;
        if (field.type == ProductionData::Checkbox)
            shown = value->value == QLatin1String("1") ? QStringLiteral("☑") : QStringLiteral("☐");
        else if (BreakdownRules::hasText(value->value))
            shown = ItemsOrder::shownValue(field.type, value->value).toHtmlEscaped();
        else
            continue;
        html += noteLine(field.name.toHtmlEscaped() + QLatin1Char(':'), shown);
    }
}

} // namespace

QString titleText(const Scene &scene)
{
    QStringList parts;
    if (!scene.sceneNumber.isEmpty())
        parts.append(QStringLiteral("SCENE ") + scene.sceneNumber);
    // The heading goes in even when empty, unlike the other parts. Number 12, length 1 3/8 and
    // page 9 give "SCENE 12", the heading, "1 3/8 pg" and "Pg. 9".
    parts.append(scene.heading);
    if (!scene.lengthText.isEmpty())
        parts.append(scene.lengthText + QStringLiteral(" pg"));
    if (!scene.pageLabel.isEmpty())
        parts.append(QStringLiteral("Pg. ") + scene.pageLabel);
    // Escaping the joined text also escapes the separators' own space entities, so the last step
    // restores them.
    return parts.join(QStringLiteral(" &nbsp;|&nbsp; "))
        .toHtmlEscaped()
        .replace(QStringLiteral("&amp;nbsp;"), QStringLiteral("&nbsp;"));
}

QString build(const ProductionData &data, const Scene &scene, int departmentFilter)
{
    QString html;
    if (scene.listed)
        html += QStringLiteral("<div style=\"font-size: 14pt; font-weight: bold; margin-bottom: "
                               "10px;\">%1</div>")
                    .arg(titleText(scene));
    if (!scene.characters.isEmpty()) {
        html += departmentHeadingTemplate.arg(QStringLiteral("CHARACTERS"));
        html += QStringLiteral("<div style=\"font-size: 11pt; margin-bottom: 6px;\">%1</div>")
                    .arg(scene.characters.join(QStringLiteral(", ")).toHtmlEscaped());
    }
    bool wroteSection = false;
    for (const ProductionData::Department &department :
         BreakdownRules::sortedByName(data.departments())) {
        // Cast departments are left out even when the filter names one. A filter of 3 keeps only
        // the department with id 3, and a negative one excludes none.
        if (BreakdownRules::isCastName(department.name)
            || (departmentFilter >= 0 && department.id != departmentFilter))
            continue;
        QList<int> ids = BreakdownRules::sceneItemIds(data.tags(), scene.sceneBlockId, department.id);
        if (ids.isEmpty())
            continue;
        BreakdownRules::sortItemIdsByName(ids, data.items());
        // The rule separates sections, so the first one gets none.
        if (wroteSection)
            html += QStringLiteral("<hr style=\"border: none; border-top: 1px solid #b0b0b0; "
                                   "margin-top: 10px; margin-bottom: 8px;\">");
        html += departmentHeadingTemplate.arg(department.name.toHtmlEscaped());
        wroteSection = true;
        for (int id : ids) {
            const ProductionData::ProductionItem *item = BreakdownRules::findItem(data.items(), id);
            // An id that matches no item, or an item without a name, adds nothing.
            if (item && !item->name.isEmpty())
                appendItem(html, data, scene.sceneBlockId, *item);
        }
    }
    // This line also appears when the filter leaves nothing, so the report is never an empty
    // string, which callers take to mean no report.
    if (!wroteSection)
        html += QStringLiteral("<div>No production items tagged for this scene.</div>");
    return html;
}

} // namespace SceneReport
