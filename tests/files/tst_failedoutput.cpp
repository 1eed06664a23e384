/*
 * Runs six output commands, three PDF exports and three prints into a file, against three kinds of
 * unwritable target. A timer-driven helper answers the dialogs that open while a command blocks,
 * and stores what the message boxes said in a shared record. Afterwards the test compares the
 * title, text and details of the box, and makes sure that the old file and its folder are
 * unchanged.
 */
#include "support/testmain.h"
#include "support/writefaults.h"

#include "analytics/reportoutput.h"
#include "files/exportoptionsdialog.h"
#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/scenereportdialog.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

// Every PDF the program writes and every print into a file, on a disk that
// fails: the command says so, with the file and the system's reason, and the
// file that was there before keeps every byte.

namespace {

const QByteArray kPrevious = "%PDF-1.4\n% the pages exported last week\n%%EOF\n";

// What the program showed in the boxes it opened.
struct Shown
{
    QStringList titles;
    QString text;
    QString details;
    bool commandEnded = false; // later dialogs belong to someone else
};

// Answers every dialog of one output command from the event loop: the
// export options are accepted, every message box is read and closed. The
// record is shared, so that answers still waiting after the test do no harm.
void answerDialogs(const std::shared_ptr<Shown> &shown, int idleRounds = 200)
{
    // The commands block inside their own modal dialogs, whose event loops still run timers. Each
    // round looks at the active modal widget once and then schedules the next round.
    QTimer::singleShot(0, qApp, [shown, idleRounds] {
        if (shown->commandEnded)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *options = qobject_cast<ExportOptionsDialog *>(modal)) {
            options->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown->titles.append(box->windowTitle());
            shown->text = box->text();
            shown->details = box->informativeText();
            box->accept();
        } else if (idleRounds == 0) {
            return;
        }
        // A dialog resets the countdown to 200 rounds. With none open it runs down to 0 and the
        // polling stops by itself.
        answerDialogs(shown, modal ? 200 : idleRounds - 1);
    });
}

// The marker differs from kPrevious, so a file that vanished or cannot be opened fails the
// comparison instead of reading as empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString longText()
{
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
        lines.append(QStringLiteral("Line %1 of a report long enough to fill several pages.").arg(i));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestFailedOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedWriteKeepsThePreviousFile_data();
    void failedWriteKeepsThePreviousFile();

private:
    void run(const QString &command, const QString &target);

    // The editor holds a raw pointer to the document. Members are destroyed in reverse order, so
    // this order lets the editor go first, as cleanup() also does.
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
};

void TestFailedOutput::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    QList<ScreenplayBlock> blocks{ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. HOUSE - DAY"))};
    // Enough action lines for several pages, so that the PDF grows past the size limit set in the
    // full disk case.
    for (int i = 2; i < 200; ++i)
        blocks.append(ScreenplayBlock(i, Action, QStringLiteral("A line of action that fills the page %1.").arg(i)));
    m_editor->setScreenplayBlocks(blocks);
}

void TestFailedOutput::cleanup()
{
    // The functions set by run() belong to no object and would stay in place for the next row.
    FileDialogs::resetToDefaults();
    OutputDialogs::resetToDefaults();
    m_editor.reset();
    m_document.reset();
}

// One output command writing to `target`, through the file chooser or the
// print dialog's "print to file".
void TestFailedOutput::run(const QString &command, const QString &target)
{
    // Stands in for the file chooser: whatever is asked, the answer is the target path.
    FileDialogs::setSaveFileFunction(
        [target](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return target;
        });
    // Stands in for the print dialog: it turns the printer into a PDF writer on the target, and
    // true reports the dialog as confirmed.
    OutputDialogs::setPrintDialogHook([target](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target);
        return true;
    });
    const auto sceneReport = [] { return QStringLiteral("<h2>Scene 1</h2><p>%1</p>").arg(longText().toHtmlEscaped()); };
    // A command name that matches no branch does nothing, and the row then fails because no
    // message box was recorded.
    if (command == "script pdf") {
        m_editor->exportPdf();
    } else if (command == "script print") {
        m_editor->printProject();
    } else if (command == "report pdf") {
        ReportOutput::exportPdf(nullptr, QStringLiteral("Export Report to PDF"), longText);
    } else if (command == "report print") {
        ReportOutput::print(longText());
    } else if (command == "scene report pdf") {
        SceneReportDialog(sceneReport(), sceneReport, nullptr).exportPdf();
    } else if (command == "scene report print") {
        SceneReportDialog(sceneReport(), sceneReport, nullptr).print();
    }
}

void TestFailedOutput::failedWriteKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault");
    // Six commands times three faults give 18 rows.
    for (const char *command : {"script pdf", "script print", "report pdf", "report print",
                                "scene report pdf", "scene report print"}) {
        for (const char *fault : {"full disk", "read-only folder", "folder path"})
            QTest::addRow("%s, %s", command, fault) << QString::fromLatin1(command) << QString::fromLatin1(fault);
    }
}

void TestFailedOutput::failedWriteKeepsThePreviousFile()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("pages.pdf"));
    QString reason;
    if (fault == "folder path") {
        // A folder takes the name of the target. The file inside it shows later whether the folder
        // was replaced or emptied.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pages.pdf")));
        QFile inside(target + QStringLiteral("/kept.pdf"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write(kPrevious);
        inside.close();
        reason = QStringLiteral("The path does not name a plain file.");
    } else {
        QFile previous(target);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write(kPrevious);
        previous.close();
        // The message must carry the system's own wording, so it is taken from strerror() rather
        // than written out. EFBIG is the error for growing a file past its size limit, EACCES the
        // one for a denied write.
        reason = QString::fromLocal8Bit(strerror(fault == "full disk" ? EFBIG : EACCES));
    }

    const auto record = std::make_shared<Shown>();
    // Must be scheduled before the command starts, since run() does not return while a dialog is
    // open.
    answerDialogs(record);
    {
        // The optionals let one block hold either fault or none. They are destroyed at its end, so
        // the checks below and the removal of the temporary folder run without the fault.
        std::optional<QuillaneTest::FileSizeLimit> fullDisk;
        std::optional<QuillaneTest::ReadOnlyFolder> readOnly;
        if (fault == "full disk") {
            // 1024 bytes is more than the old file holds but far less than a PDF of several pages,
            // so the write starts and then breaks off.
            fullDisk.emplace(1024);
            QVERIFY(fullDisk->isActive());
        } else if (fault == "read-only folder") {
            readOnly.emplace(folder.path());
            QVERIFY(readOnly->isActive());
        }
        run(command, target);
    }
    // Set once the command has returned, so a round still waiting in the event loop leaves the
    // dialogs of the next row alone.
    record->commandEnded = true;
    const Shown shown = *record;

    const bool printing = command.endsWith(QLatin1String("print"));
    // Comparing the whole list also proves that exactly one box was shown.
    QCOMPARE(shown.titles, QStringList{printing ? QStringLiteral("Print Failed")
                                                : QStringLiteral("PDF Export Failed")});
    QCOMPARE(shown.text, printing ? QStringLiteral("The printed pages could not be written to:")
                                  : QStringLiteral("The PDF could not be written to:"));
    QCOMPARE(shown.details, QDir::toNativeSeparators(target) + QLatin1Char('\n') + reason);
    if (fault == "folder path") {
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
        QCOMPARE(fileBytes(target + QStringLiteral("/kept.pdf")), kPrevious);
    } else {
        QCOMPARE(fileBytes(target), kPrevious);
    }
    // No half-written temporary file stays behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("pages.pdf")});
}

QUILLANE_TEST_MAIN(TestFailedOutput)
#include "tst_failedoutput.moc"
