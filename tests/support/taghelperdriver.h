#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ProductionData;
class QWidget;
class ScreenplayEditor;

// Tagging as the user does it, for tests and fuzz targets: a finished
// tag-mode selection opens the Tag Helper (as the main window wires it),
// whose lists and buttons are then worked like a person works them.
namespace TagHelperDriver {

// Wires the editor's finished selections to the Tag Helper and the Tag
// Helper's "Assign to all" search to the editor, as the main window does.
void connect(ScreenplayEditor &editor, ProductionData &production, QWidget *parent = nullptr);

// Selects the text (one block of the live list) and finishes the selection
// in tag mode: the Tag Helper opens or refreshes for it.
void select(ScreenplayEditor &editor, int blockIndex, int start, int length);

// Selects exactly the entries of a Tag Helper list ("tagAvailableList" or
// "tagAssignedList") with these names, or at these rows; false without a
// Tag Helper or such a list.
bool choose(ProductionData &production, const QString &listName, const QStringList &names);
bool chooseRows(ProductionData &production, const QString &listName, const QList<int> &rows);
// The names of a list's entries, in order.
QStringList entries(ProductionData &production, const QString &listName);
// Sets "Assign to all items in this" and its scope ("Scene" or "Screenplay").
bool setAllInstances(ProductionData &production, bool all, bool wholeScreenplay);
// Clicks the Tag Helper's button with this text (">", "<", "Add").
bool click(ProductionData &production, const QString &text);

// Tags the text as the user does: selects it, picks the departments among
// "Available" and clicks ">". False when the Tag Helper did not open or a
// department is not there.
bool assign(ScreenplayEditor &editor, ProductionData &production, int blockIndex, int start, int length,
            const QStringList &departments);

} // namespace TagHelperDriver
