/*
 * Checks that project content survives being written and read, that the written lines keep their
 * exact form, and that old, odd or damaged files give defined results. Most tests run in memory
 * through writeBytes and readBytes, with richContent and richProduction as a well-filled project
 * and fixtures as stored files. The content handed to a read is input as well as output: its "has"
 * flags choose the parts that are read and its counters are starting values, so tests set them
 * before the call. A rejected file must leave that content as it was.
 */
#include "support/testmain.h"

#include "files/projectfilecontent.h"
#include "files/projectfilereader.h"
#include "files/projectfilewriter.h"
#include "production/productiondata.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// A failed write gives an empty array, so it shows up as a mismatch in the caller. Without
// production data the output holds only the records of the content itself.
QByteArray writeBytes(const ProjectFileContent &content, const ProductionData *production = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!ProjectFileWriter::write(buffer, content, production))
        return QByteArray();
    return buffer.data();
}

// Both content and production are filled in place. Flags or counters that a test needs have to be
// set on content beforehand, because the reader takes them into account.
bool readBytes(const QByteArray &data, ProjectFileContent &content, ProductionData *production = nullptr,
               QString *error = nullptr)
{
    return ProjectFileReader::readData(data, content, production, error);
}

// A fixture that cannot be opened gives empty bytes. The reader rejects empty data, as badFiles
// checks, so a wrong name fails the test that uses it instead of passing unnoticed.
QByteArray readFixture(const QString &name)
{
    QFile file(QuillaneTest::dataPath("projects/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Skipping empty parts drops the empty piece after the final line feed, so last() is the last
// record. It would also hide blank lines between records.
QStringList lines(const QByteArray &data)
{
    return QString::fromUtf8(data).split('\n', Qt::SkipEmptyParts);
}

// Adds the run to the block's own list through formatRanges(); the constructor used here takes
// only id, type and text.
ScreenplayBlock blockWithRun(int id, ScreenplayBlockType type, const QString &text, const TextFormatRange &run)
{
    ScreenplayBlock block(id, type, text);
    block.formatRanges().append(run);
    return block;
}

// A project with something in every record, and text that needs every escape.
ProjectFileContent richContent()
{
    // Mixes a real bar, a lone backslash, a typed backslash and n, a real line feed and a typed
    // backslash and p. Text and escape can be confused in each of these places, so the string is
    // used for many of the fields below.
    const QString nasty = QStringLiteral("bar | back \\ slash \\n and\nbreak \\p");
    ProjectFileContent c;
    // The explicit length of 10 is needed because the bytes contain a zero; a constructor that
    // looks for the terminator would stop there. It also proves that image data is not treated as
    // text.
    c.titlePage = {nasty, "By\nMe | too", "Agent\\n", 2, 18, true, true, "png", QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10), 60};
    c.scriptLocked = true;
    // Both counters lie above the highest ids used here, block 30 and beat 6. The reader raises
    // counters that are too low, so smaller numbers would not come back as they were set.
    c.nextBlockId = 40;
    c.nextBeatId = 9;
    c.estimatedSecondsPerPage = 55;
    c.estimatedSecondsPerPageRead = true;
    TextFormatRange run;
    run.start = 1;
    run.length = 5;
    run.bold = true;
    run.underline = true;
    run.pointSize = 16;
    run.textColor = QColor(255, 0, 0, 200);
    // Overlaps the first run at position 1 and starts before it, although it is appended second.
    // Its text colour and size stay at their defaults, so that unset values are covered too.
    TextFormatRange plain;
    plain.start = 0;
    plain.length = 2;
    plain.italic = true;
    plain.highlightColor = QColor(0, 0, 255);
    ScreenplayBlock action = blockWithRun(2, Action, nasty, run);
    action.formatRanges().append(plain);
    c.blocks = {ScreenplayBlock(1, SceneHeading, QString::fromUtf8("INT. CAF\u00c9 \u2014 DAY")), action,
                ScreenplayBlock(3, DualDialogue), ScreenplayBlock(4, Transition, "CUT TO:")};
    // Column blocks keep their runs, for when the pair is taken apart.
    TextFormatRange spoken;
    spoken.start = 0;
    spoken.length = 2;
    spoken.italic = true;
    c.dualDialogues.insert(3, {{ScreenplayBlock(5, Character, "ANN"), ScreenplayBlock(6, Dialogue, nasty)},
                               {ScreenplayBlock(7, Character, "BOB | X"), blockWithRun(8, Dialogue, "Hi", spoken)}});
    // A marker has no record of its own: its anchor and position are repeated in each ALT record,
    // as in "ALT|3|1|0|512.25|". Both ALTs must come back under a single marker.
    AltRail::AltMarker marker;
    marker.anchorBlockId = 1;
    marker.documentY = 512.25;
    AltRail::Alt stored;
    stored.id = 3;
    stored.name = nasty;
    stored.active = false;
    // An inactive ALT owns its blocks, with ids of their own, while the live one below only names
    // blocks 2 and 4 of the main list. The two cases use different records, ALTBLOCK and ALTREF.
    stored.blocks = {ScreenplayBlock(20, Action, "stored\ntext"), ScreenplayBlock(21, DualDialogue)};
    stored.dualDialogues.insert(21, {{ScreenplayBlock(22, Character, "CAL")}, {blockWithRun(23, Character, "DEE", spoken)}});
    AltRail::Alt live;
    live.id = 4;
    live.name = "Live";
    live.blockIds = {2, 4};
    marker.alts = {stored, live};
    c.altMarkers = {marker};
    // The order is page index, colour number, text.
    c.pageNotes = {{0, 3, nasty}, {2, 7, "second"}};
    // The second marker has an invalid colour, which must stay "no colour" and not turn into
    // black.
    c.actMarkers = {{1500.5, QColor(10, 20, 30, 40)}, {3000, QColor()}};
    BeatData coloured;
    coloured.id = 5;
    coloured.manualTopY = 123.5;
    coloured.height = 80;
    coloured.title = nasty;
    coloured.description = "desc\n| more";
    coloured.color = QColor(1, 2, 3);
    // Black is a valid colour and must be kept apart from no colour, which the second beat has in
    // both places.
    coloured.secondColor = QColor(0, 0, 0);
    coloured.isSetup = true;
    coloured.payoffBeatId = 6;
    coloured.timeAdjustmentSeconds = -30;
    coloured.endsAct = 3;
    coloured.extraFlag = true;
    BeatData uncoloured;
    uncoloured.id = 6;
    uncoloured.assigned = false;
    c.beats = {coloured, uncoloured};
    ProjectFileContent::CatalogueEntry ann;
    ann.name = "ANN";
    ann.notes = nasty;
    ann.hidden = true;
    ann.sortGroup = 1;
    ann.manualOrder = 2;
    c.characters = {ann};
    ProjectFileContent::CatalogueEntry cafe;
    cafe.name = QString::fromUtf8("CAF\u00c9");
    cafe.sortGroup = 2;
    c.locations = {cafe};
    ScreenplayRevisionRelease release;
    release.id = 2;
    release.number = 1;
    release.color = QColor(100, 150, 200, 250);
    release.date = QDate(2026, 3, 5);
    release.dateFormat = "MM|dd\\yyyy";
    release.name = nasty;
    c.revisionReleases = {release};
    ScreenplayRevision revision;
    revision.id = 7;
    revision.pageNumber = 2;
    revision.revisionNumber = 1;
    revision.locked = true;
    revision.releaseId = 2;
    // The milliseconds are there on purpose for the comparison: a format that stops at seconds
    // would lose the 345.
    revision.createdAt = QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 345));
    revision.extraText1 = nasty;
    revision.extraText2 = "two";
    revision.pageSuffix = "A";
    revision.customPageSuffixes.insert(1, "B|C");
    revision.blocks = {blockWithRun(30, Action, "revised text", run)};
    c.revisions = {revision};
    // The cursor names a block by its index in the list, not by its id, so 1 means the block with
    // id 2. Position 4 lies within its text.
    c.cursorBlock = 1;
    c.cursorPos = 4;
    return c;
}

// The order of calls matters: addDepartment returns the id that the item refers to, and addItem
// returns the id that the scene note needs.
ProductionData richProduction()
{
    ProductionData data;
    const int department = data.addDepartment("Props | Set\\dressing");
    ProductionData::ProductionItem item;
    item.name = "Lamp\nold";
    item.departmentIds = {department};
    const int itemId = data.addItem(item);
    data.setSceneItemNote(1, itemId, "note | x");
    data.setScheduleDayText(QDate(2026, 4, 1), "Day one");
    return data;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void richRoundTrip();
    void writtenForms();
    void newProjectForm();
    void olderFormsLoad();
    void fileWithoutHeader();
    void crLfFile();
    void carriageReturnsInsideText();
    void duplicateAltIdsKeepTheirOwnRecords();
    void coloursKeepTheStoredPrecision();
    void keyedRecordsInIdOrder();
    void recordForms_data();
    void recordForms();
    void valuesBroughtIntoRange();
    void countersPassIdsRead();
    void noBlocksGivesOneHeading();
    void missingPartsAreNotRead();
    void badFiles_data();
    void badFiles();
    void unreadablePaths();
    void hugeLine();
    void writeFailures();
};

// Writes, reads and writes again, and expects the same bytes. That alone would miss a value the
// writer never stores, since it would be absent both times, so the values read are also compared
// with the original.
void TestProjectFile::richRoundTrip()
{
    const ProjectFileContent original = richContent();
    const ProductionData production = richProduction();
    const QByteArray first = writeBytes(original, &production);
    QVERIFY(first.startsWith("QLNE|3\n"));

    ProjectFileContent read;
    // Starts well below the stored counter, so the 40 checked further down has to come from the
    // data that is read.
    read.nextBlockId = 1;
    ProductionData readProduction;
    QString error;
    QVERIFY2(readBytes(first, read, &readProduction, &error), qPrintable(error));
    QCOMPARE(writeBytes(read, &readProduction), first);

    QCOMPARE(read.titlePage, original.titlePage);
    QCOMPARE(read.blocks, original.blocks);
    QCOMPARE(read.dualDialogues, original.dualDialogues);
    QCOMPARE(read.pageNotes, original.pageNotes);
    QCOMPARE(read.nextBlockId, 40);
    QCOMPARE(read.nextBeatId, 9);
    QCOMPARE(read.cursorBlock, 1);
    QCOMPARE(read.cursorPos, 4);
    QCOMPARE(read.altMarkers.size(), 1);
    QCOMPARE(read.altMarkers.first().alts.size(), 2);
    const AltRail::Alt &stored = read.altMarkers.first().alts.first();
    QCOMPARE(stored.name, original.altMarkers.first().alts.first().name);
    QCOMPARE(stored.blocks, original.altMarkers.first().alts.first().blocks);
    QCOMPARE(stored.dualDialogues, original.altMarkers.first().alts.first().dualDialogues);
    // A live ALT keeps just the ids of its blocks, in order; the blocks themselves are in the main
    // list.
    QCOMPARE(read.altMarkers.first().alts.last().blockIds, QList<int>({2, 4}));
    QCOMPARE(read.beats.size(), 2);
    QCOMPARE(read.beats.at(0).title, original.beats.at(0).title);
    QCOMPARE(read.beats.at(0).color, QColor(1, 2, 3));
    QCOMPARE(read.beats.at(0).secondColor, QColor(0, 0, 0)); // a real black stays black
    QVERIFY(!read.beats.at(1).color.isValid());              // no colour stays none
    QVERIFY(!read.beats.at(1).secondColor.isValid());        // the second one too
    QCOMPARE(read.actMarkers.at(0).color, QColor(10, 20, 30, 40));
    QVERIFY(!read.actMarkers.at(1).color.isValid());
    QCOMPARE(read.characters.first().notes, original.characters.first().notes);
    QCOMPARE(read.revisionReleases.first().name, original.revisionReleases.first().name);
    QCOMPARE(read.revisionReleases.first().dateFormat, QStringLiteral("MM|dd\\yyyy"));
    QCOMPARE(read.revisions.first().blocks, original.revisions.first().blocks);
    QCOMPARE(read.revisions.first().createdAt, original.revisions.first().createdAt);
    QCOMPARE(read.revisions.first().customPageSuffixes.value(1), QStringLiteral("B|C"));
    QCOMPARE(readProduction.departments().size(), production.departments().size());
    QCOMPARE(readProduction.items(), production.items());
    QCOMPARE(readProduction.scheduleDayText(QDate(2026, 4, 1)), QStringLiteral("Day one"));
}

// Pins the text of single records. Files already saved depend on these forms, and a round trip
// would not notice a change made to reader and writer together.
void TestProjectFile::writtenForms()
{
    const QStringList written = lines(writeBytes(richContent()));
    // Returns the first line with the prefix, or an empty string if there is none. The prefix
    // should end in a bar where keywords overlap: "ALT" alone would also match ALTBLOCK and
    // ALTREF.
    auto record = [&written](const QString &prefix) {
        for (const QString &line : written) {
            if (line.startsWith(prefix))
                return line;
        }
        return QString();
    };
    // Every text field fully escaped, so a field never splits.
    QCOMPARE(record("TITLEPAGE|").section('|', 1, 1), QStringLiteral("bar \\p back \\\\ slash \\\\n and\\nbreak \\\\p"));
    // The notes contain a bar, so a count of exactly 6 shows that it was escaped. The beat below
    // has a bar in both title and description and still gives 14.
    QCOMPARE(record("CHARACTER|").split('|').size(), 6);
    QCOMPARE(record("BEAT|5|").split('|').size(), 14);
    // The two colours, the title and the description are the four empty fields at the end. An
    // invalid colour is written as nothing, not as zeros.
    QCOMPARE(record("BEAT|6|"), QStringLiteral("BEAT|6|0|-1|120|0|0|-1|0|0||||"));
    // After block id, start and length come bold, italic, underline, size, text colour and
    // highlight. Colours are written with alpha first: the alpha of 200 in the next record is c8,
    // which gives #c8ff0000.
    QCOMPARE(record("FORMAT|2|0|"), QStringLiteral("FORMAT|2|0|2|0|1|0|0||#ff0000ff"));
    QCOMPARE(record("FORMAT|2|1|"), QStringLiteral("FORMAT|2|1|5|1|0|1|16|#c8ff0000|"));
    // Act markers use decimal red, green, blue and alpha, unlike the hexadecimal colours of the
    // runs.
    QCOMPARE(record("ACTMARKER|1500"), QStringLiteral("ACTMARKER|1500.5|10,20,30,40"));
    QCOMPARE(record("ALT|3|"), QStringLiteral("ALT|3|1|0|512.25|bar \\p back \\\\ slash \\\\n and\\nbreak \\\\p"));
    QCOMPARE(record("ALTREF|"), QStringLiteral("ALTREF|4|2"));
    QCOMPARE(record("DUALFORMAT|"), QStringLiteral("DUALFORMAT|3|8|0|2|0|1|0|0||"));
    // Three ids come before the run: the ALT, the pair inside it and the block. A pair in the main
    // script needs only the last two, as in the DUALFORMAT record above.
    QCOMPARE(record("ALTDUALFORMAT|"), QStringLiteral("ALTDUALFORMAT|3|21|23|0|2|0|1|0|0||"));
    QCOMPARE(record("REVISIONRELEASE|").section('|', 0, 8), QStringLiteral("REVISIONRELEASE|2|1|100|150|200|250|1|2026-03-05"));
    QCOMPARE(record("REVISION|").section('|', 6, 7), QStringLiteral("2026-03-05T10:11:12.345|"));
    QCOMPARE(written.last(), QStringLiteral("CURSOR|1|4"));
    // Records in their fixed order.
    QStringList order;
    // Repeats that follow each other are folded into one entry, so the list does not depend on how
    // many blocks or beats there are. BLOCK appears twice because the runs of block 2 stand
    // directly after it, before blocks 3 and 4.
    for (const QString &line : written) {
        const QString key = line.section('|', 0, 0);
        if (order.isEmpty() || order.last() != key)
            order.append(key);
    }
    QCOMPARE(order, QStringList({"QLNE", "TITLEPAGE", "SCRIPTLOCKED", "NEXTBLOCKID", "NEXTBEATID",
                                 "ESTIMATEDSECONDSPERPAGE", "BLOCK", "FORMAT", "BLOCK", "DUAL", "DUALLEFTBLOCK",
                                 "DUALRIGHTBLOCK", "DUALFORMAT", "ALT", "ALTBLOCK", "ALTDUAL", "ALTDUALLEFTBLOCK",
                                 "ALTDUALRIGHTBLOCK", "ALTDUALFORMAT", "ALT", "ALTREF", "PAGENOTE", "ACTMARKER", "BEAT",
                                 "CHARACTER", "LOCATION", "REVISIONRELEASE", "REVISION", "REVISIONPAGESUFFIX",
                                 "REVISIONBLOCK", "REVISIONFORMAT", "CURSOR"}));
    // Real numbers keep six significant digits, so 123456.75 loses its fraction, and a larger
    // value changes to exponent form. Positions such as 512.25 and 1500.5 fit in six digits, which
    // is why they round trip exactly in the other tests.
    QCOMPARE(ProjectFileWriter::formatReal(123456.75), QStringLiteral("123457"));
    QCOMPARE(ProjectFileWriter::formatReal(-1.0), QStringLiteral("-1"));
    QCOMPARE(ProjectFileWriter::formatReal(1500000.0), QStringLiteral("1.5e+06"));
}

// Pins the defaults of a project with one empty heading. Afterwards the parts are switched off,
// and their records have to vanish altogether instead of being written with default values.
void TestProjectFile::newProjectForm()
{
    ProjectFileContent c;
    c.blocks = {ScreenplayBlock(1, SceneHeading)};
    QCOMPARE(lines(writeBytes(c)),
             QStringList({"QLNE|3", "TITLEPAGE||||0|12|0|0|||100", "SCRIPTLOCKED|0", "NEXTBLOCKID|2", "NEXTBEATID|1",
                          "ESTIMATEDSECONDSPERPAGE|60", "BLOCK|1|SceneHeading|", "CURSOR|0|0"}));
    // What remains without these parts is the header, the block counter, the blocks and the
    // cursor.
    c.hasDocument = c.hasBeatRail = c.hasBeatList = c.hasAltRail = c.hasBeatIdCounter = false;
    QCOMPARE(lines(writeBytes(c)), QStringList({"QLNE|3", "NEXTBLOCKID|2", "BLOCK|1|SceneHeading|", "CURSOR|0|0"}));
}

// Reads a fixture of version 2 records. The expectations say how each older form maps to the
// present fields, so the reader has to go on accepting them even though the writer produces
// version 3.
void TestProjectFile::olderFormsLoad()
{
    ProjectFileContent c;
    QString error;
    QVERIFY2(readBytes(readFixture("v2-older-forms.qlne"), c, nullptr, &error), qPrintable(error));

    QCOMPARE(c.titlePage.title, QStringLiteral("My Title"));
    QCOMPARE(c.titlePage.writtenBy, QStringLiteral("Written by\nA. Writer"));
    QCOMPARE(c.titlePage.contact, QStringLiteral("Agent\nPhone"));
    QCOMPARE(c.titlePage.style, 1);
    QCOMPARE(c.titlePage.fontSize, 14);
    QVERIFY(c.titlePage.bold && !c.titlePage.italic);
    QVERIFY(c.titlePage.imageData.isEmpty());
    QCOMPARE(c.titlePage.imageScale, 80);
    QVERIFY(c.scriptLocked);
    QCOMPARE(c.estimatedSecondsPerPage, 45);

    QCOMPARE(c.blocks.size(), 5);
    // The last \n in this literal is a line feed as well: the expected text has "C:", a break and
    // then "ew". A backslash followed by n in the block text of this fixture is read as a break,
    // even inside a path.
    QCOMPARE(c.blocks.at(1).text(), QStringLiteral("A bar | stays, a break\nhere and C:\new"));
    QCOMPARE(c.blocks.at(1).formatRanges().size(), 2);
    const TextFormatRange first = c.blocks.at(1).formatRanges().at(0);
    QCOMPARE(first.start, 2);
    QVERIFY(first.italic && first.underline && !first.bold);
    QCOMPARE(first.pointSize, 14);
    QCOMPARE(first.textColor, QColor(255, 0, 0));
    QCOMPARE(first.highlightColor, QColor(0, 255, 0, 128));
    QVERIFY(!c.blocks.at(1).formatRanges().at(1).textColor.isValid());
    QCOMPARE(c.blocks.at(3).type(), Action); // an unknown type keyword
    QCOMPARE(c.dualDialogues.value(10).right.at(1).text(), QStringLiteral("No | way"));

    QCOMPARE(c.altMarkers.size(), 1);
    const AltRail::AltMarker &marker = c.altMarkers.first();
    QCOMPARE(marker.documentY, 512.25);
    QCOMPARE(marker.alts.size(), 2);
    QCOMPARE(marker.alts.at(0).name, QStringLiteral("Take two | alt"));
    QVERIFY(!marker.alts.at(0).active);
    QCOMPARE(marker.alts.at(0).blocks.size(), 1);
    QCOMPARE(marker.alts.at(0).dualDialogues.value(21).left.first().text(), QStringLiteral("CAL"));
    QCOMPARE(marker.alts.at(1).blockIds, QList<int>({8}));

    QCOMPARE(c.pageNotes.size(), 2);
    QCOMPARE(c.pageNotes.at(1).text, QStringLiteral("Second | note"));
    QCOMPARE(c.actMarkers.size(), 3);
    QCOMPARE(c.actMarkers.at(0).color, QColor(10, 20, 30, 255));
    QCOMPARE(c.actMarkers.at(1).color, QColor(1, 2, 3, 4));
    QVERIFY(!c.actMarkers.at(2).color.isValid());

    QCOMPARE(c.beats.size(), 2); // the 12-field record is skipped
    QCOMPARE(c.beats.at(0).description, QStringLiteral("Desc | with bar\nand break"));
    QCOMPARE(c.beats.at(0).secondColor, QColor(0, 0, 0)); // older files: zeros are black
    QCOMPARE(c.beats.at(0).payoffBeatId, 4);
    QCOMPARE(c.beats.at(0).timeAdjustmentSeconds, -5);
    QVERIFY(!c.beats.at(1).color.isValid());
    QVERIFY(!c.beats.at(1).secondColor.isValid());
    QCOMPARE(c.nextBeatId, 5);

    QCOMPARE(c.characters.size(), 3);
    QCOMPARE(c.characters.at(0).notes, QStringLiteral("old notes | joined"));
    QCOMPARE(c.characters.at(0).sortGroup, 0);
    QCOMPARE(c.characters.at(1).sortGroup, 2);
    QCOMPARE(c.characters.at(1).manualOrder, 3);
    QCOMPARE(c.locations.first().notes, QStringLiteral("Big house\nold"));

    QCOMPARE(c.revisionReleases.size(), 2);
    QCOMPARE(c.revisionReleases.at(0).dateFormat, QStringLiteral("MM\\dd|"));
    // The expected name has two backslashes followed by a plain n, not a line break.
    QCOMPARE(c.revisionReleases.at(0).name, QStringLiteral("BLUE \\\\n REV | x"));
    QCOMPARE(c.revisionReleases.at(0).date, QDate(2026, 3, 5));
    QVERIFY(!c.revisionReleases.at(1).color.isValid());
    QVERIFY(!c.revisionReleases.at(1).date.isValid());

    QCOMPARE(c.revisions.size(), 4);
    QCOMPARE(c.revisions.at(0).createdAt, QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 345)));
    QVERIFY(!c.revisions.at(0).lockedAt.isValid());
    QVERIFY(c.revisions.at(0).extraText2.isEmpty());
    QCOMPARE(c.revisions.at(1).extraText2, QStringLiteral("e2 more"));
    QCOMPARE(c.revisions.at(1).releaseId, 0);
    QCOMPARE(c.revisions.at(2).releaseId, 2);
    QVERIFY(c.revisions.at(2).pageSuffix.isEmpty());
    QCOMPARE(c.revisions.at(3).pageSuffix, QStringLiteral("A"));
    QCOMPARE(c.revisions.at(3).customPageSuffixes.value(0), QStringLiteral("A|B"));
    QCOMPARE(c.revisions.at(3).blocks.size(), 1);
    QCOMPARE(c.revisions.at(3).blocks.first().text(), QStringLiteral("Revised | text"));
    QCOMPARE(c.revisions.at(3).blocks.first().formatRanges().first().textColor, QColor(0x11, 0x22, 0x33));

    // The three revisions without blocks get an empty heading each, past the
    // revision block 30 (not the stored 3).
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(c.revisions.at(i).blocks.size(), 1);
        QCOMPARE(c.revisions.at(i).blocks.first().blockId(), 31 + i);
        QVERIFY(c.revisions.at(i).blocks.first().text().isEmpty());
    }
    // The added headings took 31, 32 and 33, so the next free id is 34.
    QCOMPARE(c.nextBlockId, 34);
    QCOMPARE(c.cursorBlock, 2);
    QCOMPARE(c.cursorPos, 5);
}

// A file that does not begin with a QLNE line still loads. The counter is set beforehand to show
// that the reader keeps the caller's value when the file stores none.
void TestProjectFile::fileWithoutHeader()
{
    ProjectFileContent c;
    c.nextBlockId = 17;
    QVERIFY(readBytes(readFixture("v2-no-header.qlne"), c));
    QCOMPARE(c.blocks.size(), 1);
    QCOMPARE(c.blocks.first().text(), QStringLiteral("No header here"));
    QCOMPARE(c.nextBlockId, 17); // no NEXTBLOCKID record: the counter as it was
    QCOMPARE(c.cursorPos, 3);
}

// With CRLF endings the carriage return must not become part of the last field, which for a block
// is its text.
void TestProjectFile::crLfFile()
{
    ProjectFileContent c;
    QVERIFY(readBytes(readFixture("v2-crlf.qlne"), c));
    QCOMPARE(c.blocks.first().text(), QStringLiteral("crlf line"));
    QCOMPARE(c.nextBlockId, 5);
}

// A carriage return inside a block's text is a line break: written back it
// reads the same, wherever it stood in the line.
void TestProjectFile::carriageReturnsInsideText()
{
    ProjectFileContent c;
    QVERIFY(readBytes(readFixture("carriage-returns-inside-text.qlne"), c));
    QCOMPARE(c.blocks.size(), 2);
    QCOMPARE(c.blocks.at(0).text(), QStringLiteral("one\ntwo"));
    QCOMPARE(c.blocks.at(1).text(), QStringLiteral("a\n\nb\nc"));
    ProjectFileContent again;
    // The first read has turned the carriage returns into line breaks, and the writer stores those
    // escaped, so the second read must give equal blocks.
    QVERIFY(readBytes(writeBytes(c), again));
    QCOMPARE(again.blocks, c.blocks);
}

// A damaged file names one ALT id twice: each ALT keeps the records that
// follow it, the second one under a fresh id, and the file saves and reads
// the same. What an active ALT stores beside its live blocks is never saved
// and is dropped.
void TestProjectFile::duplicateAltIdsKeepTheirOwnRecords()
{
    ProjectFileContent c;
    c.hasAltRail = true;
    QVERIFY(readBytes(readFixture("duplicate-alt-ids.qlne"), c));
    QCOMPARE(c.altMarkers.size(), 1);
    QCOMPARE(c.altMarkers.first().alts.size(), 2);
    const AltRail::Alt &first = c.altMarkers.first().alts.at(0);
    QCOMPARE(first.id, 4);
    QCOMPARE(first.name, QStringLiteral("First"));
    QVERIFY(!first.active);
    QCOMPARE(first.blocks, QList<ScreenplayBlock>({ScreenplayBlock(20, Action, "Stored")}));
    QVERIFY(first.blockIds.isEmpty());
    const AltRail::Alt &second = c.altMarkers.first().alts.at(1);
    // The repeated 4 is replaced by 5, which no other ALT here uses. The name and the records
    // after it still belong to the second ALT, so records must be assigned by position and not by
    // looking up the id.
    QCOMPARE(second.id, 5);
    QCOMPARE(second.name, QStringLiteral("Second"));
    QVERIFY(second.active);
    QCOMPARE(second.blockIds, QList<int>{7});
    QVERIFY(second.blocks.isEmpty());

    // Comparing bytes covers the whole ALT structure at once and shows that the repaired ids are
    // stable: another save and open changes nothing more.
    const QByteArray written = writeBytes(c);
    ProjectFileContent again;
    again.hasAltRail = true;
    QVERIFY(readBytes(written, again));
    QCOMPARE(writeBytes(again), written);
}

// The file stores eight bits per channel; a colour written with more reads
// as what a save writes back, so save and open keep the runs.
// Pairs of speeches, an ALT's pairs and a revision's page numbers are kept
// by id: they are written in id order, whatever order they were made in, so
// saving, opening and saving again gives the same bytes.
void TestProjectFile::keyedRecordsInIdOrder()
{
    // The ids are deliberately unsorted and numerous, so that neither insertion order nor the
    // order of a hash table is likely to pass for id order.
    const QList<int> made = {907, 13, 512, 40, 77, 3, 260, 1001, 58, 640, 21, 333};
    QList<int> sorted = made;
    std::sort(sorted.begin(), sorted.end());
    ProjectFileContent content;
    AltRail::AltMarker marker;
    AltRail::Alt stored;
    stored.id = 1;
    stored.active = false;
    ScreenplayRevision revision;
    revision.id = 1;
    revision.blocks = {ScreenplayBlock(5000, Action, QStringLiteral("x"))};
    // The ids are spread out so that none meet: main pairs stay below 1004, ALT pairs lie between
    // 2003 and 3001, their speeches between 3003 and 4001, and the revision block is 5000. The
    // counter lies above them all.
    content.nextBlockId = 6000;
    for (int id : made) {
        content.blocks.append(ScreenplayBlock(id, DualDialogue));
        content.dualDialogues.insert(id, {{ScreenplayBlock(id + 1, Character, QStringLiteral("ANN"))},
                                          {ScreenplayBlock(id + 2, Character, QStringLiteral("BOB"))}});
        stored.blocks.append(ScreenplayBlock(id + 2000, DualDialogue));
        stored.dualDialogues.insert(id + 2000, {{ScreenplayBlock(id + 3000, Character, QStringLiteral("ANN"))}, {}});
        revision.customPageSuffixes.insert(id, QStringLiteral("P%1").arg(id));
    }
    marker.alts = {stored};
    content.altMarkers = {marker};
    content.revisions = {revision};
    QList<int> pairs, altPairs, pages;
    for (const QString &line : lines(writeBytes(content))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.first() == QLatin1String("DUAL"))
            pairs.append(fields.at(1).toInt());
        else if (fields.first() == QLatin1String("ALTDUAL"))
            altPairs.append(fields.at(2).toInt() - 2000);
        else if (fields.first() == QLatin1String("REVISIONPAGESUFFIX"))
            pages.append(fields.at(2).toInt());
    }
    QCOMPARE(pairs, sorted);
    QCOMPARE(altPairs, sorted);
    QCOMPARE(pages, sorted);
}

void TestProjectFile::coloursKeepTheStoredPrecision()
{
    ProjectFileContent c;
    QVERIFY(readBytes("QLNE|2\nBLOCK|7|Action|colour\nFORMAT|7|0|3|0|0|0|0|#ffff0000f800|red\n", c));
    const TextFormatRange &run = c.blocks.first().formatRanges().first();
    // The record gives four hex digits per channel. Blue is f800, or 63488; divided by 257 that is
    // about 247, which is f7, whereas cutting off the low byte would give f8. The highlight shows
    // that a colour name is read too.
    QCOMPARE(run.textColor, QColor::fromRgba(0xffff00f7));
    QCOMPARE(run.highlightColor, QColor(Qt::red));
    ProjectFileContent again;
    QVERIFY(readBytes(writeBytes(c), again));
    QCOMPARE(again.blocks, c.blocks);
}

// Each record is read as a version 2 file of its own. The column "what" tells recordForms which
// values to put together for the comparison, and "expected" is written in that joined form.
void TestProjectFile::recordForms_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    // The record ends after the style, so the rest takes its defaults: size 12, not bold, not
    // italic, no image, scale 100.
    QTest::newRow("short title page") << QByteArray("TITLEPAGE|T|W|C|2") << "title"
                                      << "T/W/C/2/12/0/0/0/100";
    // The fifth-last slot order is unchanged here: the 5 is the number of image bytes, and the
    // missing scale becomes 100.
    QTest::newRow("title image") << QByteArray("TITLEPAGE|T|W|C|0|12|0|1|png|aGVsbG8=") << "title"
                                 << "T/W/C/0/12/0/1/5/100";
    QTest::newRow("character 4 fields") << QByteArray("CHARACTER|MARY|1|notes") << "character" << "MARY/1/notes/0/0";
    // A field beyond the sixth is ignored. With only four fields, as in the row above, sort group
    // and manual order are 0; with two, as in the row below, the whole record is skipped.
    QTest::newRow("character 6 fields") << QByteArray("CHARACTER|MARY|0|n|1|7|extra") << "character" << "MARY/0/n/1/7";
    QTest::newRow("character 2 fields") << QByteArray("CHARACTER|MARY") << "character" << "";
    QTest::newRow("beat colours") << QByteArray("BEAT|1|1|0|100|0|0|-1|0|0|10,20,30|0,0,0|T|D") << "beat"
                                  << "#ff0a141e/#ff000000";
    // A colour needs at least red, green and blue. Two parts give no colour, just like the empty
    // field, so only the slash between the two remains.
    QTest::newRow("beat two parts") << QByteArray("BEAT|1|1|0|100|0|0|-1|0|0|10,20||T|D") << "beat" << "/";
    // The file holds two backslashes and an n. They are read from left to right as one backslash
    // and a plain n, so no line break appears.
    QTest::newRow("release backslash n") << QByteArray("REVISIONRELEASE|1|1|0|0|0|255|0|||A\\\\nB") << "release"
                                         << "A\\nB";
    // The text is the last field of the record, so a bare bar belongs to it and the fields after
    // the third are joined again.
    QTest::newRow("block text bar") << QByteArray("BLOCK|1|Action|a|b\\nc") << "block" << "a|b\nc";
    // The expected 1 is the numeric value of the block type, so reordering ScreenplayBlockType
    // changes the outcome of this row.
    QTest::newRow("block type case") << QByteArray("BLOCK|1|action|x") << "blocktype" << "1";
    // A run is attached to a block that has already been read. Standing before its block it finds
    // none and is dropped, without failing the file.
    QTest::newRow("format before block") << QByteArray("FORMAT|1|0|1|1|0|0|0||\nBLOCK|1|Action|x") << "runs" << "0";
}

void TestProjectFile::recordForms()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    ProjectFileContent c;
    QVERIFY(readBytes("QLNE|2\n" + record + "\n", c));
    // Stays empty if no branch below matches, so a new value of "what" needs a branch of its own.
    QString found;
    if (what == "title") {
        const auto &t = c.titlePage;
        found = QStringList({t.title, t.writtenBy, t.contact, QString::number(t.style), QString::number(t.fontSize),
                             QString::number(t.bold), QString::number(t.italic),
                             QString::number(t.imageData.size()), QString::number(t.imageScale)})
                    .join('/');
    } else if (what == "character") {
        // The row with two fields yields no entry at all, so first() may not be called before this
        // check. The other branches rely on their rows giving an entry.
        if (!c.characters.isEmpty()) {
            const auto &e = c.characters.first();
            found = QStringList({e.name, QString::number(e.hidden), e.notes, QString::number(e.sortGroup),
                                 QString::number(e.manualOrder)})
                        .join('/');
        }
    } else if (what == "beat") {
        found = ProjectFileWriter::formatHexColor(c.beats.first().color) + '/'
            + ProjectFileWriter::formatHexColor(c.beats.first().secondColor);
    } else if (what == "release") {
        found = c.revisionReleases.first().name;
    } else if (what == "block") {
        found = c.blocks.first().text();
    } else if (what == "blocktype") {
        found = QString::number(int(c.blocks.first().type()));
    } else if (what == "runs") {
        found = QString::number(c.blocks.first().formatRanges().size());
    }
    QCOMPARE(found, expected);
}

// Gives values that are too large, too small or no numbers at all. The file has to load anyway,
// with each value moved to the nearest allowed one or to its fallback, instead of being refused.
void TestProjectFile::valuesBroughtIntoRange()
{
    const QByteArray data = "QLNE|2\n"
                            "BLOCK|1|Action|hello\n"
                            "FORMAT|1|3|99999999999|1|0|0|500||\n"   // length out of int range reads 0
                            "FORMAT|1|-4|2147483647|0|1|0|-3|nonsense|#zz\n"
                            "FORMAT|1|40|5|0|0|1|12||\n"
                            "FORMAT|1|two|x1|yes|0|0|12pt||\n"   // words read as 0
                            "BEAT|1|1|nan|-7|0|0|-1|0|9|1,2,3|1,2,3|T|D\n"
                            "BEAT|2|1|1e999|0|0|0|-1|0|-2|1,2,3|1,2,3|T|D\n"
                            "CHARACTER|X|1|n|7|0\n"
                            "PAGENOTE|-3|12|n\n"
                            "ACTMARKER|inf|300,-5,20,999\n"
                            "ESTIMATEDSECONDSPERPAGE|-20\n"
                            "ALT|1|1|0|nan|a\n"
                            "CURSOR|900|-4\n";
    ProjectFileContent c;
    QVERIFY(readBytes(data, c));
    // Runs are limited to the text "hello", which has 5 characters. They stay in file order and
    // are kept even at length 0, so the indexes match the FORMAT lines above.
    const QList<TextFormatRange> &runs = c.blocks.first().formatRanges();
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs.at(3).start, 0);
    QCOMPARE(runs.at(3).length, 0);
    QVERIFY(!runs.at(3).bold);
    QCOMPARE(runs.at(3).pointSize, 0);
    QCOMPARE(runs.at(0).start, 3);
    QCOMPARE(runs.at(0).length, 0);
    QCOMPARE(runs.at(0).pointSize, 144);
    // Start -4 becomes 0, and the length is then cut to the 5 characters available. Adding start
    // and length without care could overflow at 2147483647.
    QCOMPARE(runs.at(1).start, 0);
    QCOMPARE(runs.at(1).length, 5);
    QCOMPARE(runs.at(1).pointSize, -3); // the screenplay size, as stored
    QVERIFY(!runs.at(1).textColor.isValid() && !runs.at(1).highlightColor.isValid());
    // Start 40 moves to the end of the text at 5, which leaves no room for the length.
    QCOMPARE(runs.at(2).start, 5);
    QCOMPARE(runs.at(2).length, 0);
    // The words nan and inf, and 1e999, which is too large for a double, all end as 0, so no
    // position that breaks later arithmetic or comparisons gets in.
    QCOMPARE(c.beats.at(0).manualTopY, 0.0);
    QCOMPARE(c.beats.at(0).height, 1);
    QCOMPARE(c.beats.at(0).endsAct, 5);
    QCOMPARE(c.beats.at(1).manualTopY, 0.0);
    QCOMPARE(c.beats.at(1).endsAct, 0);
    QCOMPARE(c.characters.first().sortGroup, 2);
    QCOMPARE(c.pageNotes.first().pageIndex, 0);
    QCOMPARE(c.pageNotes.first().color, 7);
    QCOMPARE(c.actMarkers.first().documentY, 0.0);
    // Each channel is limited by itself: 300 becomes 255, -5 becomes 0 and 999 becomes 255.
    QCOMPARE(c.actMarkers.first().color, QColor(255, 0, 20, 255));
    QCOMPARE(c.estimatedSecondsPerPage, 1);
    QCOMPARE(c.altMarkers.first().documentY, 0.0);
    // There is one block, so index 900 falls back to 0, and the negative position becomes 0 too.
    QCOMPARE(c.cursorBlock, 0);
    QCOMPARE(c.cursorPos, 0);
}

// The stored counters are too low for the ids in the same file. The highest block id is 30 and
// belongs to a block stored in an ALT, so ids outside the main list have to count as well;
// otherwise a new block could get an id already in use.
void TestProjectFile::countersPassIdsRead()
{
    const QByteArray data = "QLNE|3\nNEXTBLOCKID|2\nNEXTBEATID|1\nBLOCK|5|Action|x\nDUAL|9\n"
                            "DUALLEFTBLOCK|9|12|Character|A\nALT|0|5|0|0|a\nALTBLOCK|0|30|Action|s\n"
                            "BEAT|44|1|0|100|0|0|-1|0|0|||T|D\nCURSOR|0|0\n";
    ProjectFileContent c;
    QVERIFY(readBytes(data, c));
    QCOMPARE(c.nextBlockId, 31);
    QCOMPARE(c.nextBeatId, 45);
}

// A file with records but without blocks is accepted. The heading takes the stored counter 8 as
// its id, the counter moves on to 9, and the cursor returns to the start because block 4 does not
// exist.
void TestProjectFile::noBlocksGivesOneHeading()
{
    ProjectFileContent c;
    QVERIFY(readBytes("QLNE|3\nNEXTBLOCKID|8\nCURSOR|4|9\n", c));
    QCOMPARE(c.blocks.size(), 1);
    QCOMPARE(c.blocks.first().type(), SceneHeading);
    QCOMPARE(c.blocks.first().blockId(), 8);
    QCOMPARE(c.nextBlockId, 9);
    QCOMPARE(c.cursorBlock, 0);
    QCOMPARE(c.cursorPos, 0);
}

// Reads a full file with the optional parts switched off. Their records are passed over without an
// error, and nextBeatId stays 3 although the file stores 9 and contains beats.
void TestProjectFile::missingPartsAreNotRead()
{
    ProjectFileContent c;
    c.hasDocument = c.hasBeatRail = c.hasBeatList = c.hasAltRail = c.hasBeatIdCounter = false;
    c.nextBeatId = 3;
    QVERIFY(readBytes(writeBytes(richContent()), c));
    QVERIFY(c.characters.isEmpty() && c.revisions.isEmpty() && c.beats.isEmpty() && c.altMarkers.isEmpty());
    QVERIFY(c.actMarkers.isEmpty() && !c.scriptLocked && !c.estimatedSecondsPerPageRead);
    QCOMPARE(c.nextBeatId, 3);
    QCOMPARE(c.blocks.size(), 4);
}

void TestProjectFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray whole = writeBytes(richContent());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated version 3") << whole.left(whole.size() / 2);
    // Removing two bytes leaves the closing CURSOR record incomplete. In version 3 that is enough
    // to refuse the file, while the version 2 records in recordForms load without a CURSOR line.
    QTest::newRow("last line cut") << whole.left(whole.size() - 2);
    QByteArray random(4096, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // 32-bit product wraps around by definition, and the byte is taken from bits 16 to 23.
    quint32 seed = 12345;
    for (char &byte : random) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    QTest::newRow("random bytes") << random;
    static const char withNul[] = "QLNE|2\nBLOCK|1|Action|a\0b\n";
    // The length is passed because the data contains a zero byte, and 1 is subtracted to leave out
    // the terminator that the compiler adds to the literal.
    QTest::newRow("nul bytes") << QByteArray(withNul, sizeof(withNul) - 1);
    // The byte c3 starts a sequence of two bytes, but 28 cannot continue one.
    QTest::newRow("invalid utf-8") << QByteArray("QLNE|2\nBLOCK|1|Action|\xc3\x28\n");
    QTest::newRow("no records") << QByteArray("hello world\nthis is not a project\n");
}

void TestProjectFile::badFiles()
{
    QFETCH(QByteArray, data);
    ProjectFileContent c;
    // Stands for the project that is already open. A failed read must not replace or empty it, so
    // the reader may hand over its result only once the whole file has been accepted.
    c.blocks = {ScreenplayBlock(3, Action, "kept")};
    ProductionData production;
    QString error;
    QVERIFY(!readBytes(data, c, &production, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(c.blocks.size(), 1);
    QCOMPARE(c.blocks.first().text(), QStringLiteral("kept"));
}

void TestProjectFile::unreadablePaths()
{
    QTemporaryDir dir;
    ProjectFileContent c;
    QString error;
    QVERIFY(!ProjectFileReader::readFile(dir.filePath("missing.qlne"), c, nullptr, &error));
    QVERIFY(!error.isEmpty());
    // Cleared so that the message of the first failure cannot satisfy the check after the second.
    error.clear();
    // The path exists but is a directory, so the failure must be reported here too and not be
    // mistaken for an empty file.
    QVERIFY(!ProjectFileReader::readFile(dir.path(), c, nullptr, &error));
    QVERIFY(!error.isEmpty());
}

// Reads a block text of 4 MiB and a line of about a million empty fields, which has no keyword and
// is ignored. The cursor is stored 5 characters past the text and is brought back to its end.
void TestProjectFile::hugeLine()
{
    const QString longText(4 * 1024 * 1024, QLatin1Char('x'));
    const QByteArray data = "QLNE|3\nBLOCK|1|Action|" + longText.toUtf8() + "\n" + QByteArray(1024 * 1024, '|')
        + "\nCURSOR|0|" + QByteArray::number(longText.size() + 5) + "\n";
    ProjectFileContent c;
    QVERIFY(readBytes(data, c));
    QCOMPARE(c.blocks.first().text().size(), longText.size());
    QCOMPARE(c.cursorPos, int(longText.size()));
}

void TestProjectFile::writeFailures()
{
    // Opens normally but fails on each write, as a full disk would, so write() has to notice the
    // result of writing and not just of opening.
    class FailingDevice : public QIODevice
    {
    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *, qint64) override { return -1; }
    };
    FailingDevice full;
    full.open(QIODevice::WriteOnly);
    QVERIFY(!ProjectFileWriter::write(full, richContent(), nullptr));

    QTemporaryDir dir;
    const QString existing = dir.filePath("old.qlne");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("previous");
    file.close();
    QString error;
    // The parent of this path is a regular file, so nothing can be created below it, whatever the
    // permissions are.
    QVERIFY(!ProjectFileWriter::writeFile(existing + "/sub.qlne", richContent(), nullptr, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!ProjectFileWriter::writeFile(dir.path(), richContent(), nullptr, &error));
    QVERIFY(QFileInfo(dir.path()).isDir());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Neither failed attempt may have touched the earlier file. The last part then writes over it,
    // to show that an existing target is replaced when saving works.
    QCOMPARE(file.readAll(), QByteArray("previous"));
    file.close();

    QVERIFY(ProjectFileWriter::writeFile(existing, richContent(), nullptr, &error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("QLNE|3\n"));
}

QUILLANE_TEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
