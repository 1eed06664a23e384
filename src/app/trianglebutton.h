#pragma once

#include <QPushButton>

// A small push button without text that paints a filled triangle pointing
// up (0), down (1), left (2) or right (3): the arrows of the beat-board strip.
class TriangleButton : public QPushButton
{
    Q_OBJECT

public:
    TriangleButton(int direction, QWidget *parent);
    ~TriangleButton() override;

    int direction() const { return m_direction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const int m_direction;
};
