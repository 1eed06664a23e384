/*
 * Checks how a screenplay's blocks are laid out on pages and how the cached layout follows an
 * edit. Fixture turns a script into blocks, runs the paginator on them and keeps the blocks, so
 * that the helpers can compare the resulting items with what they came from. Many tests put a
 * filler action of a chosen length first, which sets how much room is left on page 0, and then
 * look at where the next blocks land. The last two edit blocks and compare the cache's partial
 * update with a full pass, or count how many blocks it placed.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "model/layoutcache.h"
#include "model/paginator.h"

namespace {

struct Piece
{
    int page;
    int startLine;
    int lineCount;
};

class Fixture
{
public:
    // A fixed 96 dpi makes the pixel sizes the tests count with independent of the screen, 864 px
    // for the printable height.
    Fixture() { layout.setLogicalDpi(96, 96); }
    // Replaces the kept blocks and dual dialogues with those of the script before paginating, so
    // f.blocks describes the latest call alone. Items from an earlier call have to be checked
    // against it before the next one.
    QList<LayoutItem> paginate(const ScriptFixture &script) const
    {
        blocks = script.blocks();
        dual = script.dualDialogues();
        return Paginator(layout, blocks, dual, nullptr).buildLayoutItems();
    }
    ScreenplayLayout layout;
    mutable QList<ScreenplayBlock> blocks;
    mutable QHash<int, DualDialogueData> dual;
};

QList<Piece> piecesOf(const QList<LayoutItem> &items, int blockIndex)
{
    QList<Piece> pieces;
    for (const LayoutItem &item : items) {
        if (item.blockIndex == blockIndex)
            pieces.append({item.page, item.startLine, item.lineCount});
    }
    return pieces;
}

QString describe(const QList<Piece> &pieces)
{
    QStringList parts;
    for (const Piece &p : pieces)
        parts.append(QStringLiteral("p%1:%2+%3").arg(p.page).arg(p.startLine).arg(p.lineCount));
    return parts.join(QLatin1Char(' '));
}

// Every item lies inside its page, and every line of every block is placed once.
void checkNothingLost(const Fixture &f, const QList<LayoutItem> &items)
{
    // Item positions run through the whole document, not per page: page p spans p * printable to
    // (p + 1) * printable, with 1e-6 allowed for rounding.
    const double printable = f.layout.printableHeight();
    QHash<int, int> lines;
    for (const LayoutItem &item : items) {
        QVERIFY2(item.y >= item.page * printable - 1e-6, "item above its page");
        QVERIFY2(item.y + item.height <= (item.page + 1) * printable + 1e-6,
                 qPrintable(QStringLiteral("block %1 runs off page %2").arg(item.blockIndex).arg(item.page)));
        lines[item.blockIndex] += item.lineCount;
    }
    for (int b = 0; b < f.blocks.size(); ++b) {
        // The lines of a dual dialogue sit in its two columns, not in a single count, so
        // tallDualSpeechBreaksBetweenLines adds them up itself.
        if (f.blocks.at(b).type() == DualDialogue)
            continue;
        const int expected = int(f.layout.renderBlock(f.blocks.at(b)).lines.size());
        QCOMPARE(lines.value(b), expected);
    }
}

// Compares positions exactly, without a tolerance: a partial update has to arrive at the same
// numbers as a full pass. Items are compared in order, and why names the first one that differs.
bool sameItems(const QList<LayoutItem> &a, const QList<LayoutItem> &b, QString *why)
{
    if (a.size() != b.size()) {
        *why = QStringLiteral("%1 items, expected %2").arg(a.size()).arg(b.size());
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        const LayoutItem &x = a.at(i);
        const LayoutItem &y = b.at(i);
        if (x.blockIndex != y.blockIndex || x.page != y.page || x.y != y.y
            || x.spacingBefore != y.spacingBefore || x.startLine != y.startLine
            || x.lineCount != y.lineCount || x.height != y.height || x.showMore != y.showMore
            || x.showContd != y.showContd || x.contdCharacterName != y.contdCharacterName
            || x.isDualDialogue != y.isDualDialogue
            || x.dualLeftBlocks.size() != y.dualLeftBlocks.size()) {
            *why = QStringLiteral("item %1 (block %2) differs").arg(i).arg(x.blockIndex);
            return false;
        }
    }
    return true;
}

} // namespace

class TestPaginator : public QObject
{
    Q_OBJECT

private slots:
    void emptyListHasNoItems();
    void actionSplits_data();
    void actionSplits();
    void tallActionBreaksOnEveryPage();
    void headingMovesWithNextBlock();
    void headingStaysWithSplitUnit();
    void dialogueUnitBreak();
    void dialogueNeverBreaksAfterParenthetical();
    void shortUnitMovesWhole();
    void tallUnitBreaksOnEveryPage();
    void cuelessDialogueBreaksLikeAction();
    void dualDialogueMovesWhole();
    void tallDualDialogueBreaks();
    void tallDualSpeechBreaksBetweenLines_data();
    void tallDualSpeechBreaksBetweenLines();
    void nothingLostAtAnyFill();
    void shouldRenderContd_data();
    void shouldRenderContd();
    void characterUnits();
    void incrementalEqualsFullPass_data();
    void incrementalEqualsFullPass();
    void incrementalTypingStopsEarly();
};

void TestPaginator::emptyListHasNoItems()
{
    Fixture f;
    QVERIFY(f.paginate(ScriptFixture()).isEmpty());
}

// For the first row, 48 filler lines take 18 + 47 * 16 = 770 px and leave 94. After 14 px of
// spacing 80 remain: four lines need 66, five need 82. A 4 + 1 split would strand one line, so one
// more moves and the result is 3 + 2.
void TestPaginator::actionSplits_data()
{
    QTest::addColumn<int>("fillerLines");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("expected");
    // Lines of 16 px (18 for the first) on a 864 px page; an action's
    // spacing is about 14 px. The filler leaves room for a few lines.
    QTest::newRow("5 lines, 4 fit: 3 + 2") << 48 << 5 << "p0:0+3 p1:3+2";
    QTest::newRow("6 lines, 4 fit: 4 + 2") << 48 << 6 << "p0:0+4 p1:4+2";
    QTest::newRow("6 lines, 5 fit: 4 + 2") << 47 << 6 << "p0:0+4 p1:4+2";
    QTest::newRow("5 lines, 1 fits: moves whole") << 51 << 5 << "p1:0+5";
    // Two of the three lines fit, but each side of a break needs two, so three lines can't be
    // split at all.
    QTest::newRow("3 lines, 2 fit: moves whole") << 50 << 3 << "p1:0+3";
    QTest::newRow("fits exactly as it is") << 40 << 5 << "p0:0+5";
}

void TestPaginator::actionSplits()
{
    QFETCH(int, fillerLines);
    QFETCH(int, lines);
    QFETCH(QString, expected);
    Fixture f;
    const auto items = f.paginate(ScriptFixture().action(fillerLines).action(lines));
    QCOMPARE(describe(piecesOf(items, 1)), expected);
    checkNothingLost(f, items);
    // The piece on the new page starts at its very top, without spacing.
    for (const LayoutItem &item : items) {
        if (item.blockIndex == 1 && item.page == 1) {
            QCOMPARE(item.y, f.layout.printableHeight());
            QCOMPARE(item.spacingBefore, 0.0);
        }
    }
}

void TestPaginator::tallActionBreaksOnEveryPage()
{
    Fixture f;
    // A 54th line would end at 866 px, past the page. The 120 lines thus go as 53 + 53 + 14, and
    // the heading follows on the third page, numbered 2.
    const auto items = f.paginate(ScriptFixture().action(120).heading().action(2));
    // 53 lines fill a page (18 + 52 * 16 = 850 of 864 px).
    QCOMPARE(describe(piecesOf(items, 0)), QStringLiteral("p0:0+53 p1:53+53 p2:106+14"));
    QCOMPARE(piecesOf(items, 1).first().page, 2);
    checkNothingLost(f, items);
}

void TestPaginator::headingMovesWithNextBlock()
{
    Fixture f;
    // After 48 filler lines the heading fits, but the 3-line action after it
    // can keep only 2 lines: it moves, and the heading goes with it.
    const auto items = f.paginate(ScriptFixture().action(48).heading().action(3));
    const QList<Piece> heading = piecesOf(items, 1);
    QCOMPARE(describe(heading), QStringLiteral("p1:0+1"));
    QCOMPARE(describe(piecesOf(items, 2)), QStringLiteral("p1:0+3"));
    QCOMPARE(items.at(1).y, f.layout.printableHeight());
    QCOMPARE(items.at(1).spacingBefore, 0.0);

    // With room for the whole action, both stay.
    const auto fits = f.paginate(ScriptFixture().action(40).heading().action(3));
    QCOMPARE(piecesOf(fits, 1).first().page, 0);
}

void TestPaginator::headingStaysWithSplitUnit()
{
    Fixture f;
    // 40 filler lines leave 222 px, too little for the heading, the cue and 12 rows together. The
    // speech can be broken, though, so the heading stays on page 0 with the part that fits.
    const auto items = f.paginate(ScriptFixture().action(40).heading().cue("ANNA").dialogue(12));
    QCOMPARE(piecesOf(items, 1).first().page, 0);
    QCOMPARE(piecesOf(items, 2).first().page, 0);
    const QList<Piece> speech = piecesOf(items, 3);
    QCOMPARE(speech.size(), 2);
    QCOMPARE(speech.at(1).page, 1);
}

void TestPaginator::dialogueUnitBreak()
{
    Fixture f;
    const auto items = f.paginate(ScriptFixture().action(44).cue("ANNA").dialogue(10).action(1));
    int more = -1;
    int contd = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).showMore)
            more = i;
        if (items.at(i).showContd)
            contd = i;
    }
    QVERIFY(more >= 0);
    QVERIFY(contd == more + 1);
    QCOMPARE(items.at(more).page, 0);
    QCOMPARE(items.at(more).blockIndex, 2);
    QCOMPARE(items.at(more).contdCharacterName, QStringLiteral("ANNA"));
    QCOMPARE(items.at(contd).page, 1);
    QCOMPARE(items.at(contd).contdCharacterName, QStringLiteral("ANNA"));
    QVERIFY(items.at(more).lineCount >= 2);
    QVERIFY(items.at(contd).lineCount >= 2);
    QCOMPARE(items.at(more).lineCount + items.at(contd).lineCount, 10);
    // The continued rows start one line below the page top, which holds the
    // repeated cue; a speech continued mid-block takes no dialogue gap.
    QVERIFY(items.at(contd).startLine > 0);
    QCOMPARE(items.at(contd).y, f.layout.printableHeight() + f.layout.lineSpacing());
    // "(MORE)" has its line: the piece ends at least a line above the page end.
    QVERIFY(items.at(more).y + items.at(more).height + f.layout.lineSpacing()
            <= f.layout.printableHeight() + 1e-6);
    checkNothingLost(f, items);
}

void TestPaginator::dialogueNeverBreaksAfterParenthetical()
{
    Fixture f;
    // The fillers move the page end by one line at a time, from 382 px of room, where the unit
    // fits whole, down to 30 px, so it passes each possible break in the twelve rows.
    for (int filler = 30; filler <= 52; ++filler) {
        const auto items = f.paginate(ScriptFixture()
                                          .action(filler)
                                          .cue("BEN")
                                          .dialogue(3)
                                          .parenthetical()
                                          .dialogue(3)
                                          .parenthetical()
                                          .dialogue(3));
        for (const LayoutItem &item : items) {
            if (item.showMore)
                QCOMPARE(f.blocks.at(item.blockIndex).type(), Dialogue);
        }
        checkNothingLost(f, items);
    }
}

// Two rows must stay and two must move for a speech to break, which takes four. 50 filler lines
// leave 62 px, where the cue alone would fit, but it goes along with its speech.
void TestPaginator::shortUnitMovesWhole()
{
    Fixture f;
    // Cue and three dialogue rows: fewer than four rows never break.
    const auto items = f.paginate(ScriptFixture().action(50).cue("ANNA").dialogue(3));
    QCOMPARE(describe(piecesOf(items, 1)), QStringLiteral("p1:0+1"));
    QCOMPARE(describe(piecesOf(items, 2)), QStringLiteral("p1:0+3"));
    for (const LayoutItem &item : items)
        QVERIFY(!item.showMore && !item.showContd);
}

void TestPaginator::tallUnitBreaksOnEveryPage()
{
    Fixture f;
    const auto items = f.paginate(ScriptFixture().cue("ANNA").dialogue(130).action(1));
    int mores = 0;
    int contds = 0;
    for (const LayoutItem &item : items) {
        mores += item.showMore;
        contds += item.showContd;
    }
    QCOMPARE(mores, 2);
    QCOMPARE(contds, 2);
    checkNothingLost(f, items);
}

void TestPaginator::cuelessDialogueBreaksLikeAction()
{
    Fixture f;
    const auto items = f.paginate(ScriptFixture().action(40).dialogue(30));
    QVERIFY(piecesOf(items, 1).size() >= 2);
    checkNothingLost(f, items);
}

void TestPaginator::dualDialogueMovesWhole()
{
    Fixture f;
    // 45 filler lines leave 142 px, and the right column alone has a cue and 8 rows. Since the
    // dialogue fits on a page of its own, it isn't cut but moved, both columns together.
    const auto items = f.paginate(ScriptFixture().action(45).dual("ANNA", 6, "BEN", 8));
    const QList<Piece> pieces = piecesOf(items, 1);
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(pieces.first().page, 1);
    QCOMPARE(items.last().spacingBefore, 0.0);
    QCOMPARE(items.last().y, f.layout.printableHeight());
    QCOMPARE(items.last().dualLeftBlocks.size(), 2);
    QCOMPARE(items.last().dualRightBlocks.size(), 2);
}

void TestPaginator::tallDualDialogueBreaks()
{
    Fixture f;
    ScriptFixture script;
    script.dual("ANNA", 1, "BEN", 1);
    // Make the columns longer than a page, block by block.
    DualDialogueData data = script.dualDialogues().value(1);
    for (int i = 0; i < 30; ++i) {
        data.left.append(ScreenplayBlock(100 + i, Dialogue, ScriptFixture::words(4)));
        data.right.append(ScreenplayBlock(200 + i, Dialogue, ScriptFixture::words(2)));
    }
    f.blocks = script.blocks();
    // The hash is keyed by the id of the dual block, which is 1 here, the same key the data was
    // read from.
    f.dual = {{1, data}};
    const auto items = Paginator(f.layout, f.blocks, f.dual, nullptr).buildLayoutItems();
    QVERIFY(items.size() >= 2);
    int left = 0;
    int right = 0;
    for (const LayoutItem &item : items) {
        QVERIFY(item.isDualDialogue);
        QVERIFY(item.y + item.height <= (item.page + 1) * f.layout.printableHeight() + 1e-6);
        left += int(item.dualLeftBlocks.size());
        right += int(item.dualRightBlocks.size());
    }
    // Adding up to the exact block count means that no block appears in two pieces: the breaks
    // fall between blocks, unlike the cut through a single long speech in the next test.
    QCOMPARE(left, data.left.size());
    QCOMPARE(right, data.right.size());
}

void TestPaginator::tallDualSpeechBreaksBetweenLines_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("leftLines");
    QTest::addColumn<int>("rightLines");
    for (int fill : {0, 20, 45}) {
        const QByteArray at = " after " + QByteArray::number(fill) + " lines";
        QTest::newRow("left 58" + at) << fill << 58 << 3;
        QTest::newRow("right 58" + at) << fill << 2 << 58;
        QTest::newRow("both tall" + at) << fill << 70 << 50;
        QTest::newRow("left two pages" + at) << fill << 120 << 1;
        QTest::newRow("left just under a page" + at) << fill << 46 << 4;
    }
}

// A speech of a dual dialogue taller than the page breaks between its
// lines: every line is placed once, inside its page, and a cue keeps two
// lines of its speech with it.
void TestPaginator::tallDualSpeechBreaksBetweenLines()
{
    QFETCH(int, fill);
    QFETCH(int, leftLines);
    QFETCH(int, rightLines);
    Fixture f;
    ScriptFixture script;
    if (fill > 0)
        script.action(fill);
    script.dual("ANNA", leftLines, "BEN", rightLines).action(2);
    const auto items = f.paginate(script);
    checkNothingLost(f, items);

    const DualDialogueData data = f.dual.value(f.blocks.at(fill > 0 ? 1 : 0).blockId());
    QHash<int, int> lineCounts;
    auto measure = [&](const QList<ScreenplayBlock> &column, int characterFormat) {
        for (const ScreenplayBlock &block : column) {
            // In the layout's block table the speech format follows the cue format of the same
            // column, so adding 1 selects it. The lines have to be counted in the column's own
            // format, or they can't be compared with the placed ones.
            const int format = characterFormat + (block.type() == Character ? 0 : 1);
            lineCounts[block.blockId()] =
                int(f.layout.renderBlock(block, f.layout.blocks()[size_t(format)]).lines.size());
        }
    };
    measure(data.left, WritingFormat::DualLeftCharacterFormat);
    measure(data.right, WritingFormat::DualRightCharacterFormat);

    QHash<int, int> placed;
    // Collected in a flag because QVERIFY inside the lambda would return from the lambda, not from
    // the test.
    bool cueAlone = false;
    // The two lists run in step, index by index. A speech cut by a page end turns up in several
    // items under the same block id, and its lines add up in placed.
    auto check = [&](const QList<ScreenplayLayout::RenderedBlock> &rendered,
                     const QList<ScreenplayBlock> &blocks) {
        for (int i = 0; i < blocks.size(); ++i) {
            placed[blocks.at(i).blockId()] += int(rendered.at(i).lines.size());
            if (blocks.at(i).type() != Character)
                continue;
            // A cue that ends a piece gets 0 against a needed 2 and is flagged. A one-line speech
            // needs just that line, by the min with its full length, so BEN's single line in the
            // "left two pages" rows passes.
            const int speech = i + 1 < blocks.size() ? int(rendered.at(i + 1).lines.size()) : 0;
            const int speechLines = i + 1 < blocks.size() ? lineCounts.value(blocks.at(i + 1).blockId()) : 2;
            cueAlone = cueAlone || speech < std::min(2, speechLines);
        }
    };
    for (const LayoutItem &item : items) {
        if (!item.isDualDialogue)
            continue;
        check(item.dualLeftRendered, item.dualLeftBlocks);
        check(item.dualRightRendered, item.dualRightBlocks);
    }
    QVERIFY2(!cueAlone, "a cue without its speech");
    for (auto it = lineCounts.cbegin(); it != lineCounts.cend(); ++it)
        QCOMPARE(placed.value(it.key()), it.value());
    // It starts on a page of its own, but never leaves one empty.
    const auto first = std::find_if(items.cbegin(), items.cend(),
                                    [](const LayoutItem &i) { return i.isDualDialogue; });
    QCOMPARE(first->page, fill > 0 ? 1 : 0);
}

// Whatever the fill before it, no element runs off a page or loses a line.
void TestPaginator::nothingLostAtAnyFill()
{
    Fixture f;
    // 53 lines fill the page to 850 px, so the range runs from an almost empty first page to one
    // with 14 px left.
    for (int filler = 1; filler <= 53; ++filler) {
        ScriptFixture script;
        script.action(filler).heading().cue("ANNA").dialogue(6).parenthetical().dialogue(5);
        script.transition().heading().action(9).dual("A", 4, "B", 5).cue("ANNA").dialogue(2);
        const auto items = f.paginate(script);
        checkNothingLost(f, items);
        // A failed check inside checkNothingLost returns from that helper alone, so the flag is
        // asked here to stop the loop and add the filler length to the report.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("filler %1").arg(filler)));
    }
}

// The cue at index counts as continued when the last cue before it has the same name. Actions in
// between don't matter, while another speaker, a heading or a dual dialogue ends the run. The
// extension in parentheses is left out of the comparison, but letter case counts.
void TestPaginator::shouldRenderContd_data()
{
    QTest::addColumn<QStringList>("script"); // type letter + ':' + text
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("expected");
    QTest::newRow("same speaker after action") << QStringList{"C:ANNA", "D:Hi.", "A:She waits.", "C:ANNA"} << 3 << true;
    QTest::newRow("different extensions") << QStringList{"C:ANNA (V.O.)", "D:Hi.", "A:x", "C:ANNA (O.S.)"} << 3 << true;
    QTest::newRow("someone spoke between") << QStringList{"C:ANNA", "D:Hi.", "C:BEN", "D:Yo.", "C:ANNA"} << 4 << false;
    QTest::newRow("new scene between") << QStringList{"C:ANNA", "D:Hi.", "H:EXT. YARD - DAY", "C:ANNA"} << 3 << false;
    QTest::newRow("dual dialogue between") << QStringList{"C:ANNA", "D:Hi.", "U:", "C:ANNA"} << 3 << false;
    QTest::newRow("first cue") << QStringList{"A:x", "C:ANNA"} << 1 << false;
    QTest::newRow("case differs") << QStringList{"C:ANNA", "A:x", "C:Anna"} << 2 << false;
    QTest::newRow("not a cue") << QStringList{"C:ANNA", "A:ANNA"} << 1 << false;
}

void TestPaginator::shouldRenderContd()
{
    QFETCH(QStringList, script);
    QFETCH(int, index);
    QFETCH(bool, expected);
    QList<ScreenplayBlock> blocks;
    for (const QString &entry : script) {
        // The kind is the first character and the text starts after the colon, so "U:" gives a
        // dual block with no text; a letter other than C, D, H or U falls to Action.
        const QChar kind = entry.at(0);
        const ScreenplayBlockType type = kind == 'C' ? Character : kind == 'D' ? Dialogue
            : kind == 'H' ? SceneHeading : kind == 'U' ? DualDialogue : Action;
        blocks.append(ScreenplayBlock(int(blocks.size()) + 1, type, entry.mid(2)));
    }
    QCOMPARE(Paginator::shouldRenderContd(blocks, index), expected);
}

void TestPaginator::characterUnits()
{
    Fixture f;
    ScriptFixture script;
    script.action(1).cue("ANNA").dialogue(2).parenthetical().dialogue(1).action(1).dialogue(1);
    f.blocks = script.blocks();
    const Paginator paginator(f.layout, f.blocks, f.dual, nullptr);
    // Block 1 is the cue and blocks 2 to 4 are its dialogue, parenthetical and dialogue. The
    // action at 5 ends the unit, and endIndex names it as the first block past the end.
    const CharacterUnit unit = paginator.buildCharacterUnit(1);
    QCOMPARE(unit.cueIndex, 1);
    QCOMPARE(unit.blockIndices, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(unit.spokenRows.size(), 3);
    QCOMPARE(unit.endIndex, 5);
    // An index without a cue isn't an error: the unit comes back with cueIndex -1. In the same way
    // characterUnitStartForBlock returns its argument for a block outside a unit, even for -4.
    QCOMPARE(paginator.buildCharacterUnit(0).cueIndex, -1);
    QCOMPARE(paginator.buildCharacterUnit(99).endIndex, -1);
    QCOMPARE(paginator.characterUnitStartForBlock(3), 1);
    QCOMPARE(paginator.characterUnitStartForBlock(6), 6); // dialogue after action
    QCOMPARE(paginator.characterUnitStartForBlock(0), 0);
    QCOMPARE(paginator.characterUnitStartForBlock(-4), -4);
}

void TestPaginator::incrementalEqualsFullPass_data()
{
    QTest::addColumn<int>("edit");  // which block to edit
    QTest::addColumn<int>("change"); // words added (negative: removed), or 0 for a new block after
    // Ten scenes of nine blocks plus four dual dialogues make 94 blocks, so 89 is still in range.
    // The picks include headings, cues, speeches, an action and a parenthetical, and neighbours
    // such as 18, which ends one scene, and 19, which starts the next.
    for (int block : {0, 5, 17, 18, 19, 31, 44, 45, 46, 60, 75, 89}) {
        for (int change : {1, 6, -5, 0, 40}) {
            QTest::newRow(qPrintable(QStringLiteral("block %1, change %2").arg(block).arg(change)))
                << block << change;
        }
    }
}

// An edit re-lays out a window only, yet the cache must equal a full pass,
// also when the edit moves page breaks after it.
void TestPaginator::incrementalEqualsFullPass()
{
    QFETCH(int, edit);
    QFETCH(int, change);
    Fixture f;
    ScriptFixture script;
    for (int scene = 0; scene < 10; ++scene) {
        script.heading().action(3 + scene % 4).cue("ANNA").dialogue(2 + scene % 5);
        script.parenthetical().dialogue(3).action(1 + scene % 3).cue("BEN").dialogue(4);
        if (scene % 3 == 0)
            script.dual("ANNA", 3, "BEN", 2);
    }
    f.blocks = script.blocks();
    f.dual = script.dualDialogues();
    QVERIFY(edit < f.blocks.size());

    LayoutCache cache;
    cache.rebuild(Paginator(f.layout, f.blocks, f.dual, nullptr));
    QVERIFY(cache.items().last().page >= 5);

    int changedUntil = edit;
    if (change == 0) {
        f.blocks.insert(edit + 1, ScreenplayBlock(9999, Action, ScriptFixture::words(7)));
        // The range handed to update runs from the edited block to the inserted one; for a text
        // change both ends are edit.
        changedUntil = edit + 1;
    } else if (f.blocks.at(edit).type() != DualDialogue) {
        QString text = f.blocks.at(edit).text();
        // A change of -5 cuts 55 characters. The max keeps the length at 0 or above, because
        // QString::left returns the whole string for a negative one, and a short cue such as BEN
        // would then stay unedited.
        if (change > 0)
            text += QLatin1Char(' ') + ScriptFixture::words(change, QLatin1Char('z'));
        else
            text = text.left(std::max<qsizetype>(0, text.size() + change * 11));
        f.blocks[edit].setText(text);
    }
    const Paginator paginator(f.layout, f.blocks, f.dual, nullptr);
    QVERIFY(cache.update(paginator, f.blocks, edit, changedUntil));
    QString why;
    QVERIFY2(sameItems(cache.items(), paginator.buildLayoutItems(), &why), qPrintable(why));
    QCOMPARE(cache.blockCount(), f.blocks.size());

    // And a second edit right after works from the updated cache.
    f.blocks[0].setText(f.blocks.at(0).text() + QStringLiteral(" AGAIN"));
    const Paginator again(f.layout, f.blocks, f.dual, nullptr);
    QVERIFY(cache.update(again, f.blocks, 0, 0));
    QVERIFY2(sameItems(cache.items(), again.buildLayoutItems(), &why), qPrintable(why));
}

void TestPaginator::incrementalTypingStopsEarly()
{
    Fixture f;
    ScriptFixture script;
    for (int scene = 0; scene < 60; ++scene)
        script.heading().action(4).cue("ANNA").dialogue(3).action(2);
    f.blocks = script.blocks();
    LayoutCache cache;
    cache.rebuild(Paginator(f.layout, f.blocks, f.dual, nullptr));
    // One more letter that does not change the line count.
    const int edit = 151;
    // Each scene has five blocks, so 151 = 30 * 5 + 1 is the first action of the 31st scene, in
    // the middle of 300 blocks.
    QCOMPARE(f.blocks.at(edit).type(), Action);
    f.blocks[edit].setText(f.blocks.at(edit).text() + QLatin1Char('s'));
    QVERIFY(cache.update(Paginator(f.layout, f.blocks, f.dual, nullptr), f.blocks, edit, edit));
    // Once the blocks after the edit land where they were, the rest can be kept. At most four
    // placed blocks show that, while a pass to the end would place about 149.
    QVERIFY2(cache.lastPlacedBlocks() <= 4, qPrintable(QString::number(cache.lastPlacedBlocks())));
}

QUILLANE_TEST_MAIN(TestPaginator)
#include "tst_paginator.moc"
