/*
 * Runs the editor's project commands end to end (save, open, new, recovery snapshot, FDX import
 * and export) and checks what they leave in memory, on disk and in message boxes. A test builds
 * one or more wired projects, often fills one with awkward content, calls a command and then
 * compares the editor, the rails, the document and the file bytes. Commands that open a message
 * box block inside it, so the answer has to be queued before the call. File dialogs, the clock and
 * the remembered folder are shared by the whole process, and they are set back around each test so
 * that order does not matter.
 */
#include "support/testmain.h"
#include "support/writefaults.h"

#include "model/applicationsettings.h"
#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "files/filedialogs.h"
#include "model/clock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using QuillaneTest::FileSizeLimit;

// One project as the main window wires it.
struct Project
{
    // Members are destroyed in reverse order, so the editor goes first, while the document, the
    // rails and the counter it was given pointers to still exist. Keep the editor last.
    ScreenplayDocument document;
    AltRail altRail;
    BeatRail beatRail;
    int nextBeatId = 1;
    ScreenplayEditor editor;

    Project()
    {
        // The rail is handed the document's own beat list, so beats that a test appends through
        // document.beats() are the ones the rail works on.
        beatRail.setBeats(document.beats());
        // A fixed height makes page arithmetic independent of fonts and paper. The act markers at
        // 900 and 1800 in fillRichProject are one and two times this value.
        beatRail.setPrintablePageHeightForTesting(900);
        altRail.setScreenplayEditor(&editor);
        editor.setDocument(&document);
        editor.setAltRail(&altRail);
        editor.setBeatRail(&beatRail);
        // The editor gets the address of the counter, so opening a project can move it: the round
        // trip expects 3 in a project that started at 1.
        editor.setNextBeatIdCounter(&nextBeatId);
    }
};

// Answers the next message box with the given button and remembers it.
struct BoxAnswer
{
    QString title;
    QString text;
    // Tells a box that never came from one with an empty title or text.
    bool seen = false;
};

// Call this before the command that opens the box. The command blocks in the box's own event loop,
// and the timer queued here fires inside that loop. The returned record is still empty at that
// point and is filled once a box has been answered. With 200 tries the function looks up to 201
// times, from 200 left down to 0, then gives up and leaves seen false.
std::shared_ptr<BoxAnswer> answerNextBox(QMessageBox::StandardButton button, int tries = 200)
{
    auto answer = std::make_shared<BoxAnswer>();
    // The timers run after this function has returned, so the function object and the record are
    // held by shared pointers rather than as locals.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [answer, attempt, button](int left) {
        // The cast gives null both when no modal widget is up and when the modal widget is not a
        // message box. Either way the search goes on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Looking again through a new zero timer gives control back to the event loop, which
            // needs it to get as far as showing the box.
            if (left > 0)
                QTimer::singleShot(0, [attempt, left] { (*attempt)(left - 1); });
            return;
        }
        // Title and text are taken before the click, because the click ends the box and its owner
        // may then destroy it.
        answer->seen = true;
        answer->title = box->windowTitle();
        answer->text = box->text();
        // A box without the wanted button is rejected instead of being left open, which would
        // block the test for good. A wrong button therefore shows up as a failed check later on.
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    };
    QTimer::singleShot(0, [attempt, tries] { (*attempt)(tries); });
    return answer;
}

// A file that can't be opened and an empty file both give an empty array, so tests that care about
// existence check it separately.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes the same small picture on every call, so the bytes given to the title page can be
// compared with a second call after loading.
QByteArray pngBytes()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(QColor(200, 10, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

TextFormatRange boldRun(int start, int length)
{
    TextFormatRange run;
    run.start = start;
    run.length = length;
    run.bold = true;
    run.textColor = QColor(20, 40, 60);
    return run;
}

// Fills a fresh project with something in each area a project file has to carry. Many texts
// contain a bar, a line break or a backslash, the characters that clash with a format of
// bar-separated lines. Afterwards the project counts as having unsaved changes and the script is
// locked.
void fillRichProject(Project &p)
{
    QList<ScreenplayBlock> blocks;
    blocks.append(ScreenplayBlock(1, SceneHeading, QString::fromUtf8("INT. HOUSE \u2014 DAY")));
    // The text holds a real line break and also a backslash followed by n, so a reader that mixes
    // up the two changes this block.
    ScreenplayBlock action(2, Action, "She runs | fast\nand \\n falls.");
    // The runs are given out of text order: 4 to 7 covers "runs" and 0 to 2 covers "She".
    action.formatRanges() = {boldRun(4, 4), boldRun(0, 3)};
    blocks.append(action);
    blocks.append(ScreenplayBlock(3, Character, "MARY (V.O.)"));
    blocks.append(ScreenplayBlock(4, Dialogue, "Hello."));
    blocks.append(ScreenplayBlock(5, DualDialogue));
    blocks.append(ScreenplayBlock(40, SceneHeading, "EXT. YARD - NIGHT")); // keeps the counter past the ALT blocks
    QHash<int, DualDialogueData> dual;
    // The key 5 is the id of the dual dialogue block in the main list. The column blocks live only
    // in this table, with ids of their own that must not collide with the main script's.
    dual.insert(5, {{ScreenplayBlock(6, Character, "ANN"), ScreenplayBlock(9, Dialogue, "Left")},
                    {ScreenplayBlock(7, Character, "BOB"), ScreenplayBlock(10, Dialogue, "Right")}});
    p.editor.setScreenplayBlocks(blocks, dual);
    // The first number is an index in the block list, not an id: index 1 is the action block with
    // id 2, and position 6 falls inside "runs".
    p.editor.setCursorPosition(1, 6);
    p.editor.setPageNote(0, "Fix | this\nlater", ScreenplayEditor::Pink);

    // Alts 3 and 4 share their second argument and the position 250.5, and the tests find them as
    // a single marker. Alt 3 is stored first because alt 4 then refers to it.
    p.altRail.addLoadedAlt(3, 2, false, 250.5, "Take | two");
    p.altRail.addLoadedAltBlock(3, ScreenplayBlock(30, Action, "Stored\ntext"));
    p.altRail.addLoadedAltDualDialogue(3, 31);
    p.altRail.addLoadedAltDualLeftBlock(3, 31, ScreenplayBlock(32, Character, "CAL"));
    p.altRail.addLoadedAlt(4, 2, true, 250.5, "Live");
    p.altRail.addLoadedAltReference(4, 3);

    // One colour is partly transparent and the other opaque, so a format that drops the alpha
    // value is noticed.
    p.beatRail.actMarkers() = {{900, QColor(255, 0, 0, 100)}, {1800, QColor(0, 0, 255)}};
    BeatData coloured;
    coloured.id = 1;
    coloured.manualTopY = 0;
    coloured.title = "Open | ing";
    coloured.description = "First\nbeat";
    coloured.color = QColor(10, 20, 30);
    coloured.endsAct = 1;
    // No colour is set on this beat. It has to stay invalid after loading and not turn into a real
    // colour such as black.
    BeatData plain;
    plain.id = 2;
    plain.manualTopY = 300;
    plain.height = 200;
    p.document.beats()->append(coloured);
    p.document.beats()->append(plain);
    // The beats were appended straight to the list, which does not move the counter, so it is set
    // by hand to one past the highest id, 2.
    p.nextBeatId = 3;
    p.beatRail.setEstimatedSecondsPerPage(75);

    // An entry has to be added before it is looked up, since character() gives null for an unknown
    // name. The catalogue name is the bare "MARY", although the cue reads "MARY (V.O.)".
    p.document.addCharacter("MARY");
    p.document.character("MARY")->notes = "Lead | role\nnotes";
    p.document.character("MARY")->sortGroup = 1;
    p.document.character("MARY")->manualOrder = 2;
    p.document.addSceneLocation("HOUSE");
    p.document.addSceneLocation("YARD");
    p.document.sceneLocation("YARD")->hidden = true;

    // The release is made first because the revision below points to it by id.
    ScreenplayRevisionRelease *release = p.document.createRevisionRelease();
    release->date = QDate(2026, 2, 3);
    release->name = "BLUE | REVISION";
    // A revision's page has blocks of its own ids, never the main script's.
    ScreenplayBlock revised = action;
    // 39 lies above the ALT block ids 30 to 32 and below the script's highest id, 40, so it is
    // unique and does not raise the next block id.
    revised.setBlockId(39);
    ScreenplayRevision *revision = p.document.createRevision(1, {revised}, 0);
    revision->releaseId = release->id;
    revision->createdAt = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 7));
    revision->customPageSuffixes.insert(0, "A|B");
    // A locked script refuses imports, so the import tests that need to get through unlock it
    // first.
    p.document.setScriptLocked(true);

    ProductionData *production = p.document.productionData();
    // The item below refers to its department by the id returned here, so the department has to
    // exist first.
    const int department = production->addDepartment("Props | Set");
    ProductionData::ProductionItem item;
    item.name = "Lamp";
    item.departmentIds = {department};
    production->addItem(item);

    TitlePageDialog *title = p.document.titlePage();
    title->setTitle("Big | Title");
    title->setWrittenByInformation("by\nMe");
    // This is a backslash and the letter n, not a line break. The line above has the real one, and
    // the two must still differ after a round trip.
    title->setContactInformation("Agent\\n 555");
    title->setStyle(2);
    title->setTitleFontSize(18);
    title->setTitleBold(true);
    title->setTitleImage(pngBytes(), "png");
    title->setTitleImageScale(40);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test function and each data row. A slot ending in _data supplies the rows for the slot of the
// same name without the ending.
class TestProjectCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void richProjectRoundTrip();
    void openLeavesModifiedAndSignalsOnce();
    void saveAsksForPathAndRemembersFolder();
    void saveCancelledChangesNothing();
    void failedSaveKeepsStateAndWarns();
    void writeFailureNamesSystemReason_data();
    void largeScriptCataloguesFollowTheScript();
    void writeFailureNamesSystemReason();
    void saveAsPath();
    void confirmQuestion();
    void newProject();
    void openAsksFirstAndCancelKeeps();
    void failedOpensKeepProject_data();
    void failedOpensKeepProject();
    void noBlocksAndCursorPastEnd();
    void olderFileThroughEditor();
    void recoverySnapshotChangesNothing();
    void importRealFdx();
    void importLeavesNothingOfThePreviousProject();
    void importFailuresKeepProject();
    void importRefusedWhileLocked();
    void exportAndReimportKeepsDualDialogue();

private:
    // Made in init and deleted in cleanup. Deleting it removes the folder with all files a test
    // wrote there.
    QTemporaryDir *m_dir = nullptr;
};

void TestProjectCommands::init()
{
    m_dir = new QTemporaryDir;
    // Settings are kept outside the object, so a folder remembered by one test would otherwise
    // become the starting folder of the next.
    ApplicationSettings().setLastProjectDirectory(QString());
}

// Also runs when a check has ended a test early. The dialog functions capture locals of the test
// by reference, so they must be gone before another test can call them.
void TestProjectCommands::cleanup()
{
    FileDialogs::resetToDefaults();
    Clock::setFunction({});
    delete m_dir;
    m_dir = nullptr;
}

// Saves, loads into a second project and saves again. Equal files show that the reader and writer
// agree, but not that the writer stored everything, so the loaded values are checked one by one as
// well.
void TestProjectCommands::richProjectRoundTrip()
{
    Project first;
    fillRichProject(first);
    const QString path = m_dir->filePath("rich.qlne");
    QVERIFY(first.editor.saveProjectToFile(path));
    const QByteArray saved = fileBytes(path);
    QVERIFY(saved.startsWith("QLNE|3\n"));
    QVERIFY(first.editor.hasUnsavedChanges()); // the writer alone changes nothing

    Project second;
    QVERIFY(second.editor.openProjectFromFile(path));
    const QString again = m_dir->filePath("again.qlne");
    QVERIFY(second.editor.saveProjectToFile(again));
    const QList<QByteArray> savedLines = saved.split('\n');
    const QList<QByteArray> againLines = fileBytes(again).split('\n');
    // Comparing line by line first makes a failure show the line that differs. The loop stops at
    // the shorter file, and the comparison after it catches surplus lines.
    for (int i = 0; i < std::min(savedLines.size(), againLines.size()); ++i)
        QCOMPARE(againLines.at(i), savedLines.at(i));
    QCOMPARE(fileBytes(again), saved);

    QCOMPARE(second.editor.screenplayBlocks(), first.editor.screenplayBlocks());
    QCOMPARE(second.editor.dualDialogues(), first.editor.dualDialogues());
    QCOMPARE(second.editor.cursorBlock(), 1);
    QCOMPARE(second.editor.cursorPos(), 6);
    QCOMPARE(second.editor.nextBlockId(), first.editor.nextBlockId());
    QCOMPARE(second.editor.pageNotes().size(), 1);
    QCOMPARE(second.editor.pageNotes().first().text, QStringLiteral("Fix | this\nlater"));
    QCOMPARE(second.editor.pageNotes().first().color, ScreenplayEditor::Pink);
    QCOMPARE(second.altRail.getMarkers().size(), 1);
    QCOMPARE(second.altRail.getMarkers().first().alts.first().blocks.first().text(), QStringLiteral("Stored\ntext"));
    // Alts 3 and 4 are loaded, so a new alt must get 5 or more to stay unique.
    QVERIFY(second.altRail.nextAltId() >= 5);
    QCOMPARE(second.document.beats()->size(), 2);
    QCOMPARE(second.document.beats()->first().title, QStringLiteral("Open | ing"));
    QVERIFY(!second.document.beats()->at(1).color.isValid());
    QCOMPARE(second.nextBeatId, 3);
    QCOMPARE(second.beatRail.estimatedSecondsPerPage(), 75);
    QCOMPARE(second.beatRail.actMarkers().size(), 2);
    QCOMPARE(second.beatRail.timingData().size(), 2);

    QVERIFY(second.document.character("MARY"));
    QCOMPARE(second.document.character("MARY")->notes, QStringLiteral("Lead | role\nnotes"));
    QCOMPARE(second.document.character("MARY")->sortGroup, 1);
    QVERIFY(!second.document.character("ANN"));
    QVERIFY(second.document.sceneLocation("YARD")->hidden);
    QVERIFY(second.document.isScriptLocked());
    QCOMPARE(second.document.revisionReleases().first().name, QStringLiteral("BLUE | REVISION"));
    QCOMPARE(second.document.revisions().first().customPageSuffixes.value(0), QStringLiteral("A|B"));
    // The counter has to be past the loaded revision, or the next one created would share its id.
    QVERIFY(second.document.nextRevisionId() > second.document.revisions().first().id);
    QCOMPARE(second.document.productionData()->items(), first.document.productionData()->items());
    QCOMPARE(second.document.productionData()->departments(), first.document.productionData()->departments());

    const TitlePageDialog *title = second.document.titlePage();
    QCOMPARE(title->title(), QStringLiteral("Big | Title"));
    QCOMPARE(title->writtenByInformation(), QStringLiteral("by\nMe"));
    QCOMPARE(title->contactInformation(), QStringLiteral("Agent\\n 555"));
    QCOMPARE(title->style(), 2);
    QCOMPARE(title->titleFontSize(), 18);
    QVERIFY(title->titleBold() && !title->titleItalic());
    QCOMPARE(title->titleImageData(), pngBytes());
    QCOMPARE(title->titleImageFormat(), QStringLiteral("png"));
    QCOMPARE(title->titleImageScale(), 40);
}

// Separates the two ways to open. openProjectFromFile just loads the content: one change signal,
// still unsaved and with no current path. openProjectFromPath also adopts the file, clears the
// unsaved state and reports the project as loaded.
void TestProjectCommands::openLeavesModifiedAndSignalsOnce()
{
    Project source;
    fillRichProject(source);
    const QString path = m_dir->filePath("p.qlne");
    QVERIFY(source.editor.saveProjectToFile(path));

    Project target;
    QSignalSpy changed(&target.editor, &ScreenplayEditor::editorChanged);
    QSignalSpy loaded(&target.editor, &ScreenplayEditor::projectLoaded);
    QVERIFY(target.editor.openProjectFromFile(path));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(target.editor.hasUnsavedChanges());
    QVERIFY(target.editor.currentFilePath().isEmpty());

    // The target has unsaved changes here and no answer is queued, so this call must go ahead
    // without a question.
    QVERIFY(target.editor.openProjectFromPath(path));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!target.editor.hasUnsavedChanges());
    QCOMPARE(target.editor.currentFilePath(), path);
}

void TestProjectCommands::saveAsksForPathAndRemembersFolder()
{
    Project p;
    p.editor.setScreenplayBlocks({ScreenplayBlock(1, Action, "x")});
    // Pushing an undo state is what gives the editor unsaved changes; the tests use it in place of
    // a real edit.
    p.editor.pushUndoState();
    const QString path = m_dir->filePath("sub/named"); // no suffix is added
    QVERIFY(QDir().mkpath(m_dir->filePath("sub")));
    QString caption, start, filter;
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &c, const QString &d, const QString &f, const QString &) {
        caption = c;
        start = d;
        filter = f;
        return path;
    });
    QSignalSpy saved(&p.editor, &ScreenplayEditor::projectSaved);
    QVERIFY(p.editor.saveProject());
    QCOMPARE(caption, QStringLiteral("Save Quillane Project"));
    QCOMPARE(filter, QStringLiteral("Quillane Project (*.qlne)"));
    // With no current file and no remembered folder, the dialog starts in the Documents folder.
    QCOMPARE(start, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(p.editor.currentFilePath(), path);
    QVERIFY(!p.editor.hasUnsavedChanges());
    QVERIFY(QFile::exists(path));
    QCOMPARE(ApplicationSettings().lastProjectDirectory(), m_dir->filePath("sub"));

    // Now the remembered folder is where the dialogs start.
    p.editor.clearCurrentFilePath();
    // An empty result stands for a cancelled dialog. The current path was cleared above because a
    // project that has one is saved there without asking.
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &d, const QString &, const QString &) {
        start = d;
        return QString();
    });
    QVERIFY(!p.editor.saveProject());
    QCOMPARE(start, m_dir->filePath("sub"));
}

// Covers a cancelled dialog for a first save and for Save As. Both return false, send no signal
// and leave the path and the unsaved state as they were.
void TestProjectCommands::saveCancelledChangesNothing()
{
    Project p;
    p.editor.pushUndoState();
    FileDialogs::setSaveFileFunction([](QWidget *, const QString &, const QString &, const QString &, const QString &) {
        return QString();
    });
    QSignalSpy saved(&p.editor, &ScreenplayEditor::projectSaved);
    QVERIFY(!p.editor.saveProject());
    QVERIFY(!p.editor.saveProjectAs());
    QVERIFY(p.editor.hasUnsavedChanges());
    QVERIFY(p.editor.currentFilePath().isEmpty());
    QCOMPARE(saved.count(), 0);
    QVERIFY(p.editor.promptForNewProjectFilePath().isEmpty());
}

void TestProjectCommands::failedSaveKeepsStateAndWarns()
{
    Project p;
    const QString good = m_dir->filePath("good.qlne");
    QVERIFY(p.editor.saveProjectAs(good));
    const QByteArray before = fileBytes(good);
    // The script now differs from good.qlne, so a failed save that touched the old file would
    // change its bytes.
    p.editor.setScreenplayBlocks({ScreenplayBlock(1, Action, "changed")});
    p.editor.pushUndoState();

    const QString blocked = good + "/inside.qlne"; // a file stands where a folder should be
    auto box = answerNextBox(QMessageBox::Ok);
    QVERIFY(!p.editor.saveProjectAs(blocked));
    QVERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("Save Failed"));
    // The box shows the path in the platform's own form, with backslashes on Windows.
    QVERIFY(box->text.contains(QDir::toNativeSeparators(blocked)));
    QVERIFY(box->text.contains(p.editor.lastFileErrorString()));
    // Any text contains the empty string, so the check above means something only because the
    // error is not empty.
    QVERIFY(!p.editor.lastFileErrorString().isEmpty());
    QCOMPARE(p.editor.currentFilePath(), good);
    QVERIFY(p.editor.hasUnsavedChanges());
    QCOMPARE(fileBytes(good), before);

    // Saving onto a folder never replaces it.
    box = answerNextBox(QMessageBox::Ok);
    QVERIFY(!p.editor.saveProjectAs(m_dir->path()));
    QVERIFY(box->seen);
    QVERIFY(QFileInfo(m_dir->path()).isDir());
}

// The kind is used both as the file suffix and to choose which writer runs.
void TestProjectCommands::writeFailureNamesSystemReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("project") << "qlne";
    QTest::newRow("fdx export") << "fdx";
    QTest::newRow("pdf export") << "pdf";
}

// A write that fails halfway (a full disk) reports what the system said,
// keeps the previous file and changes nothing in the editor.
void TestProjectCommands::writeFailureNamesSystemReason()
{
    QFETCH(QString, kind);
    Project p;
    const QString path = m_dir->filePath("big." + kind);
    // All three kinds start from a project file under the target name, whatever its suffix. It
    // serves as the previous file that the failed write must leave alone.
    QVERIFY(p.editor.saveProjectAs(path));
    const QByteArray before = fileBytes(path);
    QList<ScreenplayBlock> blocks;
    // 2000 lines of at least 46 characters come to more than 92,000 bytes of plain text, past the
    // limit of 60 * 1024 = 61,440 set below, so the write fails partway and not at the start.
    for (int i = 1; i <= 2000; ++i)
        blocks.append(ScreenplayBlock(i, Action, QStringLiteral("A line of action long enough to fill a page %1.").arg(i)));
    p.editor.setScreenplayBlocks(blocks);
    p.editor.pushUndoState();
    // EFBIG is the error a write gets when it passes the process's file size limit, so the
    // expected text is taken from the system and not spelled out.
    const QString reason = QString::fromLocal8Bit(strerror(EFBIG));

    bool written = true;
    QString reported;
    std::shared_ptr<BoxAnswer> box;
    {
        // The inner scope keeps the limit to the write itself. The checks that follow run without
        // it.
        FileSizeLimit limit(60 * 1024);
        QVERIFY(limit.isActive());
        if (kind == "fdx") {
            written = p.editor.exportFdxFile(path);
            reported = p.editor.lastFileErrorString();
        } else if (kind == "pdf") {
            // The PDF writer reports its error through the last argument; the other two leave it
            // in lastFileErrorString().
            written = p.editor.writePdfFile(path, false, {}, &reported);
        } else {
            // Of the three writers only the project save shows a box here. For the exports box
            // stays null and the checks on it are skipped.
            box = answerNextBox(QMessageBox::Ok);
            written = p.editor.saveProject();
            reported = p.editor.lastFileErrorString();
        }
    }
    QVERIFY(!written);
    QCOMPARE(reported, reason);
    if (box) {
        QVERIFY(box->seen);
        QCOMPARE(box->title, QStringLiteral("Save Failed"));
        QVERIFY2(box->text.contains(reason), qPrintable(box->text));
        QVERIFY(box->text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(p.editor.hasUnsavedChanges());
        QCOMPARE(p.editor.currentFilePath(), path);
    }
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(p.editor.screenplayBlocks().size(), 2000);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 1); // no temporary file left
}

// Thousands of headings of distinct locations (opening such a script once
// re-sorted the catalogue for every heading): the catalogues are what adding
// every cue and location in script order gives, with the saved settings.
void TestProjectCommands::largeScriptCataloguesFollowTheScript()
{
    Project source;
    QList<ScreenplayBlock> blocks;
    ScreenplayDocument expected;
    int id = 1;
    for (int scene = 0; scene < 4000; ++scene) {
        // Every third scene reuses one of the numbers 0 to 96, so some places occur more than
        // once. Scene 99 gives 99 % 97 = 2 and names PLACE 2, which scene 2 has already used.
        const QString location = QStringLiteral("PLACE %1").arg(scene % 3 == 0 ? scene % 97 : scene);
        // 7 and 150 share no factor, so all 150 names occur, but not in number order: 0, 7, 14 and
        // so on to 147, then 4.
        const QString name = QStringLiteral("PERSON %1").arg((scene * 7) % 150);
        blocks.append(ScreenplayBlock(id++, SceneHeading, QStringLiteral("INT. %1 - DAY").arg(location)));
        blocks.append(ScreenplayBlock(id++, Character, name + QStringLiteral(" (V.O.)")));
        blocks.append(ScreenplayBlock(id++, Dialogue, QStringLiteral("Line.")));
        // The expected catalogues are built the plain way, one call per scene. The character gets
        // the bare name, without the "(V.O.)" of the cue.
        expected.addSceneLocation(location);
        expected.addCharacter(name);
    }
    source.editor.setScreenplayBlocks(blocks);
    source.document.rebuildSceneLocations({});
    source.document.addSceneLocation("PLACE 5");
    source.document.sceneLocation("PLACE 5")->sortGroup = 2;
    source.document.addCharacter("PERSON 7");
    source.document.character("PERSON 7")->notes = "Kept.";
    const QString path = m_dir->filePath("large.qlne");
    QVERIFY(source.editor.saveProjectToFile(path));

    Project opened;
    QVERIFY(opened.editor.openProjectFromFile(path));
    QList<ScreenplayDocument::CatalogueEntry> locations = expected.sceneLocations();
    // The entry is sure to be found: scene 5 is not a multiple of three, so it names PLACE 5.
    const auto pinned = std::find_if(locations.begin(), locations.end(),
                                     [](const auto &entry) { return entry.name == "PLACE 5"; });
    pinned->sortGroup = 2;
    // A higher sort group sorts last, so the entry moves to the end and the rest keep their order.
    // The group is set before this step because afterwards the iterator points at the entry that
    // moved into its place.
    std::rotate(pinned, pinned + 1, locations.end());
    QCOMPARE(opened.document.sceneLocations().size(), locations.size());
    for (int i = 0; i < locations.size(); ++i) {
        QCOMPARE(opened.document.sceneLocations().at(i).name, locations.at(i).name);
        QCOMPARE(opened.document.sceneLocations().at(i).usageCount, locations.at(i).usageCount);
    }
    QCOMPARE(opened.document.sceneLocations().last().sortGroup, 2);
    QCOMPARE(opened.document.characters().size(), expected.characters().size());
    for (int i = 0; i < expected.characters().size(); ++i)
        QCOMPARE(opened.document.characters().at(i).name, expected.characters().at(i).name);
    QCOMPARE(opened.document.character("PERSON 7")->notes, QStringLiteral("Kept."));
}

void TestProjectCommands::saveAsPath()
{
    Project p;
    // An empty path passed in is refused outright, whereas the call without an argument below asks
    // for one.
    QVERIFY(!p.editor.saveProjectAs(QString()));
    QString start;
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &d, const QString &, const QString &) {
        start = d;
        return QString();
    });
    const QString path = m_dir->filePath("one.qlne");
    QVERIFY(p.editor.saveProjectAs(path));
    p.editor.saveProjectAs();
    QCOMPARE(start, path); // the dialog opens on the current file
    QCOMPARE(p.editor.promptForNewProjectFilePath(), QString());
    QCOMPARE(start, path);
}

// True means the caller may go on. Cancel gives false, Discard gives true, and Save gives whatever
// the save itself returns.
void TestProjectCommands::confirmQuestion()
{
    Project p;
    QVERIFY(p.editor.confirmSaveBeforeContinuing()); // nothing to save: no question
    p.editor.pushUndoState();

    auto box = answerNextBox(QMessageBox::Cancel);
    QVERIFY(!p.editor.confirmSaveBeforeContinuing());
    QCOMPARE(box->title, QStringLiteral("Unsaved Changes"));
    QCOMPARE(box->text, QStringLiteral("Save current screenplay before continuing?"));

    // Discard lets the caller go on but does not clear the unsaved state, so the cases below are
    // asked again without another undo state.
    answerNextBox(QMessageBox::Discard);
    QVERIFY(p.editor.confirmSaveBeforeContinuing());

    FileDialogs::setSaveFileFunction([](QWidget *, const QString &, const QString &, const QString &, const QString &) {
        return QString();
    });
    answerNextBox(QMessageBox::Save);
    QVERIFY(!p.editor.confirmSaveBeforeContinuing()); // the file dialog was cancelled

    const QString path = m_dir->filePath("s.qlne");
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
        return path;
    });
    answerNextBox(QMessageBox::Save);
    QVERIFY(p.editor.confirmSaveBeforeContinuing());
    QVERIFY(QFile::exists(path));
}

void TestProjectCommands::newProject()
{
    Project p;
    fillRichProject(p);
    p.editor.pushUndoState();
    answerNextBox(QMessageBox::Cancel);
    QVERIFY(!p.editor.newProject());
    // Counts the main list: ids 1 to 5 and 40. The four blocks in the dual dialogue columns are
    // not part of it.
    QCOMPARE(p.editor.screenplayBlocks().size(), 6);

    answerNextBox(QMessageBox::Discard);
    QVERIFY(p.editor.newProject());
    // A new project is not without blocks: it holds one scene heading with id 1, which leaves 2 as
    // the next id.
    QCOMPARE(p.editor.screenplayBlocks().size(), 1);
    QCOMPARE(p.editor.screenplayBlocks().first().blockId(), 1);
    QCOMPARE(p.editor.screenplayBlocks().first().type(), SceneHeading);
    QCOMPARE(p.editor.nextBlockId(), 2);
    QVERIFY(!p.editor.hasUnsavedChanges());
    QVERIFY(p.editor.currentFilePath().isEmpty());
    QVERIFY(p.editor.pageNotes().isEmpty());
    QVERIFY(p.altRail.getMarkers().isEmpty());
    QVERIFY(p.document.beats()->isEmpty());
    QVERIFY(p.document.characters().isEmpty());
    QVERIFY(!p.document.isScriptLocked());
    QVERIFY(p.document.titlePage()->title().isEmpty());
    QVERIFY(!p.document.titlePage()->hasTitleImage());
    QVERIFY(p.document.productionData()->items().isEmpty());
    // Departments differ from items here: a new project starts with some already present.
    QVERIFY(!p.document.productionData()->departments().isEmpty());
}

void TestProjectCommands::openAsksFirstAndCancelKeeps()
{
    Project p;
    p.editor.setScreenplayBlocks({ScreenplayBlock(1, Action, "mine")});
    p.editor.pushUndoState();
    bool dialogShown = false;
    bool questionBeforeDialog = false;
    auto box = answerNextBox(QMessageBox::Discard);
    FileDialogs::setOpenFileFunction([&](QWidget *, const QString &caption, const QString &, const QString &filter) {
        dialogShown = caption == "Open Quillane Project" && filter == "Quillane Project (*.qlne)";
        // Read while the file dialog would be open, so it is true only if the question has already
        // been answered.
        questionBeforeDialog = box->seen;
        // Discard was chosen, yet cancelling the file dialog still has to leave the script in
        // place. The old project goes only once a new one is loaded.
        return QString();
    });
    QVERIFY(!p.editor.openProject());
    QVERIFY(dialogShown && questionBeforeDialog);
    QCOMPARE(p.editor.screenplayBlocks().first().text(), QStringLiteral("mine"));
}

void TestProjectCommands::failedOpensKeepProject_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("exists");
    // This row and the next have the same data. The second column decides whether the file is
    // created at all.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    static const char random[] = "\x8f\x01\xfe\xff\x00\x9a garbage";
    // The size is passed because the bytes include a zero, which would end the array early. One is
    // taken off for the closing zero of the literal.
    QTest::newRow("random bytes") << QByteArray(random, sizeof(random) - 1) << true;
    // The header is valid and the block line stops in mid-text with no line break, as in a file
    // whose writing was cut off.
    QTest::newRow("truncated") << QByteArray("QLNE|3\nBLOCK|1|Action|half a li") << true;
    QTest::newRow("not a project") << QByteArray("Dear diary,\ntoday I wrote nothing.\n") << true;
}

void TestProjectCommands::failedOpensKeepProject()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, exists);
    Project p;
    fillRichProject(p);
    const QString current = m_dir->filePath("current.qlne");
    // Saving first clears the unsaved state, which lets the end of the test show that a failed
    // open does not set it again.
    QVERIFY(p.editor.saveProjectAs(current));
    const QList<ScreenplayBlock> blocks = p.editor.screenplayBlocks();
    const QString bad = m_dir->filePath("bad.qlne");
    if (exists) {
        // The file object ends with this block, which closes it and puts the data on disk before
        // the editor reads it.
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    auto box = answerNextBox(QMessageBox::Ok);
    QVERIFY(!p.editor.openProjectFromPath(bad));
    QVERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("Open Failed"));
    QVERIFY(box->text.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(p.editor.screenplayBlocks(), blocks);
    QCOMPARE(p.editor.currentFilePath(), current);
    QCOMPARE(p.altRail.getMarkers().size(), 1);
    QCOMPARE(p.document.beats()->size(), 2);
    QVERIFY(p.document.character("MARY"));
    QCOMPARE(p.document.titlePage()->title(), QStringLiteral("Big | Title"));
    QVERIFY(!p.editor.hasUnsavedChanges());
    if (exists)
        QCOMPARE(fileBytes(bad), data);
}

void TestProjectCommands::noBlocksAndCursorPastEnd()
{
    const QString path = m_dir->filePath("noblocks.qlne");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has a note and a cursor but no blocks. The editor supplies one empty heading, so
    // block 7 is brought back to 0 and position 99 to 0, while the note is kept.
    file.write("QLNE|2\nPAGENOTE|0|1|note\nCURSOR|7|99\n");
    file.close();
    Project p;
    p.editor.pushUndoState();
    p.editor.pushUndoState();
    QVERIFY(p.editor.openProjectFromFile(path));
    QCOMPARE(p.editor.screenplayBlocks().size(), 1);
    QCOMPARE(p.editor.screenplayBlocks().first().type(), SceneHeading);
    QCOMPARE(p.editor.cursorBlock(), 0);
    QCOMPARE(p.editor.cursorPos(), 0);
    QVERIFY(p.editor.nextBlockId() > p.editor.screenplayBlocks().first().blockId());
    QCOMPARE(p.editor.pageNotes().size(), 1);
    QVERIFY(!p.editor.layoutItems().isEmpty());
}

// The expected numbers come from the contents of the data file, so neither can be changed without
// the other.
void TestProjectCommands::olderFileThroughEditor()
{
    Project p;
    QVERIFY(p.editor.openProjectFromFile(QuillaneTest::dataPath("projects/v2-older-forms.qlne")));
    // Catalogues come from the script; saved settings apply by name.
    QVERIFY(p.document.character("MARY"));
    QCOMPARE(p.document.character("MARY")->notes, QStringLiteral("old notes | joined"));
    QVERIFY(p.document.character("MARY")->hidden);
    QVERIFY(!p.document.character("NOBODY"));
    QVERIFY(!p.document.character("ANN")); // a dual column cue is not catalogued
    QVERIFY(p.document.sceneLocation("HOUSE"));
    QCOMPARE(p.document.sceneLocation("HOUSE")->sortGroup, 1);
    QCOMPARE(p.beatRail.estimatedSecondsPerPage(), 45);
    QCOMPARE(p.nextBeatId, 5);
    // Three revisions without blocks get an empty heading each (31 to 33).
    QCOMPARE(p.editor.nextBlockId(), 34);
    QVERIFY(p.altRail.nextAltId() >= 6);
    QCOMPARE(p.document.titlePage()->titleImageScale(), 80);
    QVERIFY(p.document.isScriptLocked());
    QCOMPARE(p.document.revisions().size(), 4);
    QVERIFY(p.document.nextRevisionId() >= 9);
    QVERIFY(p.document.nextRevisionReleaseId() >= 4);
}

void TestProjectCommands::recoverySnapshotChangesNothing()
{
    Project p;
    fillRichProject(p);
    // The name contains a colon and a question mark, which Windows does not allow in file names.
    // The snapshot's folder and file have an underscore for each of them.
    const QString path = m_dir->filePath("Act: One?.qlne");
    QVERIFY(p.editor.saveProjectAs(path));
    p.editor.pushUndoState();
    // A fixed time makes the snapshot's name predictable. cleanup puts the real clock back.
    Clock::setFunction([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    QSignalSpy saved(&p.editor, &ScreenplayEditor::projectSaved);
    const QString root = m_dir->filePath("recovery");
    QVERIFY(p.editor.saveRecoverySnapshot(root, 10, true, 10));
    // The cleaned name "Act_ One_" is followed by another underscore and the time, hence the two
    // in a row.
    const QString snapshot = root + "/Act_ One_/Recent/Act_ One__2026-03-05_14-07-09.qlne";
    QVERIFY(QFile::exists(snapshot));
    QVERIFY(QFile::exists(root + "/Act_ One_/WorkDays/Act_ One__2026-03-05_14-07-09.qlne"));
    QCOMPARE(p.editor.currentFilePath(), path);
    QVERIFY(p.editor.hasUnsavedChanges());
    QCOMPARE(saved.count(), 0);

    Project restored;
    QVERIFY(restored.editor.openProjectFromFile(snapshot));
    QCOMPARE(restored.editor.screenplayBlocks(), p.editor.screenplayBlocks());
}

void TestProjectCommands::importRealFdx()
{
    Project p;
    fillRichProject(p);
    p.document.setScriptLocked(false);
    const QString path = m_dir->filePath("keep.qlne");
    // With everything saved, the import goes ahead without the unsaved-work question.
    QVERIFY(p.editor.saveProjectAs(path));
    QVERIFY(p.editor.importFdxFile(QuillaneTest::sharedDataPath("fdx/Big-Fish.fdx")));
    const QList<ScreenplayBlock> &blocks = p.editor.screenplayBlocks();
    // The sum is 2766. Block ids start again at 1, so the next id has to be 2767.
    QCOMPARE(blocks.size(), 190 + 866 + 768 + 811 + 97 + 34);
    QCOMPARE(blocks.first().blockId(), 1);
    QCOMPARE(p.editor.nextBlockId(), int(blocks.size()) + 1);
    QCOMPARE(p.editor.cursorBlock(), 0);
    // The imported script belongs to no project file yet, so a plain save asks for a name and does
    // not write over keep.qlne.
    QVERIFY(p.editor.currentFilePath().isEmpty());
    QVERIFY(p.editor.hasUnsavedChanges());
    QVERIFY(p.altRail.getMarkers().isEmpty());
    QVERIFY(!p.document.character("MARY"));
    QVERIFY(!p.document.characters().isEmpty());
    QVERIFY(p.editor.pageCount() > 100);
    QCOMPARE(fileBytes(path).left(7), QByteArray("QLNE|3\n")); // the old file is untouched
}

// An import replaces the whole project, as New does: nothing of the project
// that was open reaches the imported one, its output or its file.
void TestProjectCommands::importLeavesNothingOfThePreviousProject()
{
    Project p;
    fillRichProject(p);
    p.document.setScriptLocked(false);
    // fillRichProject adds no tags, so one is added here to give the check on tags something to
    // clear.
    ProductionData::ProductionTag tag;
    tag.text = QStringLiteral("Lamp");
    p.document.productionData()->addTag(tag);
    QVERIFY(p.editor.saveProjectAs(m_dir->filePath("old.qlne")));
    QVERIFY(p.editor.importFdxFile(QuillaneTest::sharedDataPath("fdx/simple.fdx")));

    const TitlePageDialog *title = p.document.titlePage();
    QVERIFY(title->title().isEmpty());
    QVERIFY(title->writtenByInformation().isEmpty());
    QVERIFY(title->contactInformation().isEmpty());
    QVERIFY(!title->hasTitleImage());
    // 12 and 0 are the values of an untouched title page. The old project had 18 and 2.
    QCOMPARE(title->titleFontSize(), 12);
    QCOMPARE(title->style(), 0);
    QVERIFY(!title->titleBold());
    QVERIFY(p.editor.pageNotes().isEmpty());
    QVERIFY(p.document.beats()->isEmpty());
    QVERIFY(p.beatRail.actMarkers().isEmpty());
    QVERIFY(p.altRail.getMarkers().isEmpty());
    QVERIFY(p.document.revisions().isEmpty());
    QVERIFY(p.document.revisionReleases().isEmpty());
    QVERIFY(p.document.productionData()->tags().isEmpty());
    QVERIFY(p.document.productionData()->items().isEmpty());
    QVERIFY(!p.document.sceneLocation("YARD"));
    QVERIFY(p.editor.dualDialogues().isEmpty());
    // The imported script may bring characters of its own, so the list need not be empty, but none
    // may carry notes.
    for (const auto &character : p.document.characters())
        QVERIFY(character.notes.isEmpty());

    // The file saved from it holds none of it either.
    const QString saved = m_dir->filePath("imported.qlne");
    QVERIFY(p.editor.saveProjectAs(saved));
    const QByteArray bytes = fileBytes(saved);
    // Each word comes from a text of the old project, such as "Big" from its title and "Take" from
    // an ALT. The search is by bytes and case-sensitive, and the imported script must not contain
    // the words itself.
    for (const char *old : {"Big", "Agent", "Fix", "Open", "BLUE", "Lamp", "Take"})
        QVERIFY2(!bytes.contains(old), old);
}

void TestProjectCommands::importFailuresKeepProject()
{
    Project p;
    fillRichProject(p);
    p.document.setScriptLocked(false);
    const QList<ScreenplayBlock> blocks = p.editor.screenplayBlocks();
    const QString bad = m_dir->filePath("bad.fdx");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The XML stops inside a paragraph with its elements still open.
    file.write("<FinalDraft><Content><Paragraph Type=\"Action\"><Text>cut");
    file.close();
    p.editor.setCursorPosition(0, 0);
    answerNextBox(QMessageBox::Discard); // the unsaved-work question comes first
    // Starts as an empty record so that box->seen can be read even if the timer below never fires.
    auto box = std::make_shared<BoxAnswer>();
    // Two boxes follow each other. The wait for the second starts from a timer queued behind the
    // first answer, so that it is not spent on the question. box is captured by reference and
    // replaced by the record that the failure box fills.
    QTimer::singleShot(0, [&box] { box = answerNextBox(QMessageBox::Ok); });
    QVERIFY(!p.editor.importFdxFile(bad));
    QVERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("Import Failed"));
    QVERIFY(box->text.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(p.editor.screenplayBlocks(), blocks);
    QCOMPARE(p.altRail.getMarkers().size(), 1);

    // The file is valid this time, so the false result comes from the cancelled question alone.
    answerNextBox(QMessageBox::Cancel);
    QVERIFY(!p.editor.importFdxFile(QuillaneTest::sharedDataPath("fdx/simple.fdx")));
    QCOMPARE(p.editor.screenplayBlocks(), blocks);
}

void TestProjectCommands::importRefusedWhileLocked()
{
    Project p;
    fillRichProject(p); // locked
    const QList<ScreenplayBlock> blocks = p.editor.screenplayBlocks();
    // The project also has unsaved changes, yet the first box must be the failure. The lock is
    // therefore checked before the question, whose title would be "Unsaved Changes".
    auto box = answerNextBox(QMessageBox::Ok);
    QVERIFY(!p.editor.importFdxFile(QuillaneTest::sharedDataPath("fdx/simple.fdx")));
    QCOMPARE(box->title, QStringLiteral("Import Failed"));
    QCOMPARE(p.editor.screenplayBlocks(), blocks);
}

void TestProjectCommands::exportAndReimportKeepsDualDialogue()
{
    Project p;
    fillRichProject(p);
    p.document.setScriptLocked(false);
    const QString path = m_dir->filePath("out.fdx");
    QVERIFY(p.editor.exportFdxFile(path));
    // The export does not create folders that don't exist; it fails and leaves an error text.
    QVERIFY(!p.editor.exportFdxFile(m_dir->filePath("missing/dir/out.fdx")));
    QVERIFY(!p.editor.lastFileErrorString().isEmpty());

    Project q;
    QVERIFY(q.editor.importFdxFile(path));
    const QList<ScreenplayBlock> &blocks = q.editor.screenplayBlocks();
    QCOMPARE(blocks.size(), 6);
    QCOMPARE(blocks.at(4).type(), DualDialogue);
    // Import gives out new ids, so the columns are looked up by the id of the imported block and
    // not by the old 5.
    const DualDialogueData columns = q.editor.dualDialogues().value(blocks.at(4).blockId());
    QCOMPARE(columns.left.size(), 2);
    QCOMPARE(columns.right.first().text(), QStringLiteral("BOB"));
    QCOMPARE(blocks.at(1).text(), p.editor.screenplayBlocks().at(1).text());
    // The text comes back unchanged, with its bar, line break and backslash, but the two bold runs
    // do not.
    QVERIFY(blocks.at(1).formatRanges().isEmpty());
    // The heading went out with a hyphen before NIGHT and comes back with a long dash.
    QCOMPARE(blocks.at(5).text(), QString::fromUtf8("EXT. YARD \u2014 NIGHT"));
}

// Supplies main() for this test program. The moc output is included below because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QUILLANE_TEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
