/*
 * Ends popups and modal dialogs that a test leaves open without an answer, which would otherwise
 * block it in a nested event loop. A timer calls check, which watches the active widget, waits out
 * the limits below, then describes it, rejects it and fails the test. Code that will answer holds
 * the guard off through the pending count or an Answering object; both live at file level, so all
 * guards share them.
 */
#include "support/modalguard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace QuillaneTest {

namespace {

// A dialog may stay open this long before the guard steps in: ad-hoc answers
// from zero-delay timers act within milliseconds.
constexpr int graceMs = 1000;
// A registered answer holds the guard off, but not for ever: one that has
// not acted by then is broken, and the test should not hang on it.
constexpr int pendingAnswerLimitMs = 10000;
constexpr int pollMs = 100;

// Not tied to a widget: one pending answer delays the guard for whichever dialog is open.
int pendingAnswers = 0;
// A widget deleted meanwhile reads as null here, and one answered in nested scopes is listed once
// for each.
QList<QPointer<QWidget>> answeredWidgets;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Modal dialogs and menus run an event loop of their own, so the timer keeps firing while the test
// itself is blocked.
ModalGuard::ModalGuard(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(pollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalGuard::check);
    m_timer.start();
}

void ModalGuard::expectAnswer()
{
    ++pendingAnswers;
}

// Stops at zero, so a surplus call cannot cancel out a later expectAnswer.
void ModalGuard::answerDone()
{
    if (pendingAnswers > 0)
        --pendingAnswers;
}

ModalGuard::Answering::Answering(QWidget *widget)
    : m_widget(widget)
{
    answeredWidgets.append(m_widget);
}

ModalGuard::Answering::~Answering()
{
    // Takes out one entry only, so an outer Answering on the same widget still counts. The second
    // line sweeps out entries whose widget is gone.
    answeredWidgets.removeOne(m_widget);
    answeredWidgets.removeAll(QPointer<QWidget>());
}

void ModalGuard::check()
{
    // A popup can stand open over a modal dialog, so it is looked at first.
    QWidget *active = QApplication::activePopupWidget();
    if (!active)
        active = QApplication::activeModalWidget();
    if (!active || answeredWidgets.contains(active)) {
        m_watched.clear();
        return;
    }
    // Time counts from the first poll that sees the widget, not from its opening.
    if (active != m_watched) {
        m_watched = active;
        m_watchedFor.start();
        return;
    }
    // With no answer pending, 1000 ms is enough to act. With one pending, a dialog open for 1500
    // ms is left alone, but at 10000 ms it is rejected all the same.
    const qint64 open = m_watchedFor.elapsed();
    if (open < graceMs || (pendingAnswers > 0 && open < pendingAnswerLimitMs))
        return;

    // Built before the rejection, which may delete the widget.
    const QByteArray message =
        QStringLiteral("Unexpected %1, open for %2 ms with no answer waiting for it; rejected it. "
                       "Answer it in the test if it belongs there.")
            .arg(describeModal(active))
            .arg(open)
            .toUtf8();
    m_watched.clear();
    reject(active);
    // qFail records the failure and returns, so the test runs on. Outside a test function there is
    // nothing to mark as failed, so the program stops.
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", message.constData());
}

void ModalGuard::reject(QWidget *widget)
{
    if (auto *menu = qobject_cast<QMenu *>(widget))
        menu->close();
    else if (auto *dialog = qobject_cast<QDialog *>(widget))
        dialog->reject();
    else
        widget->close();
}

QString describeModal(QWidget *widget)
{
    const QString title = quoted(widget->windowTitle());
    // Message boxes and input dialogs are QDialogs too, so they are tried before the general case
    // at the end.
    if (auto *box = qobject_cast<QMessageBox *>(widget)) {
        QString text = box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char(' ') + box->informativeText();
        return QStringLiteral("message box %1: %2").arg(title, quoted(text));
    }
    if (auto *input = qobject_cast<QInputDialog *>(widget))
        return QStringLiteral("input dialog %1: %2").arg(title, quoted(input->labelText()));
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        QStringList entries;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text());
        }
        return QStringLiteral("menu %1 with entries %2")
            .arg(quoted(menu->title()), quoted(entries.join(QStringLiteral(" | "))));
    }
    QStringList labels;
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            labels.append(label->text());
    }
    return QStringLiteral("%1 %2 (%3)%4")
        .arg(qobject_cast<QDialog *>(widget) ? QStringLiteral("dialog") : QStringLiteral("window"), title,
             QString::fromLatin1(widget->metaObject()->className()),
             labels.isEmpty() ? QString() : QStringLiteral(": ") + quoted(labels.join(QStringLiteral(" | "))));
}

} // namespace QuillaneTest
