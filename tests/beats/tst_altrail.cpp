/*
 * Checks passages of a script that can be taken out and put back, called ALTs, and the markers
 * that carry them on the rail beside the page. The first cases use a bare editor and rail to
 * compare painting, hit tests and stored text with worked-out positions. The rest go through
 * AltFixture, which holds a page view, a document and a project file, and act as a writer does:
 * select blocks, choose in a marker's popup, click a block to place a passage. Menus and boxes are
 * modal, so the answer is arranged before the click that opens them. Block lists and markers are
 * copied as snapshots to compare the state before and after undo, redo, saving and reopening.
 */
#include "support/testmain.h"

#include "beats/altrail.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/screenplaydocument.h"
#include "view/modalanswers.h"
#include "view/viewfixture.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Blocks = QList<ScreenplayBlock>;

// A script of a heading, five action paragraphs and a dual dialogue, saved
// to a file of its own so that the rail's saves need no file dialog.
struct AltFixture
{
    // The document is attached before the project is saved, and the save gives the editor its file
    // path. A failed check here ends the constructor early and marks the running case as failed.
    AltFixture()
    {
        ScriptFixture script;
        // The cases count on these indices: 0 is the heading, 1 to 5 are the action paragraphs and
        // 6 is the dual dialogue.
        script.heading().action(2).action(3).action(1).action(2).action(1).dual("ANN", 1, "BOB", 1);
        view.load(script);
        view.editor()->setDocument(&document);
        QVERIFY(dir.isValid());
        path = dir.filePath(QStringLiteral("alts.qlne"));
        QVERIFY(view.editor()->saveProjectAs(path));
    }

    ScreenplayEditor *editor() const { return view.editor(); }
    AltRail &rail() const { return view.view->altRail(); }
    const Blocks &blocks() const { return editor()->screenplayBlocks(); }
    // Turns a present index into the block's id. Indices shift when blocks are hidden or placed
    // while ids do not, so cases that need a block later take its id first.
    int id(int index) const { return blocks().at(index).blockId(); }
    // Looks the ALT up anew at each call and so shows the rail's present state; by default it is
    // the first ALT of the first marker.
    const AltRail::Alt &alt(int marker = 0, int index = 0) const
    {
        return rail().getMarkers().at(marker).alts.at(index);
    }

    // "Create ALT" from the block-selection menu, named in its prompt.
    void createAlt(const QList<int> &ids, const QString &name)
    {
        // The selection must stand before the menu opens, as the entry works on the selected
        // blocks. Both answers, the menu choice and the name for the prompt, are arranged before
        // the last call, which opens the menu.
        editor()->setSelectedBlockIds(ids);
        ModalAnswer::chooseInMenu(QStringLiteral("Create ALT"));
        ModalAnswer::answerBox(QStringLiteral("OK"), nullptr, name);
        editor()->showSemanticSelectionMenu();
    }

    // The viewport point inside a marker, scrolled into view.
    QPoint markerPoint(int markerIndex)
    {
        // Two ways of counting y meet here. Document y stacks the printable heights alone, while
        // the view also shows margins and the gaps between pages. With a paper height of 1056, a
        // gap of 20 and a top margin of 96, a marker on page index 1 at pageY 100 is hit at 1076 +
        // 96 + 100 + 8 = 1280, times the zoom, less the scroll position.
        const AltRail::AltMarker &marker = rail().getMarkers().at(markerIndex);
        const double eh = view.band().height();
        // Scrolled first, because the scroll position read below has to be the one in force when
        // the click comes.
        view.view->scrollToDocumentYCentered(marker.pageIndex * eh + marker.pageY);
        const double zoom = view.view->zoom();
        const double stride = view.pageHeight() + view.gap();
        const double y = (marker.pageIndex * stride + view.band().y() + marker.pageY + 8.0) * zoom
            - view.scrollBar->value();
        const double railRight = view.view->rulerPageLeft(); // the rail ends at the page
        // Ten pixels left of the page edge is the middle of the 20 pixel wide rail.
        return QPoint(int(railRight - 10.0), int(y));
    }

    // Opens a marker's popup with a click and chooses `entry` in it.
    void choose(int markerIndex, const QString &entry, ModalAnswer::Seen *seen = nullptr)
    {
        // Taken before the menu choice is arranged, since finding the point also scrolls the view
        // to the marker.
        const QPoint at = markerPoint(markerIndex);
        ModalAnswer::chooseInMenu(entry, seen);
        QTest::mouseClick(view.view, Qt::LeftButton, {}, at);
    }

    // A click on a block, answering the placement menu with `entry`.
    void place(int blockIndex, const QString &entry)
    {
        // This works only while an ALT or a cut or copied block waits to be placed; otherwise a
        // click opens no placement menu and the arranged choice stays unused.
        ModalAnswer::chooseInMenu(entry);
        QVERIFY2(view.clickIntoBlock(blockIndex), "the block is not laid out");
    }

    // Types at the very start of the block, so the text ends up in front of what is there.
    void typeInto(int blockIndex, const QString &text)
    {
        editor()->setCursorPosition(blockIndex, 0);
        QTest::keyClicks(view.view, text);
    }

    ViewFixture view;
    ScreenplayDocument document;
    // The folder and its file are removed with the fixture, so another fixture can open the path
    // only while this one is alive.
    QTemporaryDir dir;
    QString path;
};

// Holds copies, not references, so later changes to the script or the rail leave a snapshot as it
// was.
struct Snapshot
{
    Blocks blocks;
    QList<AltRail::AltMarker> markers;
};

Snapshot snapshot(const AltFixture &f)
{
    return {f.blocks(), f.rail().getMarkers()};
}

// Both halves must agree: block lists equal in content and order, and markers equal by the rail's
// own comparison.
bool sameState(const Snapshot &a, const Snapshot &b)
{
    return a.blocks == b.blocks && AltRail::sameMarkers(a.markers, b.markers);
}

QList<int> idsOf(const Blocks &blocks)
{
    QList<int> ids;
    for (const ScreenplayBlock &block : blocks)
        ids.append(block.blockId());
    return ids;
}

// The bounding box of the pixels that differ from the rail's own colour
// inside the rail column.
QRect markerPixels(const QImage &image, const QRect &column, const QColor &rail)
{
    // Starts as a null rectangle. The first differing pixel replaces it and later ones widen it,
    // so a null result means that no marker was painted.
    QRect box;
    for (int y = column.top(); y <= column.bottom(); ++y) {
        // Looks four pixels past the column, because the marker picture reaches a little over the
        // page edge. White is left out as the colour of the page and the background.
        for (int x = column.left(); x <= column.right() + 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != rail && c != Qt::white)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which QtTest then runs once
// per row.
class TestAltRail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markerImageIsOurs();
    void paintKeepsScreenSize_data();
    void paintKeepsScreenSize();
    void markersAnswerWherePainted();
    void storedTextShowsDualDialogue();

    void createHideTypeInsertUndoRedo();
    void undoKeepsAStepThatChangedOnlyAlts();
    void undoRestoresAltsWithoutALiveAnchor_data();
    void undoRestoresAltsWithoutALiveAnchor();
    void popupEntries_data();
    void popupEntries();
    void nameTogglesHighlight();
    void hideKeepsStoredBlocksWhenBlocksAreGone();
    void insertCancelled_data();
    void insertCancelled();
    void insertRefusedWhileACutWaits();
    void placementReanchorsTheMarker();
    void deleteAlt_data();
    void deleteAlt();
    void deleteWithoutAFileLeavesTheProjectModified();
    void viewWindowOfHiddenAlt();
    void hiddenRailTakesNoClick();
    void saveAndReopenKeepsAlts();
    void screenshotOfTwoMarkers();
};

// ---- painting and hit tests ------------------------------------------------

void TestAltRail::markerImageIsOurs()
{
    // The source picture is far larger than the 20 by 20 pixels the rail shows it at.
    const QPixmap marker(QStringLiteral(":/images/alt_marker.png"));
    QCOMPARE(marker.size(), QSize(512, 512));
    AltRail rail;
    QCOMPARE(rail.scaledMarkerPixmap().size(), QSize(20, 20));
}

// One row above and one below 100 % show that the marker does not grow or shrink with the page.
void TestAltRail::paintKeepsScreenSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("dark");
    QTest::newRow("100 %") << 1.0 << false;
    QTest::newRow("200 %") << 2.0 << false;
    QTest::newRow("80 %, dark") << 0.8 << true;
}

// Paints a page with its rail into an image and measures the marker in screen pixels: about 20
// each way at whatever zoom, while its place on the page does follow the zoom.
void TestAltRail::paintKeepsScreenSize()
{
    QFETCH(double, zoom);
    QFETCH(bool, dark);
    ScreenplayEditor editor;
    AltRail rail;
    rail.setScreenplayEditor(&editor);
    editor.setAltRail(&rail);
    editor.setScreenplayBlocks(ScriptFixture().heading().action(2).action(2).blocks());
    rail.addMarker(editor.screenplayBlocks().at(1).blockId(), QStringLiteral("Take"), {3});
    // The marker's page and y are read only after the layout has been refreshed with the marker in
    // place.
    editor.refreshLayout();
    const AltRail::AltMarker marker = rail.getMarkers().first();
    QCOMPARE(marker.pageIndex, 0);
    // The marker hangs 18 units below the bottom of its anchor block.
    QCOMPARE(marker.pageY, editor.blockBottom(editor.screenplayBlocks().at(1).blockId()) + 18.0);

    // A page at the painter's origin, its rail to the left, as the page view
    // draws them; the image is in screen pixels.
    const double pageWidth = 8.5 * editor.screenplayLayout().dpiX();
    // The page is 8.5 by 11 inches; at 96 dots per inch that would be 816 by 1056 units.
    const double pageHeight = 11.0 * editor.screenplayLayout().dpiY();
    const double left = 40.0;
    QImage image(int(left + 60), int(pageHeight * zoom) + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(left, 0.0);
    painter.scale(zoom, zoom);
    // Divided by the zoom because the painter multiplies it back: at 200 % the rail is 10 units
    // wide and becomes 20 pixels on the image.
    const QRectF railRect(-20.0 / zoom, 0.0, 20.0 / zoom, pageHeight);
    rail.paint(painter, railRect, QRectF(0.0, 0.0, pageWidth, pageHeight), 0, zoom, dark);
    painter.end();

    const QColor railColour = dark ? QColor(72, 72, 72) : QColor(238, 238, 238);
    // The page edge is at x 40, so the rail covers 20 to 39. Pixel 30 is inside it and pixel 19 is
    // the first one outside.
    QCOMPARE(image.pixelColor(int(left) - 10, 5), railColour);
    QCOMPARE(image.pixelColor(int(left) - 21, 5), QColor(Qt::white));
    const QRect box = markerPixels(image, QRect(int(left) - 20, 0, 20, image.height() - 1), railColour);
    // A range rather than exactly 20, as the picture is smoothed and its outer pixels need not
    // differ from the rail.
    QVERIFY2(box.width() >= 18 && box.width() <= 21, qPrintable(QString::number(box.width())));
    QVERIFY2(box.height() >= 18 && box.height() <= 21, qPrintable(QString::number(box.height())));
    // The marker starts 18 pixels left of the page edge, at x 22. Being 20 wide it ends at 41, two
    // pixels over the edge.
    QVERIFY(qAbs(box.left() - (left - 18.0)) <= 1.0);
    // pageY counts from the top of the text area, so the area's own offset on the page is added
    // before scaling.
    const double top = (editor.editorRect().top() + marker.pageY) * zoom;
    QVERIFY2(qAbs(box.top() - top) <= 2.0, qPrintable(QStringLiteral("%1 %2").arg(box.top()).arg(top)));

    // Another page shows the plain rail.
    QImage other(image.size(), QImage::Format_ARGB32);
    other.fill(Qt::white);
    QPainter second(&other);
    second.translate(left, 0.0);
    second.scale(zoom, zoom);
    rail.paint(second, railRect, QRectF(0.0, 0.0, pageWidth, pageHeight), 1, zoom, dark);
    second.end();
    // The same rail painted for page index 1 must show no marker, since the marker belongs to page
    // index 0.
    QVERIFY(markerPixels(other, QRect(int(left) - 20, 0, 20, other.height() - 1), railColour).isNull());
}

// The place where a marker answers must be the place where it is painted, also when its block runs
// over a page break, its anchor is gone, or it came from a file.
void TestAltRail::markersAnswerWherePainted()
{
    ScreenplayEditor editor;
    AltRail rail;
    rail.setScreenplayEditor(&editor);
    editor.setAltRail(&rail);
    // Enough action to split the fourth block over pages 1 and 2.
    ScriptFixture script;
    script.heading().action(20).action(20).action(30).action(2);
    editor.setScreenplayBlocks(script.blocks());
    // The 30 line block at index 3 begins on the first page and ends on the second.
    const int split = editor.screenplayBlocks().at(3).blockId();
    rail.addMarker(split, QStringLiteral("Split"), {editor.screenplayBlocks().at(4).blockId()});
    editor.refreshLayout();
    const double eh = editor.screenplayLayout().printableHeight();
    const AltRail::AltMarker placed = rail.getMarkers().first();
    QCOMPARE(placed.pageIndex, 1);
    // Below the block's last piece, where it is painted; not below its first.
    const double painted = placed.pageIndex * eh + placed.pageY;
    // A marker answers from its top down to 22 units below it, both ends included; 22.5 below and
    // 0.5 above are misses.
    QCOMPARE(rail.markerAtDocumentY(painted), 0);
    QCOMPARE(rail.markerAtDocumentY(painted + 22.0), 0);
    QCOMPARE(rail.markerAtDocumentY(painted + 22.5), -1);
    QCOMPARE(rail.markerAtDocumentY(painted - 0.5), -1);
    // The rail lies left of the page and so has negative x. A point at the same height but at x 5
    // is on the page and hits nothing.
    QCOMPARE(rail.markerAt(QPointF(-10.0, painted + 5.0)), 0);
    QCOMPARE(rail.markerAt(QPointF(5.0, painted + 5.0)), -1);

    // Its anchor deleted, the marker stays where it was last painted.
    QVERIFY(editor.removeBlockById(split, false));
    editor.refreshLayout();
    QCOMPARE(rail.getMarkers().first().pageIndex, placed.pageIndex);
    QCOMPARE(rail.markerAtDocumentY(painted + 1.0), 0);

    // A loaded marker whose anchor is not in the script answers at its
    // stored y, on the page that y falls on.
    AltRail loaded;
    loaded.setScreenplayEditor(&editor);
    // Id 4, inactive, with an anchor id that no block has, so the stored y is all there is to
    // place it by.
    loaded.addLoadedAlt(4, 999, false, eh + 100.0, QStringLiteral("Lost"));
    // The marker starts 100 units into page index 1, so 110 lies in its range. The same offset on
    // the first page, checked next, finds nothing.
    QCOMPARE(loaded.markerAtDocumentY(eh + 110.0), 0);
    QCOMPARE(loaded.markerAtDocumentY(110.0), -1);
    // New ids continue above the highest loaded one: after 4 comes 5.
    QCOMPARE(loaded.nextAltId(), 5);
}

void TestAltRail::storedTextShowsDualDialogue()
{
    AltRail::Alt alt;
    // Block 2 has its two columns in dualDialogues and block 5 has no entry there, which shows
    // that missing columns are written as empty LEFT and RIGHT parts.
    alt.blocks = {ScreenplayBlock(1, Action, QStringLiteral("She waits.")),
                  ScreenplayBlock(2, DualDialogue), ScreenplayBlock(5, DualDialogue)};
    alt.dualDialogues.insert(2, {{ScreenplayBlock(3, Character, QStringLiteral("ANN")),
                                  ScreenplayBlock(6, Dialogue, QStringLiteral("Go."))},
                                 {ScreenplayBlock(4, Character, QStringLiteral("BOB"))}});
    QCOMPARE(AltRail::storedText(alt),
             QStringLiteral("She waits.\nDual Dialogue\nLEFT\nANN\nGo.\n\nRIGHT\nBOB\n\nEnd Dual Dialogue\n\n"
                            "Dual Dialogue\nLEFT\n\nRIGHT\n\nEnd Dual Dialogue\n\n"));
}

// ---- the flows ---------------------------------------------------------------

void TestAltRail::createHideTypeInsertUndoRedo()
{
    AltFixture f;
    const Blocks original = f.blocks();
    const QList<int> passage = {f.id(2), f.id(3)};
    // One state is kept per step: the start, create, hide, type and insert, five in all. The undo
    // and redo loops walk through them by index.
    QList<Snapshot> states{snapshot(f)};

    f.createAlt(passage, QStringLiteral("Take & two"));
    QCOMPARE(f.rail().getMarkers().size(), 1);
    // The anchor is the block just before the passage, so the marker survives when the passage
    // itself is taken out.
    QCOMPARE(f.rail().getMarkers().first().anchorBlockId, f.id(1));
    QCOMPARE(f.alt().name, QStringLiteral("Take & two"));
    QCOMPARE(f.alt().blockIds, passage);
    QCOMPARE(f.blocks(), original);
    // Creating an ALT leaves no unsaved change although the rail has changed, because it saves the
    // project.
    QVERIFY(!f.editor()->hasUnsavedChanges());
    states.append(snapshot(f));

    f.choose(0, QStringLiteral("Hide ALT"));
    QVERIFY(!f.alt().active);
    // Hiding moves the two blocks out of the script and into the ALT, which keeps them whole.
    QCOMPARE(f.alt().blocks, original.mid(2, 2));
    Blocks hidden = original;
    hidden.remove(2, 2);
    QCOMPARE(f.blocks(), hidden);
    QVERIFY(!f.editor()->hasUnsavedChanges()); // hiding saves
    states.append(snapshot(f));

    // With indices 2 and 3 taken out, index 3 is now the paragraph that was at 5.
    f.typeInto(3, QStringLiteral("Hey "));
    QVERIFY(f.blocks().at(3).text().startsWith(QStringLiteral("Hey ")));
    states.append(snapshot(f));

    f.choose(0, QStringLiteral("Insert ALT"));
    QCOMPARE(f.rail().pendingInsertAltId(), f.alt().id);
    QCOMPARE(f.blocks(), states.last().blocks); // nothing moves before the placement
    f.place(3, QStringLiteral("Place Below This Block"));
    QCOMPARE(f.rail().pendingInsertAltId(), -1);
    QVERIFY(f.alt().active);
    QCOMPARE(f.alt().blockIds, passage);
    // The marker moves with the placement: its anchor is now the block that was clicked, and the
    // passage follows at 4 and 5.
    QCOMPARE(f.rail().getMarkers().first().anchorBlockId, f.id(3));
    QCOMPARE(f.blocks().mid(4, 2), original.mid(2, 2));
    QCOMPARE(f.blocks().size(), original.size());
    states.append(snapshot(f));

    // Back through every step, then forward again.
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        f.editor()->performUndo();
        QVERIFY2(sameState(snapshot(f), states.at(i)), qPrintable(QStringLiteral("undo to state %1").arg(i)));
    }
    for (int i = 1; i < states.size(); ++i) {
        f.editor()->performRedo();
        QVERIFY2(sameState(snapshot(f), states.at(i)), qPrintable(QStringLiteral("redo to state %1").arg(i)));
    }
}

// An undo step has to be recorded even when the block list is the same before and after. A
// comparison of the blocks or of the marker count alone would drop it.
void TestAltRail::undoKeepsAStepThatChangedOnlyAlts()
{
    AltFixture f;
    // Taken now because hiding block 2 moves this block to index 2. Its neighbour above is then
    // the first ALT's anchor, which is why both share a marker.
    const int third = f.id(3);
    f.createAlt({f.id(2)}, QStringLiteral("First"));
    f.choose(0, QStringLiteral("Hide ALT"));
    const Snapshot afterHide = snapshot(f);
    // The second ALT joins the same marker: the blocks and the number of
    // markers stay as they were, only the ALTs differ.
    f.createAlt({third}, QStringLiteral("Second"));
    QCOMPARE(f.rail().getMarkers().size(), 1);
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 2);
    f.editor()->performUndo();
    QVERIFY(sameState(snapshot(f), afterHide));
    f.editor()->performRedo();
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 2);
}

void TestAltRail::undoRestoresAltsWithoutALiveAnchor_data()
{
    QTest::addColumn<bool>("aboveFirstBlock");
    QTest::newRow("anchor deleted") << false;
    QTest::newRow("placed above the first block") << true;
}

// A marker whose anchor is in no block list still comes back with the
// script: the passage never stands in the script while its ALT says hidden,
// and no ALT is there twice.
void TestAltRail::undoRestoresAltsWithoutALiveAnchor()
{
    // Both rows end with an active ALT whose marker has no anchor in the script: one by placing
    // the passage at the very top, the other by deleting the anchor block.
    QFETCH(bool, aboveFirstBlock);
    AltFixture f;
    const QList<int> passage = {f.id(2), f.id(3)};
    f.createAlt(passage, QStringLiteral("Take"));
    if (aboveFirstBlock) {
        f.choose(0, QStringLiteral("Hide ALT"));
        f.choose(0, QStringLiteral("Insert ALT"));
        f.place(0, QStringLiteral("Place Above This Block"));
        // No block stands before the first one, and -1 records that.
        QCOMPARE(f.rail().getMarkers().first().anchorBlockId, -1);
    } else {
        QVERIFY(f.editor()->removeBlockById(f.id(1), true));
    }
    const Snapshot active = snapshot(f);
    f.choose(0, QStringLiteral("Hide ALT"));
    QVERIFY(!f.alt().active);
    // Takes back the hide alone, so the state must equal the one recorded just before it.
    f.editor()->performUndo();
    QVERIFY(sameState(snapshot(f), active));
    QCOMPARE(f.rail().getMarkers().size(), 1);
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 1);
    QVERIFY(f.alt().active);
    // One step further back, to before the placement or the deletion. The marker must be neither
    // lost nor doubled on the way.
    f.editor()->performUndo();
    QCOMPARE(f.rail().getMarkers().size(), 1);
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 1);
}

void TestAltRail::popupEntries_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("unlocked") << false;
    QTest::newRow("locked") << true;
}

// Opens the popup of a marker with three ALTs, two active and one inactive, and compares the
// entries and their enabled state with and without a script lock.
void TestAltRail::popupEntries()
{
    QFETCH(bool, locked);
    AltFixture f;
    const int anchor = f.id(1);
    // The ALTs are put on the rail directly, without menu or prompt. The shared anchor gathers all
    // three under one marker.
    f.rail().addMarker(anchor, QStringLiteral("R&D"), {f.id(2)});
    f.rail().addMarker(anchor, QStringLiteral("Two"), {f.id(3)});
    f.rail().addLoadedAlt(7, anchor, false, 0.0, QStringLiteral("Three"));
    f.editor()->refreshLayout();
    f.document.setScriptLocked(locked);

    QStringList texts;
    QList<bool> enabled;
    QString firstEntry;
    // Runs while the popup is open and only reads it. The menu is closed without a choice, so the
    // ALTs must be the same afterwards.
    ModalAnswers::when<QMenu>([&](QMenu *menu) {
        texts = ModalAnswers::menuTexts(menu);
        firstEntry = menu->actions().first()->text();
        for (const QAction *action : menu->actions())
            enabled.append(action->isEnabled());
        menu->close();
    });
    QTest::mouseClick(f.view.view, Qt::LeftButton, {}, f.markerPoint(0));
    QCOMPARE(firstEntry, QStringLiteral("R&&D (Active)")); // shown as typed, no mnemonic
    QCOMPARE(texts, QStringList({"R&D (Active)", "Hide ALT", "Delete ALT", "-", "Two (Active)", "Hide ALT",
                                 "Delete ALT", "-", "Three (Inactive)", "Insert ALT", "Delete ALT", "-",
                                 "Cancel"}));
    // Both lists have one entry per menu action, separators included, so the same index fits both.
    // A lock disables the entries that move blocks, Hide and Insert, while names, Delete and
    // Cancel stay usable.
    for (int i = 0; i < texts.size(); ++i) {
        const bool changesScript = texts.at(i) == "Hide ALT" || texts.at(i) == "Insert ALT";
        if (texts.at(i) != "-")
            QCOMPARE(enabled.at(i), !(locked && changesScript));
    }
    // Dismissing the menu changes nothing.
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 3);
}

// Choosing an active ALT's name selects its blocks in the script, and choosing it again clears the
// selection. Cancel clears it too.
void TestAltRail::nameTogglesHighlight()
{
    AltFixture f;
    f.createAlt({f.id(2), f.id(3)}, QStringLiteral("Take"));
    f.choose(0, QStringLiteral("Take (Active)"));
    QVERIFY(f.editor()->isHighlightingAlt());
    QCOMPARE(f.editor()->selectedBlockIds(), QList<int>({f.id(2), f.id(3)}));
    f.choose(0, QStringLiteral("Take (Active)"));
    QVERIFY(!f.editor()->isHighlightingAlt());
    QVERIFY(f.editor()->selectedBlockIds().isEmpty());
    f.choose(0, QStringLiteral("Take (Active)"));
    f.choose(0, QStringLiteral("Cancel"));
    QVERIFY(!f.editor()->isHighlightingAlt());
    QVERIFY(f.editor()->selectedBlockIds().isEmpty());
}

// Hiding normally stores the blocks it takes out. When the writer has already deleted them there
// is nothing to take, and the passage stored by the last hide must not be overwritten with
// nothing.
void TestAltRail::hideKeepsStoredBlocksWhenBlocksAreGone()
{
    AltFixture f;
    const Blocks original = f.blocks();
    f.createAlt({f.id(2), f.id(3)}, QStringLiteral("Take"));
    f.choose(0, QStringLiteral("Hide ALT"));
    f.choose(0, QStringLiteral("Insert ALT"));
    f.place(1, QStringLiteral("Place Below This Block"));
    QVERIFY(f.alt().active);

    // The writer deletes the passage, then hides the ALT.
    f.editor()->removeBlocksByIds(f.alt().blockIds, true);
    const Blocks without = f.blocks();
    f.choose(0, QStringLiteral("Hide ALT"));
    QVERIFY(!f.alt().active);
    QCOMPARE(f.alt().blocks, original.mid(2, 2));
    // With none of its blocks left in the script, hiding changes only the ALT's state.
    QCOMPARE(f.blocks(), without);
    QVERIFY(f.editor()->selectedBlockIds().isEmpty());

    // It can still be put back.
    f.choose(0, QStringLiteral("Insert ALT"));
    f.place(1, QStringLiteral("Place Below This Block"));
    QCOMPARE(f.blocks().mid(2, 2), original.mid(2, 2));

    // An ALT whose passage went before it was ever hidden has nothing to
    // put back: it says so, and no placement waits.
    f.createAlt({f.id(5)}, QStringLiteral("Gone"));
    // The new ALT's anchor, the block before index 5, carries no marker yet, so a marker is added
    // at the end of the list.
    const int gone = int(f.rail().getMarkers().size()) - 1;
    f.editor()->removeBlocksByIds({f.id(5)}, true);
    f.choose(gone, QStringLiteral("Hide ALT"));
    // This ALT was never hidden while its block existed, so nothing was ever stored for it.
    QVERIFY(f.rail().getMarkers().at(gone).alts.first().blocks.isEmpty());
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    f.choose(gone, QStringLiteral("Insert ALT"));
    QCOMPARE(seen.text, QStringLiteral("This ALT holds no stored text to insert."));
    QVERIFY(!f.editor()->hasPendingBlockClipboard());
    QCOMPARE(f.rail().pendingInsertAltId(), -1);
}

void TestAltRail::insertCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel in the placement menu") << "cancel";
    QTest::newRow("New") << "new";
    QTest::newRow("undo") << "undo";
    QTest::newRow("redo") << "redo";
    QTest::newRow("a cut") << "cut";
    QTest::newRow("a copy") << "copy";
    QTest::newRow("deleting the ALT") << "delete";
}

// Each row ends a waiting insert in another way. In each the rail must forget the waiting ALT, and
// the passage must stay stored unless the ALT itself or the whole project goes.
void TestAltRail::insertCancelled()
{
    QFETCH(QString, how);
    AltFixture f;
    const Blocks original = f.blocks();
    f.createAlt({f.id(2), f.id(3)}, QStringLiteral("Take"));
    f.choose(0, QStringLiteral("Hide ALT"));
    // An edit after the hide, so that undo takes back that edit.
    f.typeInto(1, QStringLiteral("Hey "));
    // The redo row first takes the typed word back, so that there is a step to redo.
    if (how == QLatin1String("redo"))
        f.editor()->performUndo();
    // Taken after that undo, so it shows the script as it stands when the insert begins.
    const Blocks before = f.blocks();
    f.choose(0, QStringLiteral("Insert ALT"));
    QVERIFY(f.rail().pendingInsertAltId() >= 0);
    QVERIFY(f.editor()->hasPendingBlockClipboard());

    // Created after the insert has begun, so it counts only what happens from here on.
    QSignalSpy cancelled(f.editor(), &ScreenplayEditor::altInsertCancelled);
    if (how == QLatin1String("cancel")) {
        f.place(1, QStringLiteral("Cancel"));
    } else if (how == QLatin1String("new")) {
        ModalAnswer::answerBox(QStringLiteral("Discard"));
        QVERIFY(f.editor()->newProject());
    } else if (how == QLatin1String("undo")) {
        f.editor()->performUndo();
    } else if (how == QLatin1String("redo")) {
        f.editor()->performRedo();
    } else if (how == QLatin1String("cut")) {
        f.editor()->setSelectedBlockIds({f.id(4)});
        f.editor()->performCut();
    } else if (how == QLatin1String("copy")) {
        f.editor()->setSelectedBlockIds({f.id(4)});
        f.editor()->performCopy();
    } else {
        ModalAnswer::answerBox(QStringLiteral("Yes"));
        f.choose(0, QStringLiteral("Delete ALT"));
    }
    QCOMPARE(f.rail().pendingInsertAltId(), -1);
    // A new project clears the rail as a whole, so that row is not required to give the signal.
    QVERIFY(cancelled.size() >= 1 || how == QLatin1String("new"));
    if (how == QLatin1String("new")) {
        QVERIFY(!f.editor()->hasPendingBlockClipboard());
        QVERIFY(f.rail().getMarkers().isEmpty());
        return;
    }
    if (how == QLatin1String("cut") || how == QLatin1String("copy")) {
        // What was cut or copied is placed as itself; the ALT stays hidden.
        QCOMPARE(f.editor()->blockClipboard(), Blocks({before.at(4)}));
        f.place(0, QStringLiteral("Place Below This Block"));
        QVERIFY(!f.alt().active);
        QCOMPARE(f.alt().blocks, original.mid(2, 2));
        return;
    }
    QVERIFY(!f.editor()->hasPendingBlockClipboard());
    if (how != QLatin1String("delete")) {
        QVERIFY(!f.alt().active);
        QCOMPARE(f.alt().blocks, original.mid(2, 2));
    }
    // A click now only moves the caret: no placement menu opens.
    const Blocks now = f.blocks();
    f.editor()->mousePress(QPointF(20.0, 4.0), false);
    QCOMPARE(f.blocks(), now);
    QVERIFY(!f.editor()->hasPendingBlockClipboard());
}

void TestAltRail::insertRefusedWhileACutWaits()
{
    AltFixture f;
    f.createAlt({f.id(2)}, QStringLiteral("Take"));
    f.choose(0, QStringLiteral("Hide ALT"));
    // A copy taken before the cut, to compare with the clipboard and with the block once it is
    // placed.
    const ScreenplayBlock cut = f.blocks().at(4);
    f.editor()->setSelectedBlockIds({cut.blockId()});
    f.editor()->performCut();

    ModalAnswer::Seen seen;
    // Two answers in the order they are needed: the entry in the marker's popup, then OK in the
    // box that refuses it.
    ModalAnswer::chooseInMenu(QStringLiteral("Insert ALT"));
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    QTest::mouseClick(f.view.view, Qt::LeftButton, {}, f.markerPoint(0));
    QCOMPARE(seen.title, QStringLiteral("Insert ALT"));
    QCOMPARE(f.rail().pendingInsertAltId(), -1);
    // The refusal leaves the cut block waiting. Replacing it here would lose it, as it is no
    // longer in the script.
    QCOMPARE(f.editor()->blockClipboard(), Blocks({cut}));
    f.place(0, QStringLiteral("Place Below This Block"));
    QCOMPARE(f.blocks().at(1), cut);
}

void TestAltRail::placementReanchorsTheMarker()
{
    AltFixture f;
    f.createAlt({f.id(2)}, QStringLiteral("Moved"));
    f.createAlt({f.id(5)}, QStringLiteral("Stays"));
    QCOMPARE(f.rail().getMarkers().size(), 2);
    // The second ALT's anchor is kept by id, because hiding the first one shifts the indices.
    const int stays = f.rail().getMarkers().at(1).anchorBlockId;

    // Next to the other marker's anchor: one marker carries both ALTs.
    f.choose(0, QStringLiteral("Hide ALT"));
    // Finds where that anchor stands now: it was at index 4 and is at 3 once block 2 is hidden.
    const int below = f.editor()->screenplayBlocks().indexOf(
        *std::find_if(f.blocks().cbegin(), f.blocks().cend(),
                      [stays](const ScreenplayBlock &b) { return b.blockId() == stays; }));
    f.choose(0, QStringLiteral("Insert ALT"));
    f.place(below, QStringLiteral("Place Below This Block"));
    // The moved ALT joins the marker that already has this anchor, and its old marker, left
    // without ALTs, is gone.
    QCOMPARE(f.rail().getMarkers().size(), 1);
    QCOMPARE(f.rail().getMarkers().first().anchorBlockId, stays);
    QCOMPARE(f.rail().getMarkers().first().alts.size(), 2);

    // Above the script's first block: the marker hangs at the top of page 1
    // and is clicked there.
    f.choose(0, QStringLiteral("Hide ALT"));
    f.choose(0, QStringLiteral("Insert ALT"));
    f.place(0, QStringLiteral("Place Above This Block"));
    const AltRail::AltMarker &top = f.rail().getMarkers().last();
    QCOMPARE(top.anchorBlockId, -1);
    QCOMPARE(top.pageIndex, 0);
    QCOMPARE(top.pageY, 0.0);
    // With its top at 0 the marker answers down to 22, so y 10 hits it. It is the last one in the
    // list because it was made last.
    QCOMPARE(f.rail().markerAtDocumentY(10.0), int(f.rail().getMarkers().size()) - 1);
}

// An empty answer means that no question is expected. Only a hidden ALT holds text that deleting
// would lose, so only that case asks.
void TestAltRail::deleteAlt_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("active: no question") << false << QString() << true;
    QTest::newRow("hidden, Yes") << true << "Yes" << true;
    QTest::newRow("hidden, No") << true << "No" << false;
}

void TestAltRail::deleteAlt()
{
    QFETCH(bool, hidden);
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    AltFixture f;
    f.createAlt({f.id(2)}, QStringLiteral("Take"));
    if (hidden)
        f.choose(0, QStringLiteral("Hide ALT"));
    const Blocks before = f.blocks();
    // The file's bytes before the deletion, to compare with afterwards; a file that cannot be
    // opened gives an empty array.
    const QByteArray fileBefore = [&] {
        QFile file(f.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ModalAnswer::Seen seen;
    if (!answer.isEmpty())
        ModalAnswer::answerBox(answer, &seen);
    f.choose(0, QStringLiteral("Delete ALT"));
    if (!answer.isEmpty()) {
        QCOMPARE(seen.title, QStringLiteral("Delete ALT"));
        QCOMPARE(seen.text, QStringLiteral("This will delete the ALT and all stored data.\n\nThis cannot be "
                                           "undone.\n\nConfirm?"));
    }
    QCOMPARE(f.rail().getMarkers().isEmpty(), deleted);
    QCOMPARE(f.blocks(), before); // an active ALT's blocks stay in the script
    QFile file(f.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // ALTs stand in the project file on lines beginning with "ALT|", so the deletion must have
    // reached the file and not only the rail.
    QCOMPARE(saved.contains("\nALT|"), !deleted);
    // After No the file must match byte for byte.
    if (!deleted)
        QCOMPARE(saved, fileBefore);
    QVERIFY(!f.editor()->hasUnsavedChanges());
    // The marker started 18 units below the anchor block and answered for 22 units, so 20 below
    // would still hit it if it were there.
    if (deleted)
        QCOMPARE(f.rail().markerAtDocumentY(f.editor()->blockBottom(f.id(1)) + 20.0), -1);
}

// Deleting takes no undo step, yet the project differs from its file until
// a save succeeds.
void TestAltRail::deleteWithoutAFileLeavesTheProjectModified()
{
    AltFixture f;
    f.createAlt({f.id(2)}, QStringLiteral("Take"));
    // Without a path, the save that follows the deletion has to ask for a file name.
    f.editor()->clearCurrentFilePath();
    int asked = 0;
    // Counts the question and gives back a null string, as Qt's own file dialog does when it is
    // cancelled.
    FileDialogs::setSaveFileFunction([&asked](QWidget *, const QString &, const QString &, const QString &,
                                              const QString &) {
        ++asked;
        return QString();
    });
    f.choose(0, QStringLiteral("Delete ALT"));
    FileDialogs::resetToDefaults();
    QCOMPARE(asked, 1);
    QVERIFY(f.rail().getMarkers().isEmpty());
    QVERIFY(f.editor()->hasUnsavedChanges());
}

void TestAltRail::viewWindowOfHiddenAlt()
{
    AltFixture f;
    // Blocks 2 and 6 are not neighbours, and 6 is the dual dialogue, so the window has to show its
    // two columns as text.
    f.createAlt({f.id(2), f.id(6)}, QStringLiteral("Dual take"));
    f.choose(0, QStringLiteral("Hide ALT"));
    QString title;
    QString text;
    QSize size;
    // The values are copied out while the window is open, since the checks below run after it has
    // closed.
    ModalAnswers::when<QDialog>([&](QDialog *dialog) {
        title = dialog->windowTitle();
        size = dialog->size();
        if (auto *edit = dialog->findChild<QPlainTextEdit *>()) {
            text = edit->toPlainText();
            QVERIFY(edit->isReadOnly());
        }
        dialog->reject();
    });
    f.choose(0, QStringLiteral("Dual take (Inactive)"));
    QCOMPARE(title, QStringLiteral("Dual take"));
    QCOMPARE(size, QSize(700, 500));
    QCOMPARE(text, AltRail::storedText(f.alt()));
    QVERIFY(text.contains(QStringLiteral("LEFT\nANN")));
    // Looking at a hidden ALT does not put it back into the script.
    QVERIFY(!f.alt().active);
}

void TestAltRail::hiddenRailTakesNoClick()
{
    AltFixture f;
    f.createAlt({f.id(2)}, QStringLiteral("Take"));
    // Worked out while the rail is still shown, so the click lands exactly where the marker was.
    const QPoint at = f.markerPoint(0);
    f.view.view->setAltRailVisible(false);
    // No menu opens (the modal guard would fail the test).
    QTest::mouseClick(f.view.view, Qt::LeftButton, {}, at);
    QVERIFY(f.alt().active);
}

void TestAltRail::saveAndReopenKeepsAlts()
{
    AltFixture f;
    // The hidden passage keeps its formatting through the file too.
    Blocks formatted = f.blocks();
    TextFormatRange bold;
    bold.start = 0;
    bold.length = 10;
    bold.bold = true;
    bold.textColor = QColor(200, 0, 0);
    formatted[2].formatRanges() = {bold};
    // The dual dialogues are passed along with the blocks, so that the dual block keeps its
    // columns when the list is set anew.
    f.editor()->setScreenplayBlocks(formatted, f.editor()->dualDialogues());
    QVERIFY(f.editor()->saveProject());
    // Ids are taken before the hide, because the blocks are not in the script afterwards.
    const int first = f.id(2);
    const int dual = f.id(6);
    // The name contains "|", the character that follows ALT on the file's lines, to show that it
    // comes back unchanged.
    f.createAlt({first, dual}, QStringLiteral("Hidden | one"));
    f.createAlt({f.id(4)}, QStringLiteral("Live"));
    f.choose(0, QStringLiteral("Hide ALT"));
    QVERIFY(!f.editor()->hasUnsavedChanges());
    const QList<AltRail::AltMarker> saved = f.rail().getMarkers();
    const Blocks script = f.blocks();

    // A second fixture with a view and rail of its own, so what it shows after opening can only
    // come from the file.
    AltFixture again;
    QVERIFY(again.editor()->openProjectFromFile(f.path));
    QCOMPARE(again.blocks(), script);
    QList<AltRail::AltMarker> expected = saved;
    expected[0].alts[0].blockIds.clear();
    // Marker y values are stored to six significant digits.
    QCOMPARE(again.rail().getMarkers().size(), expected.size());
    // Each y value is first checked to be within 0.01 and then copied into the expected marker, so
    // that the comparison after the loop can be exact for the rest.
    for (int m = 0; m < expected.size(); ++m) {
        const double read = again.rail().getMarkers().at(m).documentY;
        QVERIFY(qAbs(read - expected.at(m).documentY) < 0.01);
        expected[m].documentY = read;
    }
    QVERIFY(AltRail::sameMarkers(again.rail().getMarkers(), expected));
    // Two ALTs were stored, and the next id must not be one already in use.
    QVERIFY(again.rail().nextAltId() >= 2);
    // A hidden ALT's live ids are not stored: they come from its blocks when
    // it is put back.
    QVERIFY(again.alt(0, 0).blockIds.isEmpty());
    QCOMPARE(again.editor()->dualDialogues(), f.editor()->dualDialogues());

    // The stored passage comes back into the reopened script whole.
    again.choose(0, QStringLiteral("Insert ALT"));
    again.place(1, QStringLiteral("Place Below This Block"));
    // Placed below index 1, the passage stands at 2 and 3 with the ids it had before it was
    // hidden.
    QCOMPARE(idsOf(again.blocks().mid(2, 2)), QList<int>({first, dual}));
    QCOMPARE(again.blocks().mid(2, 2), f.alt().blocks);
    QCOMPARE(again.blocks().at(2).formatRanges(), QList<TextFormatRange>({bold}));
    // Checked first because value() gives an empty entry for an unknown id, and two empty entries
    // would compare equal below.
    QVERIFY(!f.alt().dualDialogues.value(dual).left.isEmpty());
    QCOMPARE(again.editor()->dualDialogues().value(dual), f.alt().dualDialogues.value(dual));
}

void TestAltRail::screenshotOfTwoMarkers()
{
    AltFixture f;
    f.view.view->setAltRailVisible(true);
    f.createAlt({f.id(2)}, QStringLiteral("First"));
    f.createAlt({f.id(5)}, QStringLiteral("Second"));
    f.view.view->scrollToDocumentYCentered(0.0);
    // Taken once with the view at the top; the points below are looked up in this picture, not on
    // the live view.
    const QImage shot = f.view.view->grab().toImage();
    QVERIFY(shot.save(QuillaneTest::artifactPath(QStringLiteral("altrail-two-markers.png"))));
    // Both markers are on screen, in the rail column.
    for (int i = 0; i < 2; ++i) {
        const QPoint at = f.markerPoint(i);
        const QColor c = shot.pixelColor(at.x(), at.y());
        // A pixel in the rail's plain light colour would mean that no marker was painted at that
        // point.
        QVERIFY2(c != QColor(238, 238, 238), qPrintable(c.name()));
    }
}

QUILLANE_TEST_MAIN(TestAltRail)
#include "tst_altrail.moc"
