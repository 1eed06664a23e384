#pragma once

#include "analytics/wrappedtextlines.h"

#include <QColor>
#include <QMargins>
#include <QPushButton>

// A flat row or card of a report list that is as tall as its text needs at
// the width it is given, so that nothing of it is ever cut off. Its text is
// either a layout of labels (some word-wrapped) or the button's own text,
// which it then wraps and paints itself: a long beat title or speaker name
// is read whole at any window width.
class ReportRowButton : public QPushButton
{
    Q_OBJECT
    // Empty unless the button wraps its own text.
    Q_PROPERTY(QString wrappedText READ wrappedText)
    Q_PROPERTY(int wrappedTextWidth READ wrappedTextWidth)

public:
    explicit ReportRowButton(QWidget *parent = nullptr);

    // The labels of the row; the row does not take its minimum size from them.
    void setContentLayout(QLayout *layout);
    // A row of a report list: the page (a column of the given width with a
    // border on its right in the given colour) and a word-wrapped text,
    // inside the given margins.
    static ReportRowButton *pageRow(const QString &page, const QString &text, const QString &pageBorder,
                                    const QMargins &margins, int pageWidth, QWidget *parent);
    // The width of a list's page column: 30 pixels, or what the widest of
    // its labels needs in the widget's font (a revised page's 112A, 12AA).
    static int pageColumnWidth(const QStringList &labels, const QWidget *widget);

    // The text as typed (text() reads it with "&" doubled), wrapped inside
    // the margins; the text is drawn in the button's font and text colour.
    void setWrappedText(const QString &text, const QMargins &margins);
    void setWrappedText(const QString &text, int padding)
    {
        setWrappedText(text, QMargins(padding, padding, padding, padding));
    }
    bool wrapsText() const { return m_wrapped; }
    QString wrappedText() const { return m_wrappedText; }
    // A card painted by the button itself, without a style sheet (a list
    // of thousands of cards opens without parsing one per card): filled
    // with the colour (an invalid one is black), framed in the border
    // colour (an invalid one is the fill darkened), its text white where
    // the fill is dark.
    void setCardColors(const QColor &fill, const QColor &border = QColor());
    // Underlines the wrapped text while the mouse is over the button.
    void setHoverUnderline(bool underline);
    // The wrapped text's lines at the current width (for checking what is
    // shown: each is at most the width inside the margins).
    QStringList wrappedLines() const;
    int wrappedTextWidth() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text measured in the button's font (once per font).
    const WrappedTextLines &textLines() const;
    int textHeight(int textWidth) const;
    int naturalTextWidth() const;
    void forgetTextLayout();

    void paintCard(QPainter &painter) const;

    bool m_wrapped = false;
    bool m_hoverUnderline = false;
    bool m_card = false;
    QColor m_cardFill;
    QColor m_cardBorder;
    QString m_wrappedText;
    QMargins m_margins;
    mutable WrappedTextLines m_textLines;
};
