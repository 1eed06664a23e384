#pragma once

#include <QPushButton>

// A flat row or card of a report list whose content is a layout of labels,
// some word-wrapped: it is as tall as its labels need at the width it is
// given, so a heading that wraps to more lines is never cut off.
class ReportRowButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ReportRowButton(QWidget *parent = nullptr);

    // The labels of the row; the row does not take its minimum size from them.
    void setContentLayout(QLayout *layout);
    // A card whose text is the button's own (text() reads it) but is shown
    // word-wrapped inside the given padding, so a long beat description is
    // read whole at any window width.
    void setWrappedText(const QString &text, int padding);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_textInLabel = false;
};
