#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace QuillaneTest {

// Every test runs with one ModalGuard (QUILLANE_TEST_MAIN installs it).
// A modal dialog, message box or popup menu that is still open after about
// a second, with no registered answer waiting for it, is logged with its
// window title and text, rejected (or closed), and fails the running test.
// So a box that nobody answers, say an "Open Failed" for a lost data file,
// costs the test a second and names itself, instead of hanging until the
// CTest timeout.
//
// Answer a dialog you expect with the helpers in tests/editing/modalanswer.h
// or tests/view/modalanswers.h: they register themselves here while they
// wait. An answer of your own that may take longer than a second brackets
// its wait with expectAnswer() and answerDone(), and its work on the dialog
// with an Answering scope. Quick ad-hoc answers from a
// zero-delay timer need nothing: they act long before the guard does.
class ModalGuard : public QObject
{
public:
    explicit ModalGuard(QObject *parent = nullptr);

    // An answer starts waiting for a dialog, and stops (it acted or gave up).
    static void expectAnswer();
    static void answerDone();

    // While an answer works on its dialog (it may photograph it, or wait for
    // it to paint), the guard leaves that dialog alone; a further dialog that
    // the answer's clicks open is guarded as usual.
    class Answering
    {
    public:
        explicit Answering(QWidget *widget);
        ~Answering();
        Answering(const Answering &) = delete;
        Answering &operator=(const Answering &) = delete;

    private:
        QPointer<QWidget> m_widget;
    };

private:
    void check();
    void reject(QWidget *widget);

    QTimer m_timer;
    QPointer<QWidget> m_watched;
    QElapsedTimer m_watchedFor;
};

// A description of a dialog or menu for a failure message: its kind, its
// window title and its text (a message box's texts, a menu's entries).
QString describeModal(QWidget *widget);

} // namespace QuillaneTest
