/*
 * Measures the widgets of a laid-out window and lists, as readable lines, the texts that do not
 * fit. cutTexts walks the window's descendants, drops hidden, empty and inner ones, tests the rest
 * for running past their view, then hands each to the check for its type. The checks share one
 * QStringList and only append to it, so an empty result means that nothing was found. Text widths
 * come from font metrics or a trial layout, and the room from the widget, its style or its
 * viewport.
 */
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

// What a reader of a window cannot read: every line of text wider than the
// room it has, every widget that runs past the window or the scroll view
// that shows it, and every button, entry or table cell whose text does not
// fit unless its tool tip holds the whole text. Vertical scrolling is fine;
// sideways is not.
namespace Readability {

// Names a widget in a finding by its class and up to 60 characters of its text, with line breaks
// shown as | so that a finding stays on one line.
inline QString nameOf(const QWidget *widget)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (auto *combo = qobject_cast<const QComboBox *>(widget))
        text = combo->currentText();
    // Both values go into one arg() call; with chained calls a %2 inside the first value would be
    // replaced by the second.
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                            text.left(60).replace(QLatin1Char('\n'), QLatin1Char('|')));
}

// A part of a composite Qt widget (a combo box's line, a table's corner
// button): the composite is checked as a whole.
inline bool isInnerPart(const QWidget *widget, const QWidget *window)
{
    // The walk starts at the parent, so a combo box or table is not an inner part of itself, and
    // it stops before the window. QScrollArea is not among the types below, so widgets placed
    // inside one are still checked singly.
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTextEdit *>(p)
            || qobject_cast<const QPlainTextEdit *>(p))
            return true;
    }
    return false;
}

// The widget lies across the sides of a scroll view or of the window.
inline bool runsPastItsView(const QWidget *widget, const QWidget *window)
{
    // Goes through all enclosing viewports up to the window, because a widget can fit the inner
    // one and still stick out of an outer one. Only the horizontal extent is compared.
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        const bool clips = p == window || (area && area->viewport() == p);
        if (clips) {
            // The position is taken in the clipping widget's own coordinates. A widget at x = 250
            // and 100 wide ends at 350, which is past a view 300 wide.
            const int left = widget->mapTo(p, QPoint(0, 0)).x();
            if (left < 0 || left + widget->width() > p->width())
                return true;
        }
        if (p == window)
            break;
    }
    return false;
}

// Gives a button's text as drawn, without mnemonic marks: "Save && &Close" becomes "Save & Close".
inline QString shownButtonText(QString text)
{
    // Doubled ampersands are parked as a control character first; otherwise the removal of single
    // ones would take them too.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Only explicit line breaks split the text here; nothing is wrapped. Rounding up keeps a line of
// 80.2 pixels from passing as fitting into 80.
inline int widestLine(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return int(std::ceil(widest));
}

// The widest line of the text broken between words at the width; a word
// longer than the width stands out past it.
inline qreal widestWrappedLine(const QString &text, const QFont &font, qreal width)
{
    qreal widest = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // Each paragraph gets its own layout, since QTextLayout does not start a new line at a
        // newline character.
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next createLine(), which continues from where
            // this line ended.
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return widest;
}

// A wrapping label can fail in two ways, by a single word that is too wide or by too many lines,
// and both can be reported for the same label. A label without wrapping can only be too narrow.
inline void checkLabel(const QLabel *label, QStringList &cut)
{
    if (label->text().isEmpty())
        return;
    // contentsRect() leaves out the frame but not the label's own margin, so that is taken off
    // each side.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    if (label->wordWrap()) {
        // Half a pixel here and one pixel in the height below absorb rounding between layout and
        // widget sizes.
        if (widestWrappedLine(label->text(), label->font(), room.width()) > room.width() + 0.5)
            cut.append(nameOf(label) + QStringLiteral(": a word wider than the label"));
        if (label->heightForWidth(label->width()) > label->height() + 1)
            cut.append(nameOf(label) + QStringLiteral(": lower lines cut off"));
    } else if (widestLine(label->text(), label->font()) > room.width()) {
        cut.append(nameOf(label) + QStringLiteral(": wider than the label"));
    }
}

inline void checkButton(const QAbstractButton *button, QStringList &cut)
{
    // A button that wraps and paints its own text says so in a property:
    // its lines are as wide as the button, all it needs is their height.
    if (!button->property("wrappedText").toString().isEmpty()) {
        if (button->height() < button->heightForWidth(button->width()))
            cut.append(nameOf(button) + QStringLiteral(": lower lines cut off"));
        return;
    }
    const QString text = shownButtonText(button->text());
    if (text.isEmpty())
        return;
    // The whole button is the room unless the style can name a smaller contents area, as for push
    // buttons and check boxes below.
    QRect room = button->rect();
    if (auto *push = qobject_cast<const QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    } else if (auto *check = qobject_cast<const QCheckBox *>(button)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    // The tool tip has to equal the text as drawn: for "&Open" it must be "Open". One that merely
    // contains the text does not count.
    if (widestLine(text, button->font()) > room.width() && button->toolTip() != text)
        cut.append(nameOf(button) + QStringLiteral(": label cut, no tool tip"));
}

// Measures the current entry alone against the edit field, which leaves out the frame and the
// arrow; the other entries of the list are not looked at.
inline void checkCombo(const QComboBox *combo, QStringList &cut)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QString text = combo->currentText();
    if (widestLine(text, combo->font()) > field.width() && combo->toolTip() != text)
        cut.append(nameOf(combo) + QStringLiteral(": entry cut, no tool tip"));
}

inline void checkDocument(const QAbstractScrollArea *view, QTextDocument *document, QStringList &cut)
{
    if (view->horizontalScrollBar()->maximum() > 0)
        cut.append(QStringLiteral("%1: scrolls sideways").arg(nameOf(view)));
    // Lays the whole document out, then reads every line.
    document->documentLayout()->documentSize();
    // The document keeps its margin on both sides: a viewport 300 wide with a margin of 4 leaves
    // 292 for text.
    const qreal room = view->viewport()->width() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            if (layout->lineAt(i).naturalTextWidth() > room + 0.5) {
                cut.append(QStringLiteral("%1: line \"%2\" wider than the view")
                               .arg(nameOf(view), block.text().left(60)));
                // One finding per block is enough; the outer loop goes on with the next block.
                break;
            }
        }
    }
}

inline void checkList(const QListWidget *list, QStringList &cut)
{
    if (list->horizontalScrollBar()->maximum() > 0)
        cut.append(nameOf(list) + QStringLiteral(": scrolls sideways"));
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QRect rect = list->visualItemRect(list->item(i));
        const QString text = list->item(i)->text();
        // The row's text is given 8 pixels less than the row itself, so a row 200 wide has room
        // for 192.
        const int textRoom = rect.width() - 8;
        const bool fits = list->wordWrap() ? widestWrappedLine(text, list->font(), textRoom) <= textRoom
                                           : widestLine(text, list->font()) <= textRoom;
        // QRect::right() is left + width - 1, hence >=: in a viewport of 200 a row ending at 199
        // fits and one ending at 200 does not.
        if (rect.left() < 0 || rect.right() >= room || !fits)
            cut.append(QStringLiteral("%1: entry \"%2\" cut").arg(nameOf(list), text));
    }
}

inline void checkTable(const QTableWidget *table, QStringList &cut)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table);
    const QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString title = table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text()
                                                                  : QString();
        // Titles are measured in bold whatever the header's own font is, so they have to fit in
        // bold as well.
        QFont bold = header->font();
        bold.setBold(true);
        // The style's header margin counts on both sides: a title of 60 with a margin of 4 needs a
        // section of at least 68.
        if (widestLine(title, bold) + 2 * margin > header->sectionSize(column))
            cut.append(QStringLiteral("%1: column \"%2\" cut").arg(nameOf(table), title));
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *item = table->item(row, column);
            // Cells without an item are skipped. A text of 95 needs 101, so a column of 100 cuts
            // it unless the tool tip is exactly the text.
            if (item && widestLine(item->text(), table->font()) + 6 > table->columnWidth(column)
                && item->toolTip() != item->text())
                cut.append(QStringLiteral("%1: cell \"%2\" cut").arg(nameOf(table), item->text()));
        }
    }
    if (table->horizontalScrollBar()->maximum() > 0)
        cut.append(nameOf(table) + QStringLiteral(": scrolls sideways"));
}

// Every cut text of the window as it stands (shown and laid out).
inline QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the widget would show along with the window, so pages hidden
        // inside it are left out.
        if (!widget->isVisibleTo(window) || widget->size().isEmpty() || isInnerPart(widget, window))
            continue;
        // Scroll areas other than the four kinds handled below get only the side check that
        // follows; their contents come up in this loop as widgets of their own.
        const bool showsText = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractScrollArea *>(widget);
        if (!showsText)
            continue;
        if (runsPastItsView(widget, window))
            cut.append(nameOf(widget) + QStringLiteral(": runs past the side of its view"));
        if (auto *label = qobject_cast<QLabel *>(widget))
            checkLabel(label, cut);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            checkButton(button, cut);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            checkCombo(combo, cut);
        else if (auto *text = qobject_cast<QTextEdit *>(widget))
            checkDocument(text, text->document(), cut);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            checkDocument(plain, plain->document(), cut);
        else if (auto *list = qobject_cast<QListWidget *>(widget))
            checkList(list, cut);
        else if (auto *table = qobject_cast<QTableWidget *>(widget))
            checkTable(table, cut);
    }
    return cut;
}

} // namespace Readability
