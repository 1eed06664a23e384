#pragma once

#include "app/mainwindow.h"
#include "view/modalanswers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The View menu of a main window under test, its Reports submenu, and the
// report windows the main window holds.
namespace ReportsMenu {

inline QMenu *viewMenu(MainWindow &window)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (ModalAnswers::plainText(action->text()) == QLatin1String("View"))
            return action->menu();
    }
    return nullptr;
}

inline QMenu *reportsMenu(MainWindow &window)
{
    QAction *reports = ModalAnswers::findAction(viewMenu(window), {QStringLiteral("Reports")});
    return reports ? reports->menu() : nullptr;
}

inline void trigger(MainWindow &window, const QString &entry)
{
    ModalAnswers::findAction(reportsMenu(window), {entry})->trigger();
}

// The report windows of that kind, newest last.
template <typename T>
QList<T *> windowsOf(MainWindow &window)
{
    return window.findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace ReportsMenu
