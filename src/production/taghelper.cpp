// The Tag Helper: the small window in which a piece of script text chosen in
// tag mode is given departments. Assigning makes (or extends) the item named
// like the text and the text's tag in its scene; on a locked script the tag
// also records where the text stands.
//
// The window keeps the selection it shows in dynamic properties, rewritten
// at every open or refresh, and every handler reads them when it runs.
#include "production/productiondata.h"
#include "production/productionedit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The category starts at warning level, so the debug trace in assignTagHelperDepartments prints
// nothing until a logging rule turns it on.
Q_LOGGING_CATEGORY(lcTags, "quillane.tags", QtWarningMsg)

const QColor kDefaultDepartmentColor(180, 180, 180, 255);

// The exact default grey counts as having no colour of its own and gets the view's normal text
// colour at weight 400. Any other colour, even 180, 180, 181, is shown as such at weight 700.
// Items already in a list are styled again through here, so both branches must set the colour and
// the weight.
void styleItem(QListWidgetItem *item, const ProductionData::Department &department)
{
    QFont font = item->font();
    if (department.color != kDefaultDepartmentColor) {
        item->setForeground(department.color);
        font.setWeight(QFont::Weight(700));
    } else {
        // An empty value removes a colour set earlier; without it, a department changed from red
        // back to the default would stay red in the list.
        item->setData(Qt::ForegroundRole, QVariant());
        font.setWeight(QFont::Weight(400));
    }
    item->setFont(font);
}

// The id in UserRole is what ties a row to its department, since handlers read it and never look
// at the name. The item has no owner until a list takes it.
QListWidgetItem *departmentItem(const ProductionData::Department &department)
{
    auto *item = new QListWidgetItem(department.name);
    item->setData(Qt::UserRole, department.id);
    styleItem(item, department);
    return item;
}

// The result points into the list passed in, so it holds only while that list lives unchanged. An
// unknown id gives nullptr, which callers must check.
const ProductionData::Department *findDepartment(const QList<ProductionData::Department> &list, int id)
{
    const auto it = std::find_if(list.cbegin(), list.cend(),
                                 [id](const ProductionData::Department &d) { return d.id == id; });
    return it == list.cend() ? nullptr : &*it;
}

QList<int> selectedDepartmentIds(const QListWidget *list)
{
    QList<int> ids;
    for (const QListWidgetItem *item : list->selectedItems())
        ids.append(item->data(Qt::UserRole).toInt());
    return ids;
}

QLabel *captionLabel(const QString &text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The labels show script text and headings; as plain text, words that look like markup, such
    // as <b>, appear as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

} // namespace

QDialog *ProductionData::tagHelperDialog() const
{
    // This is null before the first opening and again once the window is closed, because closing
    // deletes it.
    return m_tagHelperDialog.data();
}

void ProductionData::closeTagHelper()
{
    // Deleting through the guarded pointer also empties it, so the next showTagHelper builds a new
    // window. With no window open, this deletes null and does nothing.
    delete m_tagHelperDialog.data();
}

// One window serves every selection: the first call builds it, and later calls rewrite its
// properties and labels. The properties must be set before the assigned list is filled, because
// the tag shown there is looked up from them.
void ProductionData::showTagHelper(QWidget *parent, const QString &text, int sceneBlockId,
                                   const QString &sceneHeading, const QString &pageLabel,
                                   bool scriptLocked, int blockId, int startIndex, int length)
{
    // A selection on a revised page names its scene by the scene's first
    // heading, as every tag of the scene does.
    if (sceneBlockId > 0)
        sceneBlockId = sceneIdentity(sceneBlockId);
    // A scene id of 0 or below has no number, so the heading stands alone. With a number text of
    // 12, INT. KITCHEN is shown as "12 INT. KITCHEN".
    const QString number = sceneBlockId > 0 ? sceneNumberTextForBlockId(sceneBlockId) : QString();
    const QString shownHeading = number.isEmpty() ? sceneHeading : number + QLatin1Char(' ') + sceneHeading;
    if (m_tagSceneSelectedCallback)
        m_tagSceneSelectedCallback(sceneBlockId);

    // This must be read before the window is made, since afterwards the pointer is set in both
    // cases.
    const bool refresh = !m_tagHelperDialog.isNull();
    if (!refresh) {
        m_tagHelperDialog = new QDialog(parent);
        m_tagHelperDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    QDialog *dialog = m_tagHelperDialog;
    dialog->setProperty("tagSceneBlockId", sceneBlockId);
    dialog->setProperty("tagText", text);
    dialog->setProperty("tagSelectedBlockId", blockId);
    dialog->setProperty("tagSelectedStartIndex", startIndex);
    dialog->setProperty("tagSelectedLength", length);
    dialog->setProperty("tagScriptLocked", scriptLocked);
    if (!refresh) {
        buildTagHelper(parent);
    } else {
        // A tick or selection left from the previous text would otherwise apply to the new one at
        // the next assignment. The Scene or Screenplay choice is kept.
        dialog->findChild<QCheckBox *>(QStringLiteral("tagAllInstancesCheck"))->setChecked(false);
        dialog->findChild<QListWidget *>(QStringLiteral("tagAvailableList"))->clearSelection();
    }
    // The scope row counts only on a locked script; assigning on an unlocked one never reads it.
    dialog->findChild<QWidget *>(QStringLiteral("tagScopeWidget"))->setVisible(scriptLocked);
    dialog->findChild<QLabel *>(QStringLiteral("tagSelectionLabel"))->setText(text);
    dialog->findChild<QLabel *>(QStringLiteral("tagPageLabel"))->setText(pageLabel);
    dialog->findChild<QLabel *>(QStringLiteral("tagSceneHeadingLabel"))->setText(shownHeading);
    fillTagHelperAssigned();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Runs once for each new window. Later calls reach the widgets through findChild, so the object
// names given here must match the ones used in the other methods.
void ProductionData::buildTagHelper(QWidget *)
{
    QDialog *dialog = m_tagHelperDialog;
    dialog->setWindowTitle(QStringLiteral("Tag Helper"));
    dialog->resize(400, 500);
    auto *grip = new QSizeGrip(dialog);
    grip->setFixedSize(22, 22);
    // The grip is outside the layout and placed by hand in the lower right corner of the 400 by
    // 500 window: 400 - 22 = 378 and 500 - 22 = 478.
    grip->move(378, 478);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto *headerRow = new QHBoxLayout;
    headerRow->setSpacing(12);
    auto column = [&](QLabel *caption, QLabel *value, int stretch) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(caption);
        box->addWidget(value);
        headerRow->addLayout(box, stretch);
    };
    auto *selection = captionLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, dialog);
    selection->setObjectName(QStringLiteral("tagSelectionLabel"));
    QFont bold = selection->font();
    bold.setBold(true);
    selection->setFont(bold);
    column(captionLabel(QStringLiteral("Tagged Item:"), Qt::AlignLeft | Qt::AlignVCenter, dialog), selection, 2);
    auto *page = captionLabel(QString(), Qt::AlignCenter, dialog);
    page->setObjectName(QStringLiteral("tagPageLabel"));
    column(captionLabel(QStringLiteral("Page #"), Qt::AlignCenter, dialog), page, 1);
    auto *heading = captionLabel(QString(), Qt::AlignLeft | Qt::AlignTop, dialog);
    heading->setObjectName(QStringLiteral("tagSceneHeadingLabel"));
    heading->setWordWrap(true);
    column(captionLabel(QStringLiteral("Scene:"), Qt::AlignLeft | Qt::AlignVCenter, dialog), heading, 2);
    layout->addLayout(headerRow);

    auto *line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *scope = new QWidget(dialog);
    scope->setObjectName(QStringLiteral("tagScopeWidget"));
    auto *scopeRow = new QHBoxLayout(scope);
    scopeRow->setContentsMargins(0, 0, 0, 0);
    scopeRow->setSpacing(6);
    auto *allInstances = new QCheckBox(QStringLiteral("Assign to all items in this"), scope);
    allInstances->setObjectName(QStringLiteral("tagAllInstancesCheck"));
    auto *scopeChoice = new QComboBox(scope);
    scopeChoice->setObjectName(QStringLiteral("tagScopeCombo"));
    // Assigning compares the chosen label with "Screenplay" to pick the scope, so changing that
    // wording here alone would turn every choice into the scene scope.
    scopeChoice->addItems({QStringLiteral("Scene"), QStringLiteral("Screenplay")});
    scopeRow->addWidget(allInstances);
    scopeRow->addWidget(scopeChoice);
    scopeRow->addStretch();
    layout->addWidget(scope);

    auto *listsRow = new QHBoxLayout;
    listsRow->setSpacing(8);
    auto listColumn = [&](const QString &caption, const QString &name) {
        auto *box = new QVBoxLayout;
        box->setSpacing(3);
        box->addWidget(captionLabel(caption, Qt::AlignLeft | Qt::AlignVCenter, dialog));
        auto *list = new QListWidget(dialog);
        list->setObjectName(name);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Several departments can be selected at once, and both arrow buttons act on the whole
        // selection.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setStyleSheet(QStringLiteral(
            "QListWidget::item:selected {background-color: rgb(190, 220, 255);color: black;}"));
        box->addWidget(list, 1);
        return std::make_pair(box, list);
    };
    auto [availableBox, available] = listColumn(QStringLiteral("  Available"), QStringLiteral("tagAvailableList"));
    auto [assignedBox, assigned] = listColumn(QStringLiteral("  Assigned"), QStringLiteral("tagAssignedList"));
    auto *buttons = new QVBoxLayout;
    auto *assign = new QPushButton(QStringLiteral(">"), dialog);
    auto *unassign = new QPushButton(QStringLiteral("<"), dialog);
    for (QPushButton *button : {assign, unassign}) {
        button->setFixedWidth(36);
        // Without focus, a click on an arrow leaves the keyboard where it was, for example in the
        // list.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(assign);
    buttons->addWidget(unassign);
    buttons->addStretch();
    listsRow->addLayout(availableBox, 1);
    listsRow->addLayout(buttons, 0);
    listsRow->addLayout(assignedBox, 1);
    layout->addLayout(listsRow, 1);

    auto *hint = captionLabel(QStringLiteral("Use arrow keys to assign departments and categories to items."),
                              Qt::AlignLeft | Qt::AlignVCenter, dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(captionLabel(QStringLiteral("+ Tag"), Qt::AlignLeft | Qt::AlignVCenter, dialog));
    auto *newDepartment = new QLineEdit(dialog);
    newDepartment->setObjectName(QStringLiteral("tagNewDepartmentEdit"));
    newDepartment->setPlaceholderText(QStringLiteral("Create new department or category"));
    addRow->addWidget(newDepartment, 1);
    auto *add = new QPushButton(QStringLiteral("Add"), dialog);
    add->setFixedWidth(50);
    // In a dialog, Enter can also press an auto-default button. With that on, Enter in the name
    // field could add the department through returnPressed and again through the button.
    add->setAutoDefault(false);
    addRow->addWidget(add);
    layout->addLayout(addRow);
    // Widgets created after the grip are stacked above it, so it is raised once all of them exist.
    grip->raise();

    // This list depends on the departments and not on the selected text, so it is filled at
    // building and after an addition, while a refresh only clears its selection.
    fillTagHelperAvailable();

    // The dialog is the context of these connections, so they end with the window, and no handler
    // is called by them after it is gone.
    QObject::connect(newDepartment, &QLineEdit::returnPressed, dialog, [this] { addTagHelperDepartment(); });
    QObject::connect(add, &QPushButton::clicked, dialog, [this] { addTagHelperDepartment(); });
    QObject::connect(assign, &QPushButton::clicked, dialog, [this] { assignTagHelperDepartments(); });
    QObject::connect(unassign, &QPushButton::clicked, dialog, [this] { unassignTagHelperDepartments(); });
    for (QListWidget *list : {available, assigned}) {
        QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, [this](QListWidgetItem *item) {
            recolourTagHelperDepartment(item->data(Qt::UserRole).toInt());
        });
    }
}

void ProductionData::fillTagHelperAvailable()
{
    auto *list = m_tagHelperDialog->findChild<QListWidget *>(QStringLiteral("tagAvailableList"));
    // Clearing deletes the items, so no item pointer taken from this list may be used after a
    // refill.
    list->clear();
    // A copy is sorted, which leaves the stored order of the departments alone.
    QList<Department> sorted = m_departments;
    std::sort(sorted.begin(), sorted.end(), [](const Department &a, const Department &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    for (const Department &department : std::as_const(sorted))
        list->addItem(departmentItem(department));
}

// A tag matches by scene and exact text, so "Lamp" and "lamp" are different tags. The pointer
// leads into m_tags and must not be kept while tags are added or removed; nullptr means the text
// has no tag in this scene yet.
ProductionData::ProductionTag *ProductionData::tagHelperTag()
{
    const int scene = m_tagHelperDialog->property("tagSceneBlockId").toInt();
    const QString text = m_tagHelperDialog->property("tagText").toString();
    const auto it = std::find_if(m_tags.begin(), m_tags.end(), [&](const ProductionTag &tag) {
        return tag.sceneBlockId == scene && tag.text == text;
    });
    return it == m_tags.end() ? nullptr : &*it;
}

void ProductionData::fillTagHelperAssigned()
{
    auto *list = m_tagHelperDialog->findChild<QListWidget *>(QStringLiteral("tagAssignedList"));
    list->clear();
    const ProductionTag *tag = tagHelperTag();
    if (!tag)
        return;
    // Rows follow the order in which the tag holds its departments, and an id with no department
    // behind it is passed over.
    for (const int id : tag->departmentIds) {
        if (const Department *department = findDepartment(m_departments, id))
            list->addItem(departmentItem(*department));
    }
}

void ProductionData::addTagHelperDepartment()
{
    const ProductionEdit change(this);
    auto *field = m_tagHelperDialog->findChild<QLineEdit *>(QStringLiteral("tagNewDepartmentEdit"));
    const QString name = field->text().trimmed();
    if (name.isEmpty())
        return;
    // A negative result means nothing was added; the typed name then stays in the field to be
    // changed.
    if (addDepartment(name) >= 0) {
        fillTagHelperAvailable();
        field->clear();
    }
}

void ProductionData::recolourTagHelperDepartment(int departmentId)
{
    const ProductionEdit change(this);
    const Department *department = findDepartment(m_departments, departmentId);
    if (!department)
        return;
    // The colour dialog runs its own event loop, so the window may be closed while it is open. The
    // guarded pointer shows this afterwards, and from then on the department is reached by its id,
    // not by the earlier pointer.
    QPointer<QDialog> dialog = m_tagHelperDialog;
    const QColor color = QColorDialog::getColor(department->color, dialog, QStringLiteral("Department Color"));
    // An invalid colour means the choice was cancelled.
    if (!color.isValid() || !dialog)
        return;
    setDepartmentColor(departmentId, color);
    // Rows are restyled in place in both lists instead of being refilled, which keeps their
    // selection.
    for (const QString &name : {QStringLiteral("tagAvailableList"), QStringLiteral("tagAssignedList")}) {
        auto *list = dialog->findChild<QListWidget *>(name);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (const Department *d = findDepartment(m_departments, item->data(Qt::UserRole).toInt()))
                styleItem(item, *d);
        }
    }
    if (m_tagDataChangedCallback)
        m_tagDataChangedCallback(dialog->property("tagSceneBlockId").toInt());
}

// The item comes first because each tag stores its id. The departments are then merged into the
// tags and the item, and the assigned list is brought up to date by hand before the callback runs.
void ProductionData::assignTagHelperDepartments()
{
    const ProductionEdit change(this);
    QDialog *dialog = m_tagHelperDialog;
    auto *available = dialog->findChild<QListWidget *>(QStringLiteral("tagAvailableList"));
    auto *assignedList = dialog->findChild<QListWidget *>(QStringLiteral("tagAssignedList"));
    const QList<QListWidgetItem *> chosen = available->selectedItems();
    if (chosen.isEmpty())
        return;
    const int scene = dialog->property("tagSceneBlockId").toInt();
    const QString text = dialog->property("tagText").toString();
    if (scene <= 0 || text.isEmpty())
        return;
    const int itemId = findOrCreateItem(text);
    const auto item = std::find_if(m_items.begin(), m_items.end(),
                                   [itemId](const ProductionItem &i) { return i.id == itemId; });
    // An id of 0 stands for no item, so nothing is tagged.
    if (itemId == 0 || item == m_items.end())
        return;
    const QList<int> departments = selectedDepartmentIds(available);

    // The reference points into m_tags, and a later call may add a tag and move the list. Finish
    // with one tag before asking for the next, as the loop below does.
    auto tagIn = [&](int sceneBlockId) -> ProductionTag & {
        return m_tags[tagIndexFor(sceneBlockId, text, itemId, {})];
    };
    // Departments are only added: a tag holding 2 and 5, given 5 and 7, ends with 2, 5 and 7.
    auto giveDepartments = [&](ProductionTag &tag) {
        tag.itemId = itemId;
        for (const int id : departments) {
            if (!tag.departmentIds.contains(id))
                tag.departmentIds.append(id);
        }
    };

    if (dialog->property("tagScriptLocked").toBool()) {
        const bool all = dialog->findChild<QCheckBox *>(QStringLiteral("tagAllInstancesCheck"))->isChecked();
        const QString scopeText = dialog->findChild<QComboBox *>(QStringLiteral("tagScopeCombo"))->currentText();
        QList<ProductionTagOccurrence> occurrences;
        // Without a resolver, a ticked box still tags only the selected place.
        if (all && m_tagOccurrenceResolverCallback) {
            occurrences = m_tagOccurrenceResolverCallback(text, scene, scopeText == QLatin1String("Screenplay"));
        } else {
            const int blockId = dialog->property("tagSelectedBlockId").toInt();
            const int start = dialog->property("tagSelectedStartIndex").toInt();
            const int length = dialog->property("tagSelectedLength").toInt();
            // A start of 0 is valid, being the first character of the block, but the block id and
            // length must be at least 1.
            if (blockId > 0 && start >= 0 && length >= 1)
                occurrences.append({blockId, scene, start, length});
        }
        // The text itself stays out of the trace.
        qCDebug(lcTags) << "SCREENPLAY TAG REQUEST:" << "all:" << (all ? "true" : "false")
                        << "scope:" << scopeText << "occurrences:" << occurrences.size();
        for (const ProductionTagOccurrence &occurrence : std::as_const(occurrences)) {
            if (occurrence.sceneBlockId < 1)
                continue;
            // Each place joins the tag of its own scene. Places in scenes 4, 4 and 9 give two
            // tags, the first with two places, and assigning again does not record a place twice.
            ProductionTag &tag = tagIn(occurrence.sceneBlockId);
            giveDepartments(tag);
            addOccurrenceOnce(tag.occurrences, occurrence);
        }
    } else {
        giveDepartments(tagIn(scene));
    }

    // The item is found again: adding a tag changes no item list, but the
    // lookup is cheap and keeps no reference across the changes above.
    for (ProductionItem &entry : m_items) {
        if (entry.id != itemId)
            continue;
        for (const int id : departments) {
            if (!entry.departmentIds.contains(id))
                entry.departmentIds.append(id);
        }
    }
    // Ids already listed are collected first, so a department that was assigned before does not
    // get a second row.
    QList<int> shown;
    for (int i = 0; i < assignedList->count(); ++i)
        shown.append(assignedList->item(i)->data(Qt::UserRole).toInt());
    for (const QListWidgetItem *source : chosen) {
        const int id = source->data(Qt::UserRole).toInt();
        if (shown.contains(id))
            continue;
        // A list item belongs to one list only, so the row is copied and the available list keeps
        // its own.
        auto *copy = new QListWidgetItem(source->text());
        copy->setData(Qt::UserRole, id);
        copy->setForeground(source->foreground());
        copy->setFont(source->font());
        assignedList->addItem(copy);
        shown.append(id);
    }
    if (m_tagDataChangedCallback)
        m_tagDataChangedCallback(scene);
}

void ProductionData::unassignTagHelperDepartments()
{
    const ProductionEdit change(this);
    QDialog *dialog = m_tagHelperDialog;
    auto *assignedList = dialog->findChild<QListWidget *>(QStringLiteral("tagAssignedList"));
    const QList<QListWidgetItem *> chosen = assignedList->selectedItems();
    if (chosen.isEmpty())
        return;
    const int scene = dialog->property("tagSceneBlockId").toInt();
    // Only ids are kept across the loop, and the tag is looked up again at each use. Without a tag
    // both are 0, and the steps on tag and item are skipped.
    const int tagId = tagHelperTag() ? tagHelperTag()->id : 0;
    const int itemId = tagHelperTag() ? tagHelperTag()->itemId : 0;
    auto tag = [&]() -> ProductionTag * {
        const auto it = std::find_if(m_tags.begin(), m_tags.end(),
                                     [tagId](const ProductionTag &t) { return t.id == tagId; });
        return tagId > 0 && it != m_tags.end() ? &*it : nullptr;
    };
    for (QListWidgetItem *entry : chosen) {
        const int id = entry->data(Qt::UserRole).toInt();
        if (ProductionTag *own = tag())
            own->departmentIds.removeAll(id);
        // The department has already left this tag, so the search finds only other uses. If scenes
        // 4 and 9 both give an item department 5, removing it in 4 leaves it on the item; removing
        // it in 9 as well takes it off.
        const bool stillUsed = std::any_of(m_tags.cbegin(), m_tags.cend(), [&](const ProductionTag &t) {
            return t.itemId == itemId && t.departmentIds.contains(id);
        });
        if (itemId > 0 && !stillUsed) {
            const auto item = std::find_if(m_items.begin(), m_items.end(),
                                           [itemId](const ProductionItem &i) { return i.id == itemId; });
            if (item != m_items.end())
                item->departmentIds.removeAll(id);
        }
        // takeItem hands over the item, which must then be deleted here. The row is looked up each
        // time because earlier removals shift the rows.
        delete assignedList->takeItem(assignedList->row(entry));
    }
    // A tag left with no department is removed whole. This waits until the loop is done, when all
    // chosen departments are gone, and the pointer is not used afterwards.
    if (ProductionTag *own = tag(); own && own->departmentIds.isEmpty())
        removeTag(own->id);
    if (m_tagDataChangedCallback)
        m_tagDataChangedCallback(scene);
}
