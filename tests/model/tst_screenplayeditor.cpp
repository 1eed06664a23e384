/*
 * Exercises ScreenplayEditor through its public interface: block edits, layout queries, page
 * notes, painting, production marks and project reset. Scripts are built with ScriptFixture and
 * handed to the editor, and the checks then read back blocks, layout items, signal counts or
 * pixels. Painting is judged without reference images: a page is drawn into a QImage, and dark or
 * coloured pixels are counted or located. Tests involving locks, scene numbers or tags first
 * attach a ScreenplayDocument, which holds that state. Each test builds its own editor, so none
 * depends on what another left behind.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

namespace {

// Passes the dual dialogue pairs along with the blocks; tests whose script has no pairs call
// setScreenplayBlocks directly with the blocks alone.
void load(ScreenplayEditor &editor, const ScriptFixture &script)
{
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
}

// Flattens each block to "keyword:text", so one comparison checks both type and wording: a cue for
// ANNA becomes "Character:ANNA".
QStringList texts(const ScreenplayEditor &editor)
{
    QStringList list;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        list.append(blockTypeKeyword(block.type()) + QLatin1Char(':') + block.text());
    return list;
}

// Paints one page's text area into an image and counts the inked pixels.
int inkOnPage(ScreenplayEditor &editor, int page, bool interactive, QImage *out = nullptr)
{
    const ScreenplayLayout &layout = editor.screenplayLayout();
    // The image is exactly one printable page high, so anything drawn above or below the requested
    // page falls outside it and is not counted.
    QImage image(int(layout.pageWidth()), int(layout.printableHeight()), QImage::Format_RGB32);
    // A QImage of a given size starts with undefined pixels; without the fill, leftover memory
    // could count as ink.
    image.fill(Qt::white);
    {
        // The inner scope destroys the painter before the pixels are read and the image is copied
        // to the caller.
        QPainter painter(&image);
        // Item positions run on through the whole document, so page n starts at n printable
        // heights. Shifting up by that amount puts its top at row 0; page 0 is not shifted.
        painter.translate(0, -page * layout.printableHeight());
        editor.paintEditor(&painter, false, editor.layoutItems(), page, interactive);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb is valid because Format_RGB32 stores each pixel in 32 bits;
        // constScanLine also avoids detaching the image.
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Only pixels darker than mid grey count, so the pale edges of antialiased letters are
        // left out. Totals therefore depend on font rendering, and the tests compare them with
        // wide margins or with zero.
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(row[x]) < 128;
    }
    if (out)
        *out = image;
    return ink;
}

// The columns that hold coloured pixels, from the first to the last.
QPair<int, int> colouredColumns(const QImage &image)
{
    // The result stays {-1, -1} when no column is coloured, so callers must rule that out before
    // comparing positions.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Black, white and grey have equal channels and never pass. Both differences are
            // needed: (220, 30, 30) differs by 190 between red and green, while (30, 30, 220)
            // differs only between green and blue.
            if (qAbs(c.red() - c.green()) > 60 || qAbs(c.green() - c.blue()) > 60) {
                if (first < 0)
                    first = x;
                // Columns are visited left to right, so the latest hit is the rightmost so far;
                // one hit settles a column and the scan moves to the next.
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

// QtTest finds the private slots through the meta-object and runs each as a test, first calling
// the slot of the same name ending in _data, if there is one, for its rows. Because the class is
// defined in a source file, the moc output has to be included at the end.
class TestScreenplayEditor : public QObject
{
    Q_OBJECT

private slots:
    void newEditor();
    void removingTheOnlyBlockLeavesAHeading_data();
    void removingTheOnlyBlockLeavesAHeading();
    void removalsClampCaretAndClearSelections();
    void normalizeJoinsWithoutLoss_data();
    void normalizeJoinsWithoutLoss();
    void renameOnlyExactCues();
    void flagSignals();
    void clearProjectResetsEverything();
    void pageCountAndHeights();
    void cursorYInSecondPieceOfSplit();
    void queriesUseCurrentBlocks();
    void incrementalLayoutFollowsEdits();
    void pageNotes_data();
    void pageNotes();
    void pageNoteSignals();
    void paintingDrawsOnlyItsPage();
    void caretOnlyWhenInteractive();
    void automaticContdSuffix();
    void spellingMarks();
    void lockDecidesModification();
    void sceneNumbersOnlyWhenLocked();
    void tagBoxesInTagMode_data();
    void tagBoxesInTagMode();
    void recordedPlacesAreBoxedWhereTheyStand();
    void clearProjectResetsTheDocument();
};

// Pins the starting state the other tests build on: one empty scene heading with id 1, the caret
// at its start, and 2 as the next free id.
void TestScreenplayEditor::newEditor()
{
    ScreenplayEditor editor;
    QCOMPARE(editor.screenplayBlocks().size(), 1);
    QCOMPARE(editor.screenplayBlocks().first().type(), SceneHeading);
    QCOMPARE(editor.screenplayBlocks().first().blockId(), 1);
    QCOMPARE(editor.nextBlockId(), 2);
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), 0);
    QVERIFY(editor.isSpellCheckEnabled());
    QVERIFY(!editor.isTagMode());
    QVERIFY(!editor.hasUnsavedChanges());
    QCOMPARE(editor.layoutItems().size(), 1);
    QCOMPARE(editor.pageCount(), 1);
}

// The number selects one of three removal calls, which must all leave the editor in the same
// state.
void TestScreenplayEditor::removingTheOnlyBlockLeavesAHeading_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("by id") << 0;
    QTest::newRow("by ids") << 1;
    QTest::newRow("block selection") << 2;
}

// A removal that would empty the script puts a fresh, empty scene heading in its place, so there
// is still a block for the caret.
void TestScreenplayEditor::removingTheOnlyBlockLeavesAHeading()
{
    QFETCH(int, how);
    ScreenplayEditor editor;
    load(editor, ScriptFixture().actionText(QStringLiteral("Only")));
    // Both ids are read before the removal, since afterwards the old block is gone and the counter
    // has moved on.
    const int id = editor.screenplayBlocks().first().blockId();
    const int next = editor.nextBlockId();
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    if (how == 0)
        QVERIFY(editor.removeBlockById(id, true));
    else if (how == 1)
        editor.removeBlocksByIds({id}, true);
    else {
        editor.setSelectedBlockIds({id});
        editor.deleteSelectedBlocks(true);
    }
    QCOMPARE(editor.screenplayBlocks().size(), 1);
    QCOMPARE(editor.screenplayBlocks().first().type(), SceneHeading);
    // The replacement takes the next unused id rather than the removed one, so an id held
    // elsewhere cannot come to mean a different block.
    QCOMPARE(editor.screenplayBlocks().first().blockId(), next);
    QVERIFY(editor.screenplayBlocks().first().text().isEmpty());
    QCOMPARE(editor.nextBlockId(), next + 1);
    // Removing the block and inserting its replacement count as one change to listeners.
    QCOMPARE(changed.count(), 1);
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.selectedBlockIds().isEmpty());
    // An unknown id is reported by returning false, even though the script is not empty.
    QVERIFY(!editor.removeBlockById(12345, true));
}

void TestScreenplayEditor::removalsClampCaretAndClearSelections()
{
    ScreenplayEditor editor;
    load(editor, ScriptFixture().heading().action(1).cue("ANNA").dialogue(1));
    // The caret sits in the dialogue, the last of four blocks, which is about to be removed
    // together with its cue.
    editor.setCursorPosition(3, 4);
    editor.removeBlocksByIds({3, 4}, false);
    QCOMPARE(editor.screenplayBlocks().size(), 2);
    // Block index 3 no longer exists, so the caret falls back to the last block, index 1, and to
    // the end of its text rather than keeping offset 4.
    QCOMPARE(editor.cursorBlock(), 1);
    QCOMPARE(editor.cursorPos(), editor.screenplayBlocks().at(1).text().size());
    QVERIFY(!editor.normalizedSelection().valid);
}

// Block types travel through the table as int and are cast back in the test.
void TestScreenplayEditor::normalizeJoinsWithoutLoss_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("dialogue") << int(Dialogue);
    QTest::newRow("parenthetical") << int(Parenthetical);
}

// Adjacent blocks of the same type are merged with a space between them: the cue stays and the
// three blocks after it become one, leaving two.
void TestScreenplayEditor::normalizeJoinsWithoutLoss()
{
    QFETCH(int, type);
    const auto t = static_cast<ScreenplayBlockType>(type);
    ScreenplayEditor editor;
    ScriptFixture script;
    script.cue("ANNA").block(t, QStringLiteral("Hello")).block(t, QStringLiteral("there")).block(t, QStringLiteral("you"));
    QList<ScreenplayBlock> blocks = script.blocks();
    TextFormatRange bold;
    bold.start = 0;
    bold.length = 5;
    bold.bold = true;
    // Index 2 is "there", after the cue and "Hello"; the run covers its five letters.
    blocks[2].formatRanges().append(bold);
    editor.setScreenplayBlocks(blocks);
    editor.normalizeDocument();
    QCOMPARE(editor.screenplayBlocks().size(), 2);
    QCOMPARE(editor.screenplayBlocks().at(1).text(), QStringLiteral("Hello there you"));
    // The run of "there" moved with its word.
    QCOMPARE(editor.screenplayBlocks().at(1).formatRanges().size(), 1);
    // The run started at 0 in its own block. "Hello" adds 5 and the joining space 1, so it now
    // starts at 6.
    QCOMPARE(editor.screenplayBlocks().at(1).formatRanges().first().start, 6);
}

void TestScreenplayEditor::renameOnlyExactCues()
{
    ScreenplayEditor editor;
    // Only the first cue may change. The others differ by an extension, by letter case or by block
    // type, which shows that the match is on the whole text, case-sensitive and limited to cues.
    load(editor, ScriptFixture().cue("ANNA").dialogue(1).cue("ANNA (V.O.)").dialogue(1).cue("Anna")
                     .actionText("ANNA"));
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    editor.renameCharacter(QStringLiteral("ANNA"), QStringLiteral("HANNAH"));
    const QStringList t = texts(editor);
    QCOMPARE(t.at(0), QStringLiteral("Character:HANNAH"));
    QCOMPARE(t.at(2), QStringLiteral("Character:ANNA (V.O.)"));
    QCOMPARE(t.at(4), QStringLiteral("Character:Anna"));
    QCOMPARE(t.at(5), QStringLiteral("Action:ANNA"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(repaint.count(), 1);
    QVERIFY(editor.hasUnsavedChanges());
}

// Setting tag mode or spell checking to its current value requests no repaint, so two equal calls
// give one signal. setHighlightingAlt does not filter repeats: its two calls raise the count from
// 2 to 4.
void TestScreenplayEditor::flagSignals()
{
    ScreenplayEditor editor;
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    editor.setTagMode(true);
    editor.setTagMode(true);
    QCOMPARE(repaint.count(), 1);
    editor.setSpellCheckEnabled(false);
    editor.setSpellCheckEnabled(false);
    QCOMPARE(repaint.count(), 2);
    editor.setHighlightingAlt(true);
    editor.setHighlightingAlt(true);
    QCOMPARE(repaint.count(), 4);

    QSignalSpy context(&editor, &ScreenplayEditor::shortcutContextChanged);
    load(editor, ScriptFixture().cue("ANNA"));
    editor.updateShortcutContext();
    // Reading the last emission keeps the check independent of signals already sent while the
    // script was being loaded.
    QCOMPARE(context.last().at(0).value<ScreenplayBlockType>(), Character);
    QCOMPARE(context.last().at(1).toBool(), true);
}

void TestScreenplayEditor::clearProjectResetsEverything()
{
    ScreenplayEditor editor;
    AltRail altRail;
    BeatRail beatRail;
    QList<BeatData> beats{BeatData()};
    // The rail works on the caller's list through this pointer, which is why the local list itself
    // is expected to be empty after the clear.
    beatRail.setBeats(&beats);
    beatRail.actMarkers().append(ActMarker());
    editor.setAltRail(&altRail);
    editor.setBeatRail(&beatRail);
    load(editor, ScriptFixture().heading().dual("A", 1, "B", 1));
    altRail.addMarker(1, QStringLiteral("alt"), {2});
    editor.setPageNote(0, QStringLiteral("note"), ScreenplayEditor::Blue);
    editor.pushUndoState();

    // The spies are attached after the setup, so the zero counts below concern clearProject alone.
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    editor.clearProject();
    // Unlike removing the last block, clearing the project leaves no replacement heading: the
    // block list is really empty.
    QVERIFY(editor.screenplayBlocks().isEmpty());
    QVERIFY(editor.pageNotes().isEmpty());
    QVERIFY(editor.dualDialogues().isEmpty());
    QVERIFY(altRail.getMarkers().isEmpty());
    QVERIFY(beats.isEmpty());
    QVERIFY(beatRail.actMarkers().isEmpty());
    // Clearing is silent, so a caller that needs listeners told or the view redrawn has to see to
    // it.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(repaint.count(), 0);
    // The id counter never goes back.
    QVERIFY(editor.nextBlockId() > 6);
}

void TestScreenplayEditor::pageCountAndHeights()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(ScriptFixture().action(53).action(53).blocks());
    QCOMPARE(editor.pageCount(), 2);
    const double printable = editor.screenplayLayout().printableHeight();
    // Two pages of text give a height above one printable page and at most two.
    QVERIFY(editor.documentHeight() > printable);
    QVERIFY(editor.documentHeight() <= 2 * printable);
    // blockBottom takes a block id, not an index: 2 is the second and last block, whose bottom is
    // also the document's. An id that is not found gives -1.
    QCOMPARE(editor.blockBottom(2), editor.documentHeight());
    QCOMPARE(editor.blockBottom(77), -1.0);
}

void TestScreenplayEditor::cursorYInSecondPieceOfSplit()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(ScriptFixture().action(48).action(6).blocks());
    const QList<ScreenplayEditor::LayoutItem> &items = editor.layoutItems();
    // Two blocks give three items because the second block is split across the page break; its
    // continuation is the third item.
    QCOMPARE(items.size(), 3);
    const ScreenplayEditor::LayoutItem &second = items.at(2);
    QCOMPARE(second.startLine, 4);
    // Caret on line 5 of the block (index 5): one line below the piece's top.
    const ScreenplayBlock &block = editor.screenplayBlocks().at(1);
    // Three characters before the end of the text lies within its last line.
    const int line5 = int(block.text().size()) - 3;
    editor.setCursorPosition(1, line5);
    QCOMPARE(editor.cursorDocumentY(), second.y + 16.0);
    const QRectF rect = editor.currentBlockDocumentRect();
    QCOMPARE(rect.x(), 1.5 * editor.screenplayLayout().dpiX());
    // The block's rectangle starts at its first piece, although the caret is in the second.
    QCOMPARE(rect.y(), items.at(1).y);
}

// pageCount is asked straight after the removal, with no rebuild call in between, so the query
// itself must not answer from an outdated layout.
void TestScreenplayEditor::queriesUseCurrentBlocks()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(ScriptFixture().action(53).action(53).action(53).blocks());
    QCOMPARE(editor.pageCount(), 3);
    editor.removeBlocksByIds({3}, false);
    QCOMPARE(editor.pageCount(), 2);
}

void TestScreenplayEditor::incrementalLayoutFollowsEdits()
{
    ScreenplayEditor editor;
    ScriptFixture script;
    // Each round adds four blocks, 80 in all. Index 41 is the second block of the eleventh round
    // (41 = 10 * 4 + 1), an action in the middle of the script.
    for (int i = 0; i < 20; ++i)
        script.heading().action(6).cue("ANNA").dialogue(4);
    editor.setScreenplayBlocks(script.blocks());
    editor.setCursorPosition(41, 0);
    editor.rebuildEntireLayout();
    // An edit through the public road: change the block, re-lay out from it.
    QList<ScreenplayBlock> blocks = editor.screenplayBlocks();
    QCOMPARE(blocks.at(41).type(), Action);
    // Held by value, so the rebuilds below cannot alter what they are compared with.
    const QList<ScreenplayEditor::LayoutItem> before = editor.layoutItems();
    editor.rebuildLayoutFromBlock(41);
    QCOMPARE(editor.layoutItems().size(), before.size());
    // Indexes outside the script are tolerated and leave the number of items as it was.
    editor.rebuildLayoutFromBlock(-1);
    editor.rebuildLayoutFromBlock(9999);
    QCOMPARE(editor.layoutItems().size(), before.size());
}

void TestScreenplayEditor::pageNotes_data()
{
    QTest::addColumn<QStringList>("steps"); // set:page:text:color, del:page, move:from:to
    QTest::addColumn<QStringList>("expected"); // page:text:color in list order
    // A page holds one note: setting it again replaces both text and colour.
    QTest::newRow("set twice") << QStringList{"set:2:first:0", "set:2:second:3"} << QStringList{"2:second:3"};
    QTest::newRow("delete missing") << QStringList{"set:1:a:0", "del:4"} << QStringList{"1:a:0"};
    // When the target page already has a note, the moved text is added below a separator and the
    // target keeps its own colour, here 1 rather than 4.
    QTest::newRow("move merges") << QStringList{"set:3:old:1", "set:0:moved:4", "move:0:3"}
                                 << QStringList{"3:old\n\n----------\n\nmoved:1"};
    // An empty note adds neither text nor separator, yet still disappears from its old page.
    QTest::newRow("move empty onto note") << QStringList{"set:3:old:1", "set:0::4", "move:0:3"}
                                          << QStringList{"3:old:1"};
    // With no note on the target page, the moved note keeps its text and colour and only its page
    // changes.
    QTest::newRow("move to free page") << QStringList{"set:5:x:2", "set:0:y:6", "move:0:9"}
                                       << QStringList{"5:x:2", "9:y:6"};
    // Moving a note to its own page must leave it alone rather than merge it with itself.
    QTest::newRow("move onto itself") << QStringList{"set:1:x:2", "move:1:1"} << QStringList{"1:x:2"};
}

void TestScreenplayEditor::pageNotes()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    ScreenplayEditor editor;
    for (const QString &step : steps) {
        // Empty parts are kept by default, so "set:0::4" still has four fields, with an empty text
        // in the third. For the same reason a note text in the table must not contain a colon.
        const QStringList f = step.split(QLatin1Char(':'));
        if (f[0] == "set")
            editor.setPageNote(f[1].toInt(), f[2], ScreenplayEditor::PageNoteColor(f[3].toInt()));
        else if (f[0] == "del")
            editor.deletePageNote(f[1].toInt());
        else
            editor.movePageNote(f[1].toInt(), f[2].toInt());
    }
    QStringList actual;
    for (const ScreenplayEditor::PageNote &note : editor.pageNotes())
        actual.append(QStringLiteral("%1:%2:%3").arg(note.pageIndex).arg(note.text).arg(int(note.color)));
    // Comparing whole lists also checks the order of the notes and that none is left over.
    QCOMPARE(actual, expected);
}

void TestScreenplayEditor::pageNoteSignals()
{
    ScreenplayEditor editor;
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    // Deleting a note that does not exist neither signals a change nor marks the project as
    // unsaved.
    editor.deletePageNote(3);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!editor.hasUnsavedChanges());
    editor.setPageNote(3, QStringLiteral("x"), ScreenplayEditor::Green);
    QCOMPARE(changed.count(), 1);
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.pageNoteForPage(3));
    QVERIFY(!editor.pageNoteForPage(2));
    QCOMPARE(ScreenplayEditor::pageNoteColorValue(9), QColor(0xF4, 0xD3, 0x5E));
    QCOMPARE(ScreenplayEditor::pageNoteColorValue(7), QColor(0x20, 0x20, 0x20));
}

void TestScreenplayEditor::paintingDrawsOnlyItsPage()
{
    ScreenplayEditor editor;
    // Spelling marks are switched off so that the count depends on the text alone.
    editor.setSpellCheckEnabled(false);
    editor.setScreenplayBlocks(ScriptFixture().action(53).action(10).blocks());
    editor.setCursorPosition(0, 0);
    QVERIFY(inkOnPage(editor, 0, false) > 1000);
    const int second = inkOnPage(editor, 1, false);
    QVERIFY(second > 100);
    // The second page has 10 lines against 53 on the first, about a fifth, so a third is a
    // generous limit; text drawn on the wrong page would break it.
    QVERIFY(second < inkOnPage(editor, 0, false) / 3);
    // A page index past the end of the script paints nothing.
    QCOMPARE(inkOnPage(editor, 2, false), 0);
}

// The same editor is painted twice with only the interactive flag changed, so the difference in
// ink comes from that flag.
void TestScreenplayEditor::caretOnlyWhenInteractive()
{
    ScreenplayEditor editor;
    // The new editor's empty heading: only the caret could put ink there.
    QCOMPARE(inkOnPage(editor, 0, false), 0);
    QVERIFY(inkOnPage(editor, 0, true) > 0);
}

void TestScreenplayEditor::automaticContdSuffix()
{
    ScreenplayEditor editor;
    editor.setSpellCheckEnabled(false);
    editor.setScreenplayBlocks(ScriptFixture().cue("ANNA").dialogue(1).actionText("x").cue("ANNA").blocks());
    editor.setCursorPosition(2, 0);
    const int withContd = inkOnPage(editor, 0, false);
    // The argument is a block index: 3 is ANNA's second cue, which follows her first with only an
    // action line after her speech.
    QVERIFY(editor.shouldRenderContd(3));
    // The suffix is drawn, the text is not changed.
    QCOMPARE(editor.screenplayBlocks().at(3).text(), QStringLiteral("ANNA"));
    editor.setScreenplayBlocks(ScriptFixture().cue("ANNA").dialogue(1).actionText("x").cue("BOB").blocks());
    // The two names differ in ink as well, so the margin of 100 pixels asks for more than a small
    // difference between a few letters.
    QVERIFY(withContd > inkOnPage(editor, 0, false) + 100);
    // Written out already: no second suffix.
    editor.setScreenplayBlocks(ScriptFixture().cue("ANNA").dialogue(1).actionText("x").cue("ANNA (CONT'D)").blocks());
    const int written = inkOnPage(editor, 0, false);
    // The typed and the drawn suffix need not match pixel for pixel, hence the tolerance; a second
    // suffix on top would go beyond it.
    QVERIFY(qAbs(written - withContd) < 40);
}

void TestScreenplayEditor::spellingMarks()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(ScriptFixture().actionText("qqzx").blocks());
    editor.setCursorPosition(0, 0);
    // The word holding the caret is never marked; move the caret away first.
    QImage marked;
    // The empty second block gives the caret a place outside the misspelt word.
    editor.setScreenplayBlocks(ScriptFixture().actionText("qqzx").actionText("").blocks());
    editor.setCursorPosition(1, 0);
    inkOnPage(editor, 0, false, &marked);
    bool red = false;
    // A pixel counts as red when its red channel is high and its green low, which rules out white
    // paper and black letters. The scan stops at the first hit.
    for (int y = 0; y < marked.height() && !red; ++y)
        for (int x = 0; x < marked.width() && !red; ++x)
            red = qRed(marked.pixel(x, y)) > 200 && qGreen(marked.pixel(x, y)) < 80;
    QVERIFY(red);
    editor.setSpellCheckEnabled(false);
    inkOnPage(editor, 0, false, &marked);
    // The flag still holds the earlier hit; without the reset the loops would not run and the
    // final check would fail.
    red = false;
    for (int y = 0; y < marked.height() && !red; ++y)
        for (int x = 0; x < marked.width() && !red; ++x)
            red = qRed(marked.pixel(x, y)) > 200 && qGreen(marked.pixel(x, y)) < 80;
    QVERIFY(!red);
}

namespace {

// Ink in a column band of the painted page (x in inches).
int inkBetween(const QImage &image, double fromInch, double toInch, double dpi)
{
    // Inches become pixel columns by multiplying with the dpi and truncating; the right edge is
    // exclusive and also limited to the image, since reading a pixel outside it is invalid.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(fromInch * dpi); x < int(toInch * dpi) && x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// Uses the same colour threshold as colouredColumns, but answers only whether there is such a
// pixel and stops at the first.
bool hasColouredPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - c.green()) > 60 || qAbs(c.green() - c.blue()) > 60)
                return true;
        }
    return false;
}

} // namespace

// An editor with no document may be modified; once one is attached, its script lock decides.
void TestScreenplayEditor::lockDecidesModification()
{
    ScreenplayEditor editor;
    QVERIFY(editor.canModifyScreenplay());
    ScreenplayDocument document;
    editor.setDocument(&document);
    QVERIFY(editor.canModifyScreenplay());
    document.setScriptLocked(true);
    QVERIFY(!editor.canModifyScreenplay());
}

void TestScreenplayEditor::sceneNumbersOnlyWhenLocked()
{
    ScreenplayEditor editor;
    ScreenplayDocument document;
    editor.setDocument(&document);
    editor.setSpellCheckEnabled(false);
    editor.setScreenplayBlocks(ScriptFixture().heading().action(2).blocks());
    editor.setCursorPosition(1, 0);
    // The number is stored while the script is still unlocked, so the blank margin checked first
    // comes from the missing lock and not from missing data.
    QVERIFY(document.productionData()->addProductionSceneWithSuffix(1, 12, QStringLiteral("A")));
    const double dpi = editor.screenplayLayout().dpiX();
    QImage page;
    inkOnPage(editor, 0, false, &page);
    // Text begins at 1.5 inches, so a band ending at 1.45 covers the left margin without touching
    // any letters.
    QCOMPARE(inkBetween(page, 0.5, 1.45, dpi), 0);
    document.setScriptLocked(true);
    inkOnPage(editor, 0, false, &page);
    // Only the lock has changed since the first painting; the number now stands in both margins.
    QVERIFY(inkBetween(page, 0.5, 1.45, dpi) > 20);
    QVERIFY(inkBetween(page, 7.5, 8.4, dpi) > 20);
}

// A box needs both tag mode and a department that exists; each of the last two rows takes one of
// them away.
void TestScreenplayEditor::tagBoxesInTagMode_data()
{
    QTest::addColumn<bool>("tagMode");
    QTest::addColumn<bool>("knownDepartment");
    QTest::addColumn<bool>("boxed");
    QTest::newRow("tag mode, department") << true << true << true;
    QTest::newRow("tag mode, no such department") << true << false << false;
    QTest::newRow("tag mode off") << false << true << false;
}

void TestScreenplayEditor::tagBoxesInTagMode()
{
    QFETCH(bool, tagMode);
    QFETCH(bool, knownDepartment);
    QFETCH(bool, boxed);
    ScreenplayEditor editor;
    ScreenplayDocument document;
    editor.setDocument(&document);
    editor.setSpellCheckEnabled(false);
    editor.setScreenplayBlocks(ScriptFixture().heading().actionText("The red door opens.").blocks());
    ProductionData &production = *document.productionData();
    // A strong red is set so that the box passes the colour threshold whatever the department's
    // default colour is.
    QVERIFY(production.setDepartmentColor(production.departments().first().id, QColor(220, 30, 30)));
    ProductionData::ProductionTag tag;
    tag.sceneBlockId = 1;
    tag.text = QStringLiteral("red door");
    // The id 9999 stands for a department that does not exist, which leaves the tag without a
    // colour to draw.
    tag.departmentIds = {knownDepartment ? production.departments().first().id : 9999};
    // The tag names only its scene and text and records no places, so its box depends on the words
    // being found in the scene's action.
    production.addTag(tag);
    editor.setTagMode(tagMode);
    QImage page;
    inkOnPage(editor, 0, false, &page);
    QCOMPARE(hasColouredPixel(page), boxed);
}

// On a locked script a tag's boxes stand at its recorded places only, and
// two tags recorded at one place share one box there.
void TestScreenplayEditor::recordedPlacesAreBoxedWhereTheyStand()
{
    ScreenplayEditor editor;
    ScreenplayDocument document;
    editor.setDocument(&document);
    editor.setSpellCheckEnabled(false);
    const QString text = QStringLiteral("The red door opens. Then the red door shuts.");
    editor.setScreenplayBlocks(ScriptFixture().heading().actionText(text).blocks());
    const int headingId = editor.screenplayBlocks().at(0).blockId();
    const int actionId = editor.screenplayBlocks().at(1).blockId();
    document.setScriptLocked(true);
    ProductionData &production = *document.productionData();
    const int props = production.departments().at(0).id;
    const int wardrobe = production.departments().at(1).id;
    QVERIFY(production.setDepartmentColor(props, QColor(220, 30, 30)));
    QVERIFY(production.setDepartmentColor(wardrobe, QColor(30, 30, 220)));
    editor.setTagMode(true);
    // Repaints with exactly the given tags: those of the previous call are removed first, and the
    // list is read anew on each pass because every removal changes it.
    auto paintWith = [&](const QList<QPair<int, int>> &tags) { // department, start
        while (!production.tags().isEmpty())
            production.removeTag(production.tags().first().id);
        for (const auto &[department, start] : tags) {
            ProductionData::ProductionTag tag;
            tag.sceneBlockId = headingId;
            tag.text = QStringLiteral("red door");
            tag.departmentIds = {department};
            // A recorded place names the block, its scene, the start offset and the length, 8 for
            // "red door".
            tag.occurrences = {{actionId, headingId, start, 8}};
            production.addTag(tag);
        }
        QImage page;
        inkOnPage(editor, 0, false, &page);
        return colouredColumns(page);
    };
    // The phrase occurs at offsets 4 and 29. Telling the boxes apart by column works because both
    // stand on the same painted line.
    const int second = int(text.lastIndexOf(QStringLiteral("red door")));
    const QPair<int, int> atFirst = paintWith({{props, 4}});
    const QPair<int, int> atSecond = paintWith({{props, second}});
    // With no box the range is {-1, -1}, and the comparison below would then pass although nothing
    // was drawn.
    QVERIFY(atFirst.first >= 0 && atSecond.first >= 0);
    QVERIFY2(atFirst.second < atSecond.first, "each box stands at its own place only");
    // A second box beside the first would widen the coloured range, so equal ranges show that both
    // tags share one place.
    QCOMPARE(paintWith({{props, second}, {wardrobe, second}}), atSecond);
}

void TestScreenplayEditor::clearProjectResetsTheDocument()
{
    ScreenplayEditor editor;
    ScreenplayDocument document;
    editor.setDocument(&document);
    document.addCharacter(QStringLiteral("ANNA"));
    document.addSceneLocation(QStringLiteral("HOUSE"));
    document.setScriptLocked(true);
    document.titlePage()->setTitle(QStringLiteral("My Film"));
    // The revision has to be created successfully, or finding no revisions after the clear would
    // prove nothing.
    QVERIFY(document.createRevision(1, {ScreenplayBlock(5, Action, QStringLiteral("x"))}, 0));
    // The script is locked at this point; the lock does not hold back the clear and is itself
    // released by it.
    editor.clearProject();
    QVERIFY(document.characters().isEmpty());
    QVERIFY(document.sceneLocations().isEmpty());
    QVERIFY(!document.isScriptLocked());
    QVERIFY(document.revisions().isEmpty());
    QVERIFY(document.titlePage()->title().isEmpty());
    // Prepared for a load: the defaults come back with finishProductionLoad.
    QVERIFY(document.productionData()->departments().isEmpty());
}

QUILLANE_TEST_MAIN(TestScreenplayEditor)
#include "tst_screenplayeditor.moc"
