#include "files/elidedlineedit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// QLineEdit keeps this many pixels free inside its contents on each side.
const int InnerMargin = 2;

} // namespace

ElidedLineEdit::ElidedLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void ElidedLineEdit::setFullText(const QString &text)
{
    m_fullText = text;
    showFitted();
}

int ElidedLineEdit::textRoom(const QLineEdit *edit, int width)
{
    // The option QLineEdit paints itself with.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, width, edit->height());
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * InnerMargin;
}

void ElidedLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    m_laidOut = true;
    showFitted();
}

void ElidedLineEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showFitted();
}

// Before the field is laid out (its first resize comes when it is shown) it
// has no width of its own, so it holds the whole value; from then on it
// shows what fits.
void ElidedLineEdit::showFitted()
{
    QString shown = m_fullText;
    if (m_laidOut) {
        // One pixel stays free for the caret, which QLineEdit keeps in view.
        const int room = textRoom(this, width()) - 1;
        shown = fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, std::max(0, room));
    }
    setText(shown);
    setCursorPosition(0);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
