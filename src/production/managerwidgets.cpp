/*
 * Builds the labels, buttons, cells and note dialogs that table views share, along with steps for
 * emptying layouts and fitting a header strip. The functions keep no state between calls and build
 * on one another: read-only value cells come from the fixed label or the centred cell, and both
 * note dialogs come from one frame. Text typed by the user goes through plain-text labels or
 * escaped tool tips. A widget made without a parent belongs to the caller until a layout or a
 * parent takes it.
 */
#include "production/managerwidgets.h"

#include "production/departmentnamebutton.h"
#include "production/elidedlabel.h"
#include "production/flatcellbutton.h"
#include "production/itemsorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace ManagerWidgets {

void clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    // Taking index 0 moves the remaining items up, so the loop ends when the layout is empty.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            // A nested layout is emptied first, since deleting it below would leave its widgets
            // behind on their parent.
            clearLayout(inner);
        }
        // Frees the layout's own item: a spacer, a nested layout or the wrapper around a widget.
        // The widget itself is left to deleteLater.
        delete item;
    }
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so that the label does not first guess the format from it.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *fixedLabel(const QString &text, int width, Qt::Alignment alignment, QWidget *parent)
{
    // The text goes in once the width is known, so that the tool tip fits it.
    auto *label = new ElidedLabel(QString(), parent);
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

// A size of zero or less leaves the font's own size, which is how the default of -1 works.
void makeBold(QWidget *widget, int pointSize)
{
    QFont font = widget->font();
    font.setWeight(QFont::Bold);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaped text by itself may no longer look like markup, and the tool tip would then show the
    // escape codes. The span makes Qt read it as rich text and turn them back into the typed
    // characters.
    return QStringLiteral("<span>%1</span>").arg(text.toHtmlEscaped());
}

// Alpha is written as a whole number from 0 to 255, like the colours: opaque red gives "rgba(255,
// 0, 0, 255)".
QString rgbaText(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QPushButton *departmentNameButton(const ProductionData::Department &department, int pointSize)
{
    return new DepartmentNameButton(department, pointSize);
}

QPushButton *noteButton(bool hasNote, const QString &toolTip, QWidget *parent)
{
    auto *button = new FlatCellButton(Qt::AlignCenter, parent);
    button->setIcon(QIcon(QStringLiteral(":/images/reports.svg")));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(40, 28);
    button->setContentsMargins(0, 0, 0, 0);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    auto *effect = new QGraphicsOpacityEffect(button);
    // Must come before the call below, which finds the effect through the button.
    button->setGraphicsEffect(effect);
    setNoteButtonLit(button, hasNote);
    return button;
}

void setNoteButtonLit(QPushButton *button, bool hasNote)
{
    // A button without an opacity effect is just repainted.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect()))
        effect->setOpacity(hasNote ? 1.0 : 0.4);
    button->update();
}

void fitHeaderStrip(QScrollArea *strip, QWidget *header, int slack, bool fitHeight, QScrollArea *rows)
{
    // Widgets added to a strip already on screen stay hidden until shown,
    // and hidden ones would leave the header a few pixels high.
    header->show();
    // Direct children are enough, because what lies inside them appears along with its parent.
    for (QWidget *child : header->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
    header->adjustSize();
    QWidget *content = strip->widget();
    // Sized anew from the header on each call, so the slack does not add up over repeated
    // rebuilds. A header of 900 with a slack of 28 gives 928 every time.
    content->adjustSize();
    content->resize(content->width() + slack, content->height());
    if (fitHeight)
        strip->setFixedHeight(content->height());
    // Comes after the resize, because a scroll bar clamps its value to a range that depends on the
    // content's width.
    strip->horizontalScrollBar()->setValue(rows->horizontalScrollBar()->value());
}

QWidget *centredCell(QWidget *child, int width)
{
    auto *cell = new QWidget;
    cell->setFixedWidth(width);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout makes the cell the child's parent, so deleting the cell deletes the child too.
    layout->addWidget(child, 0, Qt::AlignCenter);
    return cell;
}

namespace {

// The frame of the note dialogs: a text editor over a button box.
QPlainTextEdit *noteDialogFrame(QDialog &dialog, const QString &title, const QString &text,
                                QDialogButtonBox::StandardButtons buttons, QWidget *extra)
{
    dialog.setWindowTitle(title);
    dialog.resize(500, 300);
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QPlainTextEdit(&dialog);
    edit->setPlainText(text);
    layout->addWidget(edit);
    if (extra)
        layout->addWidget(extra);
    auto *box = new QDialogButtonBox(buttons, &dialog);
    // Save accepts the dialog, while Cancel and Close both carry the reject role, so these two
    // connections serve the editor and the viewer alike.
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(box);
    return edit;
}

} // namespace

void showNoteViewer(QWidget *parent, const QString &title, const QString &text,
                    const QString &hint)
{
    // The dialog lives on the stack and exec blocks until it is closed; the label and the editor
    // are its children and go with it.
    QDialog dialog(parent);
    QLabel *label = plainLabel(hint, &dialog);
    label->setWordWrap(true);
    noteDialogFrame(dialog, title, text, QDialogButtonBox::Close, label)->setReadOnly(true);
    dialog.exec();
}

bool editNote(QWidget *parent, const QString &title, QString &text)
{
    QDialog dialog(parent);
    QPlainTextEdit *edit = noteDialogFrame(dialog, title, text,
                                           QDialogButtonBox::Save | QDialogButtonBox::Cancel, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's text is written on Save alone, so after Cancel it still holds what was passed
    // in. It is read here because the editor is destroyed with the dialog on return.
    text = edit->toPlainText();
    return true;
}

void showCutChoice(QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    // initFrom fills in just the general widget state, so the editable flag, on which the style's
    // edit field may depend, is set by hand.
    option.editable = box->isEditable();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QString text = box->currentText();
    // An empty tool tip removes one left by an earlier, wider choice. The box must already have
    // its final size, or the comparison uses the wrong width.
    box->setToolTip(box->fontMetrics().horizontalAdvance(text) > field.width() ? plainToolTip(text) : QString());
}

QWidget *fieldValueCell(const ProductionData::ProductionField &field, const QString *value)
{
    // A missing record reads as empty text, which gives an unchecked box or a blank label.
    const QString text = value ? ItemsOrder::shownValue(field.type, *value) : QString();
    if (field.type == ProductionData::Checkbox) {
        auto *box = new QCheckBox;
        box->setChecked(text == QLatin1String("1"));
        // Lets the mouse through and, with no focus either, keeps the keyboard out, so the box is
        // read-only without the greyed look of a disabled one.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return centredCell(box, 120);
    }
    QLabel *label = fixedLabel(text, 120, Qt::AlignLeft | Qt::AlignVCenter);
    switch (field.type) {
    case ProductionData::Number:
    case ProductionData::Date:
    case ProductionData::Time:
        label->setAlignment(Qt::AlignCenter);
        break;
    case ProductionData::Dropdown:
        // A choice is centred when it is narrower than 120 - 7 = 113 pixels: one of 100 is
        // centred, one of 113 stays left.
        if (label->fontMetrics().horizontalAdvance(text) < label->width() - 7)
            label->setAlignment(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return label;
}

} // namespace ManagerWidgets
