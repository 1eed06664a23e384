/*
 * Checks the question the editor asks before output when a script holds colored text or
 * highlights. Each test loads a small script with one formatted run, queues answers to the modal
 * boxes and the save dialog, then calls confirmColorsBeforeOutput(). The answers must be queued
 * first, because that call does not return while a box is open. What the boxes and the dialog
 * showed is collected in m_seen and compared afterwards with the editor's state.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "files/filedialogs.h"
#include "model/screenplayeditor.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs `action` on the first modal window with the given title, as soon as
// the event loop shows it.
void whenModal(const QString &title, std::function<void(QMessageBox *)> action, int attempts = 5000)
{
    // The zero timer fires inside the event loop that the modal box itself runs, so the box can be
    // answered while its caller is still blocked. Everything is captured by value because this
    // function has returned by then. A miss queues another try with one attempt fewer; at 0 the
    // polling ends silently, so a box that never appears fails nothing here.
    QTimer::singleShot(0, qApp, [=]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->windowTitle() == title)
            action(box);
        else if (attempts > 0)
            whenModal(title, action, attempts - 1);
    });
}

void clickButton(QWidget *box, const QString &text)
{
    // The mnemonic ampersand is stripped before comparing, so "&Cancel" matches "Cancel".
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    }
    // QFAIL records the failure but returns only from this helper, not from the test.
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// The run goes on block 1, the action line, which is where the tests look for it again.
QList<ScreenplayBlock> scriptWith(const TextFormatRange &run)
{
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("Red words here."));
    QList<ScreenplayBlock> blocks = script.blocks();
    blocks[1].formatRanges().append(run);
    return blocks;
}

// The run covers the first three characters, "Red". An invalid QColor stands for no color, and the
// bold flag shows whether other formatting survives the removal of colors.
TextFormatRange boldRun(const QColor &text = QColor(), const QColor &highlight = QColor())
{
    TextFormatRange run;
    run.start = 0;
    run.length = 3;
    run.bold = true;
    run.textColor = text;
    run.highlightColor = highlight;
    return run;
}

} // namespace

class TestOutputColorCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colorCheckWithoutColorsAsksNothing();
    void colorCheckAnswers_data();
    void colorCheckAnswers();
    void colorCheckRefusesTheProjectsOwnFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void saveAnswer(const QString &answer)
    {
        // Replaces the file dialog: the request is stored as caption|dir|suffix and the prepared
        // answer returned.
        FileDialogs::setSaveFileFunction([this, answer](QWidget *, const QString &caption,
                                                        const QString &dir, const QString &,
                                                        const QString &suffix) {
            m_seen.append(caption + QLatin1Char('|') + dir + QLatin1Char('|') + suffix);
            return answer;
        });
    }

    QTemporaryDir *m_dir = nullptr;
    ScreenplayEditor *m_editor = nullptr;
    // Order matters: colorCheckAnswers() expects the question's text at 0 and, for the save rows,
    // the dialog request at 1.
    QStringList m_seen;
};

void TestOutputColorCheck::init()
{
    m_dir = new QTemporaryDir;
    m_editor = new ScreenplayEditor;
    m_seen.clear();
}

void TestOutputColorCheck::cleanup()
{
    // The installed function captures this test object and a fixed answer, so it must not stay in
    // place for the next test.
    FileDialogs::resetToDefaults();
    delete m_editor;
    delete m_dir;
}

void TestOutputColorCheck::colorCheckWithoutColorsAsksNothing()
{
    m_editor->setScreenplayBlocks(scriptWith(boldRun()));
    QVERIFY(m_editor->confirmColorsBeforeOutput()); // a box would block here unanswered
    QVERIFY(m_editor->screenplayBlocks().at(1).formatRanges().value(0).bold);
}

void TestOutputColorCheck::colorCheckAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("colorsRemain");
    QTest::addColumn<bool>("newPath");
    QTest::newRow("remove") << "Remove Colors and Proceed" << true << true << false << false;
    QTest::newRow("save copy") << "Save As New File and Proceed" << true << true << false << true;
    QTest::newRow("save copy fails")
        << "Save As New File and Proceed" << false << false << true << false;
    QTest::newRow("cancel") << "Cancel" << true << false << true << false;
}

void TestOutputColorCheck::colorCheckAnswers()
{
    QFETCH(QString, button);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, result);
    QFETCH(bool, colorsRemain);
    QFETCH(bool, newPath);
    m_editor->setScreenplayBlocks(scriptWith(boldRun(QColor(Qt::red))));
    const QString original = path(QStringLiteral("original.qlne"));
    m_editor->m_currentFilePath = original;
    m_editor->m_unsavedChanges = true;
    const int undoDepth = int(m_editor->m_undoStack.size());

    // The copy goes to a folder that exists only when the save is to succeed.
    const QString copy =
        saveSucceeds ? path(QStringLiteral("clean")) : path(QStringLiteral("gone/clean"));
    // The answer carries no suffix: "clean" has to end up as "clean.qlne", both on disk and as the
    // current path.
    saveAnswer(copy);
    // Both polls are queued together and told apart by window title; "Save Failed" matters only in
    // the row whose folder is missing.
    whenModal(QStringLiteral("Screenplay Formatting"), [=](QMessageBox *box) {
        m_seen.append(box->text());
        clickButton(box, button);
    });
    whenModal(QStringLiteral("Save Failed"), [=](QMessageBox *box) {
        m_seen.append(box->windowTitle());
        box->accept();
    });
    QCOMPARE(m_editor->confirmColorsBeforeOutput(), result);

    QCOMPARE(m_seen.value(0),
             QStringLiteral("This screenplay contains colored text or highlights."));
    QCOMPARE(m_editor->hasEditorialColors(), colorsRemain);
    QVERIFY(m_editor->screenplayBlocks().at(1).formatRanges().value(0).bold);
    QCOMPARE(m_editor->currentFilePath(), newPath ? copy + QStringLiteral(".qlne") : original);
    if (button.startsWith(QLatin1String("Save"))) {
        QCOMPARE(m_seen.value(1),
                 QStringLiteral("Save Color-Free Screenplay|%1|qlne").arg(original));
        QCOMPARE(QFile::exists(copy + QStringLiteral(".qlne")), saveSucceeds);
    }
    if (!saveSucceeds) {
        // A failed copy leaves the editor as it was, undo history included.
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(int(m_editor->m_undoStack.size()), undoDepth);
        QVERIFY(m_seen.contains(QStringLiteral("Save Failed")));
    }
}

void TestOutputColorCheck::colorCheckRefusesTheProjectsOwnFile()
{
    m_editor->setScreenplayBlocks(scriptWith(boldRun(QColor(), QColor(Qt::yellow))));
    m_editor->m_currentFilePath = path(QStringLiteral("own.qlne"));
    // "own" equals the project's path only once ".qlne" is added, so the comparison has to use the
    // completed name.
    saveAnswer(path(QStringLiteral("own")));
    whenModal(QStringLiteral("Screenplay Formatting"), [](QMessageBox *box) {
        clickButton(box, QStringLiteral("Save As New File and Proceed"));
    });
    whenModal(QStringLiteral("Save As"), [this](QMessageBox *box) {
        m_seen.append(box->text());
        box->accept();
    });
    QVERIFY(!m_editor->confirmColorsBeforeOutput());
    QVERIFY(
        m_seen.contains(QStringLiteral("Choose a different filename to preserve the original.")));
    QVERIFY(m_editor->hasEditorialColors());
    // The project was never written to disk, so a file here would mean the refused save went
    // ahead.
    QVERIFY(!QFile::exists(path(QStringLiteral("own.qlne"))));
}

QUILLANE_TEST_MAIN(TestOutputColorCheck)
#include "tst_outputcolorcheck.moc"
