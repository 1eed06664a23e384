#pragma once

#include <QPushButton>

// A borderless button for the production manager's tables: transparent,
// tinted black at alpha 12 under the pointer and 20 while pressed, its text
// or icon placed by the alignment with no padding. Painted by hand because
// a style sheet on each of thousands of cells is slow to build.
class FlatCellButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FlatCellButton(Qt::Alignment alignment, QWidget *parent = nullptr);

    Qt::Alignment alignment() const { return m_alignment; }
    // The user's text as typed; elided to the button's width, with the
    // whole text as tool tip.
    void setCellText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();

    Qt::Alignment m_alignment;
    QString m_cellText;
};
