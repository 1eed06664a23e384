#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "support/modalguard.h"

// Answers the next menu or modal box from the event loop the editor runs it
// in, so no test waits for a person. While an answer waits, the test's
// ModalGuard leaves the menu or box to it.
namespace ModalAnswer {

struct MenuEntry
{
    QString text;
    bool enabled = true;
};

// What the answered menu or box showed.
struct Seen
{
    QList<MenuEntry> entries;
    QString title;
    QString text;
    bool opened = false;
};

inline QAction *findAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

namespace Detail {

inline void chooseInMenu(const QString &entry, Seen *seen, int attempts)
{
    QTimer::singleShot(0, [=]() {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (attempts > 0)
                chooseInMenu(entry, seen, attempts - 1);
            else
                QuillaneTest::ModalGuard::answerDone();
            return;
        }
        QuillaneTest::ModalGuard::answerDone();
        if (seen) {
            seen->opened = true;
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    seen->entries.append({action->text(), action->isEnabled()});
            }
        }
        QAction *action = entry.isEmpty() ? nullptr : findAction(menu, entry);
        if (!action || !action->isEnabled()) {
            menu->close();
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

inline void answerBox(const QString &button, Seen *seen, const QString &input, int attempts)
{
    QTimer::singleShot(0, [=]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (attempts > 0)
                answerBox(button, seen, input, attempts - 1);
            else
                QuillaneTest::ModalGuard::answerDone();
            return;
        }
        QuillaneTest::ModalGuard::answerDone();
        if (seen) {
            seen->opened = true;
            seen->title = modal->windowTitle();
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (seen)
                seen->text = box->text();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text().remove(QLatin1Char('&')) == button) {
                    b->click();
                    return;
                }
            }
            box->reject();
            return;
        }
        if (auto *dialog = qobject_cast<QInputDialog *>(modal)) {
            if (seen)
                seen->text = dialog->labelText();
            if (button == QLatin1String("Cancel")) {
                dialog->reject();
            } else {
                dialog->setTextValue(input);
                dialog->accept();
            }
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
}

} // namespace Detail

// Chooses `entry` in the next popup menu; an empty entry closes it without
// a choice.
inline void chooseInMenu(const QString &entry, Seen *seen = nullptr, int attempts = 50)
{
    QuillaneTest::ModalGuard::expectAnswer();
    Detail::chooseInMenu(entry, seen, attempts);
}

// Clicks the button with this text in the next modal message box, or
// accepts an input dialog after typing `input` into it.
inline void answerBox(const QString &button, Seen *seen = nullptr, const QString &input = {},
                      int attempts = 50)
{
    QuillaneTest::ModalGuard::expectAnswer();
    Detail::answerBox(button, seen, input, attempts);
}

} // namespace ModalAnswer
