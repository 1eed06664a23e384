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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Alignment m_alignment;
};
