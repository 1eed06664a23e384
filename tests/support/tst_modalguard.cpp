#include "support/testmain.h"

#include "editing/modalanswer.h"
#include "model/screenplayeditor.h"
#include "view/modalanswers.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>

// The guard every test runs under: a dialog nobody answers fails the test
// at once and names itself, while answers the test registered keep working.
// The failing cases run in a child process of this same executable, since
// their whole point is that the test they are in fails.
class TestModalGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unansweredDialogFailsFast_data();
    void unansweredDialogFailsFast();
    void registeredAnswersStillAnswer();
    void slowRegisteredAnswerIsLeftAlone();
    void answerAtWorkIsLeftAlone();

    // Run only as the child of unansweredDialogFailsFast.
    void childLosesItsDataFile();
    void childOpensAnUnansweredMenu();
};

namespace {

const char *childVariable = "QUILLANE_MODALGUARD_CHILD";

bool inChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

} // namespace

void TestModalGuard::unansweredDialogFailsFast_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("lost data file") << QStringLiteral("childLosesItsDataFile")
                                    << QStringList{QStringLiteral("message box \"Open Failed\""),
                                                   QStringLiteral("no-such-script.qlne")};
    QTest::newRow("menu") << QStringLiteral("childOpensAnUnansweredMenu")
                          << QStringList{QStringLiteral("menu"), QStringLiteral("Keep | Drop")};
}

void TestModalGuard::unansweredDialogFailsFast()
{
    QFETCH(QString, function);
    QFETCH(QStringList, named);
    if (inChild())
        QSKIP("the child runs only its own case");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    // Without the guard the child would wait on its box for ever.
    const bool finished = child.waitForFinished(60000);
    if (!finished)
        child.kill();
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(finished, qPrintable(output));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("FAIL!")), qPrintable(output));
    for (const QString &text : named)
        QVERIFY2(output.contains(text), qPrintable(output));
    // The code under test went on as if the box had been cancelled.
    QVERIFY2(output.contains(QStringLiteral("went on")), qPrintable(output));
}

void TestModalGuard::registeredAnswersStillAnswer()
{
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Discard"), &seen);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Save Changes?"), QStringLiteral("Save?"),
                    QMessageBox::Save | QMessageBox::Discard);
    QCOMPARE(box.exec(), int(QMessageBox::Discard));
    QCOMPARE(seen.title, QStringLiteral("Save Changes?"));

    QMenu menu;
    menu.addAction(QStringLiteral("Keep"));
    QAction *drop = menu.addAction(QStringLiteral("Drop"));
    QSignalSpy dropped(drop, &QAction::triggered);
    ModalAnswers::when<QMenu>([](QMenu *open) { ModalAnswers::chooseFromMenu(open, {QStringLiteral("Drop")}); });
    menu.exec(QPoint(100, 100));
    QCOMPARE(dropped.count(), 1);
}

void TestModalGuard::slowRegisteredAnswerIsLeftAlone()
{
    // An answer that takes its time, as one that photographs a dialog may:
    // while it is registered the guard does not take the box away from it.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Slow"), QStringLiteral("Wait"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QuillaneTest::ModalGuard::expectAnswer();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(1500, &box, [&box] {
        QuillaneTest::ModalGuard::answerDone();
        box.button(QMessageBox::Ok)->click();
    });
    QCOMPARE(box.exec(), int(QMessageBox::Ok));
    QVERIFY(clock.elapsed() >= 1500);
}

void TestModalGuard::answerAtWorkIsLeftAlone()
{
    // An answer that waits inside its dialog's event loop, as a screenshot
    // waits for the dialog to paint, keeps its dialog however long it takes.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Photographed"), QStringLiteral("Wait"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    ModalAnswers::when<QMessageBox>([](QMessageBox *open) {
        QTest::qWait(1500);
        open->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(box.exec(), int(QMessageBox::Ok));
}

void TestModalGuard::childLosesItsDataFile()
{
    if (!inChild())
        QSKIP("runs as the child of unansweredDialogFailsFast");
    // A fixture that went missing: the editor reports it in a box that this
    // test, like the ones the guard was made for, does not answer.
    ScreenplayEditor editor;
    const bool opened = editor.openProjectFromFile(QuillaneTest::dataPath(QStringLiteral("projects/no-such-script.qlne")));
    qInfo("the editor went on after the box: opened = %d", opened);
}

void TestModalGuard::childOpensAnUnansweredMenu()
{
    if (!inChild())
        QSKIP("runs as the child of unansweredDialogFailsFast");
    QMenu menu;
    menu.addAction(QStringLiteral("Keep"));
    menu.addAction(QStringLiteral("Drop"));
    QAction *chosen = menu.exec(QPoint(100, 100));
    qInfo("the menu went on after closing: chose %s", chosen ? "an entry" : "nothing");
}

QUILLANE_TEST_MAIN(TestModalGuard)
#include "tst_modalguard.moc"
