#pragma once

#include <QPushButton>

// A button of the transition grid: the arrow keys move the focus to its
// neighbours in the grid; every other key is the push button's own.
class TransitionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TransitionButton(const QString &text, QWidget *parent = nullptr);

    void setNeighbours(QWidget *left, QWidget *right, QWidget *up, QWidget *down);
    QWidget *leftButton() const { return m_leftButton; }
    QWidget *rightButton() const { return m_rightButton; }
    QWidget *upButton() const { return m_upButton; }
    QWidget *downButton() const { return m_downButton; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_leftButton = nullptr;
    QWidget *m_rightButton = nullptr;
    QWidget *m_upButton = nullptr;
    QWidget *m_downButton = nullptr;
};
