/*
 * Drives the Tag Helper dialog through the object names of its widgets and the text of its
 * buttons. connect has to run before select, because the signal it wires is what makes a finished
 * selection call showTagHelper. After that, choose or chooseRows sets the list selection,
 * setAllInstances the scope, and click sets off the action; assign does selecting, choosing and
 * clicking in one go. The dialog is looked up again for each step, so no widget pointer is kept
 * between calls.
 */
#include "support/taghelperdriver.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace TagHelperDriver {

namespace {

QListWidget *list(ProductionData &production, const QString &name)
{
    QDialog *dialog = production.tagHelperDialog();
    return dialog ? dialog->findChild<QListWidget *>(name) : nullptr;
}

} // namespace

void connect(ScreenplayEditor &editor, ProductionData &production, QWidget *parent)
{
    ScreenplayEditor *source = &editor;
    ProductionData *data = &production;
    // The editor is also the context object, so the connection ends with it. The production data
    // and the parent are held as plain pointers and must stay alive as long as selections can
    // finish.
    QObject::connect(source, &ScreenplayEditor::tagSelectionCompleted, source,
                     [source, data, parent](const QString &text, int sceneBlockId, const QString &heading,
                                            const QString &pageLabel, int blockId, int start, int length) {
                         // Read when a selection finishes, not when wiring, so a later lock
                         // counts. An editor without a document counts as unlocked.
                         const bool locked = source->document() && source->document()->isScriptLocked();
                         data->showTagHelper(parent, text, sceneBlockId, heading, pageLabel, locked, blockId,
                                             start, length);
                     });
    production.setTagOccurrenceResolverCallback([source](const QString &text, int scene, bool whole) {
        return source->resolveProductionTagOccurrences(text, scene, whole);
    });
}

void select(ScreenplayEditor &editor, int blockIndex, int start, int length)
{
    // Start 4 with length 3 gives the end offset 7 in the same block.
    editor.setTextSelection(blockIndex, start, blockIndex, start + length);
    editor.completeTagSelection();
}

bool chooseRows(ProductionData &production, const QString &listName, const QList<int> &rows)
{
    QListWidget *widget = list(production, listName);
    if (!widget)
        return false;
    widget->clearSelection();
    for (int row : rows) {
        // Rows outside the list are skipped and the result is still true; an empty list of rows
        // just clears the selection.
        if (row >= 0 && row < widget->count())
            widget->item(row)->setSelected(true);
    }
    return true;
}

bool choose(ProductionData &production, const QString &listName, const QStringList &names)
{
    QListWidget *widget = list(production, listName);
    if (!widget)
        return false;
    // Names become rows before anything is selected, so an unknown name returns false and leaves
    // the old selection alone. Of entries with equal text the first is taken.
    QList<int> rows;
    for (const QString &name : names) {
        bool found = false;
        for (int i = 0; i < widget->count() && !found; ++i) {
            if (widget->item(i)->text() == name) {
                rows.append(i);
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return chooseRows(production, listName, rows);
}

QStringList entries(ProductionData &production, const QString &listName)
{
    QStringList names;
    if (QListWidget *widget = list(production, listName)) {
        for (int i = 0; i < widget->count(); ++i)
            names.append(widget->item(i)->text());
    }
    return names;
}

bool setAllInstances(ProductionData &production, bool all, bool wholeScreenplay)
{
    QDialog *dialog = production.tagHelperDialog();
    if (!dialog)
        return false;
    auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("tagAllInstancesCheck"));
    auto *scope = dialog->findChild<QComboBox *>(QStringLiteral("tagScopeCombo"));
    // Both widgets are checked before either is changed, so a false result leaves the dialog as it
    // was.
    if (!check || !scope)
        return false;
    check->setChecked(all);
    scope->setCurrentIndex(wholeScreenplay ? 1 : 0);
    return true;
}

bool click(ProductionData &production, const QString &text)
{
    QDialog *dialog = production.tagHelperDialog();
    if (!dialog)
        return false;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // The text must match exactly, and true means that the button was found: click() does
        // nothing on a disabled one.
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

bool assign(ScreenplayEditor &editor, ProductionData &production, int blockIndex, int start, int length,
            const QStringList &departments)
{
    select(editor, blockIndex, start, length);
    return production.tagHelperDialog() && choose(production, QStringLiteral("tagAvailableList"), departments)
        && click(production, QStringLiteral(">"));
}

} // namespace TagHelperDriver
