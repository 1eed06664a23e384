/*
 * Moves the keyboard focus through a grid: setNeighbours records the widget on each side, and an
 * arrow press focuses the one recorded there. Other keys go to QPushButton, so Space still presses
 * the button.
 */
#include "view/transitionbutton.h"

#include <QKeyEvent>

TransitionButton::TransitionButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void TransitionButton::setNeighbours(QWidget *left, QWidget *right, QWidget *up, QWidget *down)
{
    // Plain pointers without ownership; null marks a side with no neighbour. A recorded widget
    // must outlive its use here.
    m_leftButton = left;
    m_rightButton = right;
    m_upButton = up;
    m_downButton = down;
}

void TransitionButton::keyPressEvent(QKeyEvent *event)
{
    QWidget *target = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
        target = m_leftButton;
        break;
    case Qt::Key_Right:
        target = m_rightButton;
        break;
    case Qt::Key_Up:
        target = m_upButton;
        break;
    case Qt::Key_Down:
        target = m_downButton;
        break;
    default:
        QPushButton::keyPressEvent(event);
        return;
    }
    // An arrow without a neighbour stays here and goes no further.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    event->accept();
}
