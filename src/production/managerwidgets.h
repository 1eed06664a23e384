#pragma once

#include "production/productiondata.h"

#include <QString>

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QWidget;

// Small widgets and steps that every tab of the production manager shares.
namespace ManagerWidgets {

// Empties a layout that is rebuilt whole. The widgets are hidden, taken off
// their parent and deleted once control is back in the event loop, because a
// rebuild often runs inside a handler of a widget it removes.
void clearLayout(QLayout *layout);

// A label that shows the user's text as typed, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);
// A label of fixed width with the given alignment; a text wider than the
// label is elided, with the whole text as tool tip (ElidedLabel).
QLabel *fixedLabel(const QString &text, int width, Qt::Alignment alignment,
                   QWidget *parent = nullptr);
void makeBold(QWidget *widget, int pointSize = -1);
// A tooltip that shows the text as typed.
QString plainToolTip(const QString &text);
// Style sheet part "rgba(r, g, b, a)".
QString rgbaText(const QColor &color);

// A department's name as a flat, bold button in its colour, readable and
// elided to its width (DepartmentNameButton); a point size of -1 keeps the
// font's.
QPushButton *departmentNameButton(const ProductionData::Department &department, int pointSize);

// The notes button: the report icon at 18 x 18 on a 40 x 28 flat button,
// drawn at full opacity when its note has text and at 0.4 otherwise.
QPushButton *noteButton(bool hasNote, const QString &toolTip, QWidget *parent = nullptr);
void setNoteButtonLit(QPushButton *button, bool hasNote);
// A table's column names stand in a strip of their own above its scrolling
// rows and follow them sideways. The strip does not size its content: this
// fits it to the header row, with `slack` pixels of room after it so that it
// can follow the rows to their last column (past the rows' side margins,
// beside their own scroll bar), and puts it where the rows are scrolled to.
// `fitHeight` makes the strip as tall as the header.
void fitHeaderStrip(QScrollArea *strip, QWidget *header, int slack, bool fitHeight,
                    QScrollArea *rows);

// A combo box whose current choice is wider than the box shows it whole as
// tool tip; call it whenever the choice or the list changes.
void showCutChoice(QComboBox *box);

// A plain cell of fixed width with the widget centred in it.
QWidget *centredCell(QWidget *child, int width);

// A read-only note viewer: the text, a word-wrapped hint and Close.
void showNoteViewer(QWidget *parent, const QString &title, const QString &text,
                    const QString &hint);
// A note editor with Save and Cancel; true and the text when saved.
bool editNote(QWidget *parent, const QString &title, QString &text);

// A read-only field value cell of 120 pixels for department pages and
// scene breakdowns. `value` is null when the item has no value record.
QWidget *fieldValueCell(const ProductionData::ProductionField &field, const QString *value);

} // namespace ManagerWidgets
