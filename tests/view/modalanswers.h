#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "support/modalguard.h"
#include "support/showntext.h"

// Answers for the menus, message boxes and dialogs that the code under test
// runs modally: each answer waits in the event loop until a widget of the
// wanted kind is the active popup or modal widget, then acts on it.
namespace ModalAnswers {

namespace Detail {

template <typename T>
void waitFor(std::function<void(T *)> act, int tries)
{
    QTimer::singleShot(0, qApp, [act, tries]() {
        QWidget *active = QApplication::activePopupWidget();
        if (!active)
            active = QApplication::activeModalWidget();
        if (T *widget = qobject_cast<T *>(active)) {
            QuillaneTest::ModalGuard::answerDone();
            const QuillaneTest::ModalGuard::Answering answering(widget);
            act(widget);
            return;
        }
        if (tries > 0)
            waitFor<T>(act, tries - 1);
        else
            QuillaneTest::ModalGuard::answerDone();
    });
}

} // namespace Detail

// While the answer waits, the test's ModalGuard leaves the widget to it.
template <typename T>
void when(std::function<void(T *)> act, int tries = 200)
{
    QuillaneTest::ModalGuard::expectAnswer();
    Detail::waitFor<T>(act, tries);
}

// An entry's text as the user reads it.
inline QString plainText(const QString &text)
{
    return QuillaneTest::shownText(text);
}

// The entries of a menu, separators as "-".
inline QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : plainText(action->text()));
    return texts;
}

inline QAction *findAction(QMenu *menu, const QStringList &path)
{
    QAction *found = nullptr;
    for (const QString &step : path) {
        if (!menu)
            return nullptr;
        found = nullptr;
        for (QAction *action : menu->actions()) {
            if (plainText(action->text()) == step) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

// Picks the entry at `path` (submenu titles, then the entry) and closes the
// menu; an empty path closes it without a choice.
inline void chooseFromMenu(QMenu *menu, const QStringList &path)
{
    if (QAction *action = path.isEmpty() ? nullptr : findAction(menu, path))
        action->trigger();
    menu->close();
}

template <typename Box>
QAbstractButton *buttonWithText(Box *box, const QString &text)
{
    for (QAbstractButton *button : box->template findChildren<QAbstractButton *>()) {
        if (plainText(button->text()) == text)
            return button;
    }
    return nullptr;
}

// A real double click as the window system delivers it.
inline void doubleClick(QWidget *widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    QPointer<QWidget> guard(widget);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    if (guard)
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (guard)
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    if (guard)
        send(QEvent::MouseButtonRelease, Qt::NoButton);
}

} // namespace ModalAnswers
