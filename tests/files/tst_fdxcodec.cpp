/*
 * Checks the reading and writing of Final Draft XML. Small documents are built from string helpers
 * and read through an in-memory buffer, while larger cases come from data files. The tests cover
 * how paragraphs turn into blocks, how dual dialogue is split into columns, how broken input is
 * refused and which XML is written. Several of them write a script and read it back, so reader and
 * writer are also checked against each other.
 */
#include "support/testmain.h"

#include "files/fdxcodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Returns the script whether or not reading worked; callers that care about the result pass `ok`.
FdxCodec::Script readXml(const QByteArray &xml, bool *ok = nullptr)
{
    QBuffer buffer;
    // The data has to be set before opening, because QBuffer ignores setData() on an open buffer.
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    FdxCodec::Script script;
    const bool result = FdxCodec::read(buffer, script);
    if (ok)
        *ok = result;
    return script;
}

// Puts paragraphs into the smallest document the reader accepts: the FinalDraft root with one
// Content element.
QByteArray wrap(const QByteArray &paragraphs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"1\"><Content>"
        + paragraphs + "</Content></FinalDraft>\n";
}

// Type and text go in unescaped, so a caller can pass entities such as &amp; and must escape plain
// markup itself.
QByteArray paragraph(const QByteArray &type, const QByteArray &text)
{
    return "<Paragraph Type=\"" + type + "\"><Text>" + text + "</Text></Paragraph>";
}

// Counts top-level blocks. The blocks in the columns of a dual dialogue are not included, only the
// dual dialogue itself.
QMap<ScreenplayBlockType, int> countTypes(const FdxCodec::Script &script)
{
    QMap<ScreenplayBlockType, int> counts;
    for (const ScreenplayBlock &block : script.blocks)
        ++counts[block.type()];
    return counts;
}

QByteArray writeToBytes(const FdxCodec::Script &script)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The result of write() is dropped here; a failure shows up as missing XML in the caller's
    // checks.
    FdxCodec::write(buffer, script);
    return buffer.data();
}

// A device whose writes always fail, standing for a full disk.
class FailingDevice : public QIODevice
{
protected:
    // QIODevice declares both functions pure virtual, so reading needs a body even though the test
    // only writes.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

class TestFdxCodec : public QObject
{
    Q_OBJECT

private slots:
    void paragraphTexts_data();
    void paragraphTexts();
    void joinsTextsAndSkipsSceneProperties();
    void paragraphsWithoutBlocks();
    void blankParagraphKeepsABlock();
    void idsCountFromFirst();
    void dualDialogueSplitsAtSecondCue();
    void badXml_data();
    void badXml();
    void realFiles_data();
    void realFiles();
    void byteOrderMarkAndNonAscii();
    void exportForm();
    void exportDualDialogueReimports();
    void exportFailures();
    void deepNestingInsideText_data();
    void deepNestingInsideText();
    void carriageReturnsBecomeLineBreaks();
};

void TestFdxCodec::paragraphTexts_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<QString>("expected");
    // Headings are put in capitals, and a hyphen between spaces becomes an em dash. The en dash in
    // the next row is treated alike, while the hyphen in x-ray has no spaces and stays.
    QTest::newRow("heading dashes") << QByteArray("Scene Heading") << "int. house - day" << int(SceneHeading)
                                    << QString::fromUtf8("INT. HOUSE \u2014 DAY");
    QTest::newRow("heading en dash") << QByteArray("Scene Heading") << QString::fromUtf8("ext. yard \u2013 night")
                                     << int(SceneHeading) << QString::fromUtf8("EXT. YARD \u2014 NIGHT");
    QTest::newRow("hyphen in word") << QByteArray("Scene Heading") << "int. x-ray lab" << int(SceneHeading)
                                    << "INT. X-RAY LAB";
    QTest::newRow("cue") << QByteArray("Character") << "mary" << int(Character) << "MARY";
    QTest::newRow("transition") << QByteArray("Transition") << "cut to:" << int(Transition) << "CUT TO:";
    // Blanks at both ends are trimmed, but the case is kept.
    QTest::newRow("action keeps case") << QByteArray("Action") << "  She runs.  " << int(Action) << "She runs.";
    // Dashes are rewritten in headings, not in dialogue.
    QTest::newRow("dialogue keeps case") << QByteArray("Dialogue") << "Hello - you." << int(Dialogue)
                                         << "Hello - you.";
    QTest::newRow("parenthetical") << QByteArray("Parenthetical") << "(softly)" << int(Parenthetical)
                                   << "(softly)";
    // The entities are decoded once, giving plain characters in the block.
    QTest::newRow("escaped markup") << QByteArray("Action") << "a &lt;b&gt; &amp; c" << int(Action)
                                    << "a <b> & c";
}

void TestFdxCodec::paragraphTexts()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, text);
    QFETCH(int, blockType);
    QFETCH(QString, expected);
    bool ok = false;
    const FdxCodec::Script script = readXml(wrap(paragraph(type, text.toUtf8())), &ok);
    QVERIFY(ok);
    QCOMPARE(script.blocks.size(), 1);
    QCOMPARE(int(script.blocks.first().type()), blockType);
    QCOMPARE(script.blocks.first().text(), expected);
    QVERIFY(script.blocks.first().formatRanges().isEmpty());
}

void TestFdxCodec::joinsTextsAndSkipsSceneProperties()
{
    // Consecutive Text elements join without a separator; the space in "One two" comes from the
    // first one. Text inside SceneProperties must not leak into the heading.
    const FdxCodec::Script script = readXml(wrap(
        "<Paragraph Type=\"Action\"><Text>One </Text><Text>two</Text></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><SceneProperties><Text>hidden</Text></SceneProperties>"
        "<Text>int. lab</Text></Paragraph>"));
    QCOMPARE(script.blocks.size(), 2);
    QCOMPARE(script.blocks.at(0).text(), QStringLiteral("One two"));
    QCOMPARE(script.blocks.at(1).text(), QStringLiteral("INT. LAB"));
}

void TestFdxCodec::paragraphsWithoutBlocks()
{
    bool ok = false;
    // Paragraphs of other types, or with no type at all, are skipped without an error: the read
    // succeeds with an empty script.
    const FdxCodec::Script script = readXml(
        wrap(paragraph("General", "general text") + paragraph("Shot", "CLOSE ON") + paragraph("Cast List", "x")
             + "<Paragraph><Text>no type</Text></Paragraph>"),
        &ok);
    QVERIFY(ok);
    QVERIFY(script.blocks.isEmpty());
}

void TestFdxCodec::blankParagraphKeepsABlock()
{
    // A paragraph with no Text element and one with blanks alone both keep an empty block, so
    // blank lines of the script are not lost.
    const FdxCodec::Script script =
        readXml(wrap("<Paragraph Type=\"Dialogue\"></Paragraph>" + paragraph("Action", "   ")));
    QCOMPARE(script.blocks.size(), 2);
    QVERIFY(script.blocks.at(0).text().isEmpty());
    QVERIFY(script.blocks.at(1).text().isEmpty());
}

void TestFdxCodec::idsCountFromFirst()
{
    QBuffer buffer;
    buffer.setData(wrap(paragraph("Action", "a") + paragraph("Action", "b") + paragraph("Action", "c")));
    buffer.open(QIODevice::ReadOnly);
    FdxCodec::Script script;
    // The last argument is the first id to hand out; three paragraphs then get 1, 2 and 3.
    QVERIFY(FdxCodec::read(buffer, script, nullptr, 1));
    QCOMPARE(script.blocks.at(0).blockId(), 1);
    QCOMPARE(script.blocks.at(2).blockId(), 3);
}

void TestFdxCodec::dualDialogueSplitsAtSecondCue()
{
    // Both the form this program writes ("General") and an untyped wrapper.
    for (const QByteArray &open : {QByteArray("<Paragraph Type=\"General\">"), QByteArray("<Paragraph>")}) {
        // The second Character paragraph starts the right column, so girl, (loud) and Hey! go
        // left, guy and Hello! go right. An Action paragraph has no place in a column and is left
        // out.
        const FdxCodec::Script script = readXml(wrap(
            paragraph("Action", "Before.") + open + "<DualDialogue>" + paragraph("Character", "girl")
            + paragraph("Parenthetical", "(loud)") + paragraph("Dialogue", "Hey!")
            + paragraph("Character", "guy") + paragraph("Dialogue", "Hello!") + paragraph("Action", "dropped")
            + "</DualDialogue></Paragraph>" + paragraph("Action", "After.")));
        // The wrapper paragraph gives one block of its own between the two actions.
        QCOMPARE(script.blocks.size(), 3);
        const ScreenplayBlock &dual = script.blocks.at(1);
        QCOMPARE(dual.type(), DualDialogue);
        // The columns are stored beside the blocks, under the id of the dual dialogue block.
        QVERIFY(script.dualDialogues.contains(dual.blockId()));
        const DualDialogueData data = script.dualDialogues.value(dual.blockId());
        QCOMPARE(data.left.size(), 3);
        QCOMPARE(data.right.size(), 2);
        QCOMPARE(data.left.at(0).text(), QStringLiteral("GIRL"));
        QCOMPARE(data.right.at(0).text(), QStringLiteral("GUY"));
        QCOMPARE(script.blocks.at(2).text(), QStringLiteral("After."));
        // Every id of the import is unique, columns included.
        QSet<int> ids;
        for (const ScreenplayBlock &block : script.blocks + data.left + data.right)
            ids.insert(block.blockId());
        // Three top-level blocks and five column blocks; a repeated id would make the set smaller.
        QCOMPARE(ids.size(), 3 + 5);
    }
}

void TestFdxCodec::badXml_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // The cut at 90 bytes falls inside the FinalDraft start tag, before any paragraph.
    QTest::newRow("truncated") << wrap(paragraph("Action", "x")).left(90);
    QTest::newRow("unclosed text") << QByteArray("<FinalDraft><Content><Paragraph Type=\"Action\"><Text>x</Content>");
    static const char random[] = "\x01\xff\xfe garbage <<<>>> \x00\x07";
    // The explicit size keeps the zero byte within the data, where a plain C string would end, and
    // leaves out the terminator.
    QTest::newRow("random bytes") << QByteArray(random, sizeof(random) - 1);
    // Well-formed XML with the wrong root element must be refused as well.
    QTest::newRow("not final draft") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
    QTest::newRow("plain text") << QByteArray("INT. HOUSE - DAY\n\nShe runs.\n");
}

void TestFdxCodec::badXml()
{
    QFETCH(QByteArray, data);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    FdxCodec::Script script;
    // The script starts with a block of its own, so the checks below can tell that a failed read
    // leaves the caller's script as it was.
    script.blocks.append(ScreenplayBlock(7, Action, QStringLiteral("kept")));
    QString error;
    QVERIFY(!FdxCodec::read(buffer, script, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(script.blocks.size(), 1);
    QCOMPARE(script.blocks.first().text(), QStringLiteral("kept"));
}

void TestFdxCodec::realFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("counts"); // by block type, SceneHeading to DualDialogue
    QTest::newRow("Big-Fish") << "Big-Fish.fdx" << QList<int>{190, 866, 768, 811, 97, 34, 0};
    QTest::newRow("Brick-and-Steel") << "Brick-and-Steel.fdx" << QList<int>{8, 23, 18, 21, 6, 7, 1};
    QTest::newRow("Last-Birthday-Card") << "The-Last-Birthday-Card.fdx" << QList<int>{48, 129, 134, 139, 12, 22, 0};
    QTest::newRow("parenthetical") << "parenthetical.fdx" << QList<int>{0, 0, 1, 1, 1, 0, 0};
    QTest::newRow("blank line") << "dialogue-with-blank-line.fdx" << QList<int>{0, 0, 1, 3, 0, 0, 0};
    QTest::newRow("dual dialogue") << "dual-dialogue.fdx" << QList<int>{0, 0, 0, 0, 0, 0, 1};
}

void TestFdxCodec::realFiles()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, counts);
    FdxCodec::Script script;
    QString error;
    QVERIFY2(FdxCodec::readFile(QuillaneTest::sharedDataPath("fdx/" + file), script, &error),
             qPrintable(error));
    const QMap<ScreenplayBlockType, int> found = countTypes(script);
    // The enum value doubles as the index into counts, so the order of the numbers in each row
    // must follow the block types.
    for (int type = SceneHeading; type <= DualDialogue; ++type)
        QCOMPARE(found.value(ScreenplayBlockType(type)), counts.at(type));

    // Export and import again: the same blocks come back.
    QTemporaryDir dir;
    const QString path = dir.filePath("again.fdx");
    QVERIFY(FdxCodec::writeFile(path, script));
    FdxCodec::Script again;
    QVERIFY(FdxCodec::readFile(path, again));
    // The ids are part of this: dual dialogues are looked up by block id, so the second import has
    // to number the blocks as the first did for the maps to match.
    QCOMPARE(again.blocks, script.blocks);
    QCOMPARE(again.dualDialogues, script.dualDialogues);
}

void TestFdxCodec::byteOrderMarkAndNonAscii()
{
    FdxCodec::Script plain;
    FdxCodec::Script bom;
    QVERIFY(FdxCodec::readFile(QuillaneTest::sharedDataPath("fdx/simple.fdx"), plain));
    QVERIFY(FdxCodec::readFile(QuillaneTest::sharedDataPath("fdx/utf-8-bom.fdx"), bom));
    // A leading byte order mark must change nothing in the result.
    QCOMPARE(bom.blocks, plain.blocks);
    QCOMPARE(plain.blocks.size(), 11);

    QFile raw(QuillaneTest::sharedDataPath("fdx/extended-characters.fdx"));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Its Text elements join with nothing between them.
    QString expected;
    // The expected text is cut from the raw bytes without the codec. This works for plain <Text>
    // tags with no attributes and for text without entities.
    for (qsizetype at = bytes.indexOf("<Text>"); at >= 0; at = bytes.indexOf("<Text>", at + 1)) {
        // 6 is the length of "<Text>".
        const qsizetype start = at + 6;
        expected += QString::fromUtf8(bytes.mid(start, bytes.indexOf("</Text>", start) - start));
    }
    // The reader trims the joined text, so the expected text is trimmed too.
    expected = expected.trimmed();
    FdxCodec::Script extended;
    QVERIFY(FdxCodec::readFile(raw.fileName(), extended));
    QCOMPARE(extended.blocks.size(), 1);
    QCOMPARE(extended.blocks.first().text(), expected);
    // Makes sure the data file still holds characters outside ASCII; without them the test would
    // prove nothing.
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](QChar c) { return c.unicode() > 127; }));
}

void TestFdxCodec::exportForm()
{
    FdxCodec::Script script;
    // An empty action still has to be written, and the third block holds characters that need
    // escaping plus a line break.
    script.blocks = {ScreenplayBlock(1, Transition, "CUT TO:"), ScreenplayBlock(2, Action, QString()),
                     ScreenplayBlock(3, Action, "a < b & \"c\"\nnext line"),
                     ScreenplayBlock(4, DualDialogue)}; // no columns: nothing written
    const QByteArray xml = writeToBytes(script);
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(xml.contains("<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"1\">"));
    QVERIFY(xml.contains("<Paragraph Type=\"Transition\" Alignment=\"Right\">"));
    // Both spellings of an empty element mean the same in XML, so either is accepted.
    QVERIFY(xml.contains("<Text></Text>") || xml.contains("<Text/>"));
    // General is the type of the paragraph around a dual dialogue; its absence shows that the
    // block without columns left no empty wrapper behind.
    QVERIFY(!xml.contains("General"));
    QVERIFY(xml.contains("<HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                         "FooterFirstPage=\"No\" StartingPage=\"1\">"));
    QVERIFY(xml.contains("<DynamicLabel Type=\"Page #\"/>"));
    // Indented, one element per line.
    QVERIFY(xml.contains("\n    <Content>") || xml.contains("\n  <Content>"));

    const FdxCodec::Script back = readXml(xml);
    // Four blocks went out and three come back, since the dual dialogue without columns was not
    // written.
    QCOMPARE(back.blocks.size(), 3);
    QCOMPARE(back.blocks.at(2).text(), script.blocks.at(2).text());
}

void TestFdxCodec::exportDualDialogueReimports()
{
    FdxCodec::Script script;
    script.blocks = {ScreenplayBlock(1, Action, "Before."), ScreenplayBlock(2, DualDialogue),
                     ScreenplayBlock(3, Action, "After.")};
    DualDialogueData data;
    data.left = {ScreenplayBlock(10, Character, "ANN"), ScreenplayBlock(11, Parenthetical, "(beat)"),
                 ScreenplayBlock(12, Dialogue, "Left.")};
    data.right = {ScreenplayBlock(13, Character, "BOB"), ScreenplayBlock(14, Dialogue, "Right."),
                  ScreenplayBlock(15, Action, "left out")};
    // The key 2 is the id of the DualDialogue block above; that id is the one link between block
    // and columns.
    script.dualDialogues.insert(2, data);
    const FdxCodec::Script back = readXml(writeToBytes(script));
    QCOMPARE(back.blocks.size(), 3);
    QCOMPARE(back.blocks.at(1).type(), DualDialogue);
    // Reading hands out new ids, so the columns are looked up through the block that was read, not
    // through 2.
    const DualDialogueData again = back.dualDialogues.value(back.blocks.at(1).blockId());
    QCOMPARE(again.left.size(), 3);
    // The action in the right column does not survive the round trip, which leaves cue and
    // dialogue.
    QCOMPARE(again.right.size(), 2);
    QCOMPARE(again.left.at(2).text(), QStringLiteral("Left."));
    QCOMPARE(again.right.at(1).text(), QStringLiteral("Right."));
}

void TestFdxCodec::exportFailures()
{
    FdxCodec::Script script;
    script.blocks = {ScreenplayBlock(1, Action, "x")};
    FailingDevice device;
    device.open(QIODevice::WriteOnly);
    // The device opens normally and refuses the bytes, so the failure has to be noticed while
    // writing.
    QVERIFY(!FdxCodec::write(device, script));

    QTemporaryDir dir;
    const QString blocker = dir.filePath("plainfile");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    QString error;
    // A plain file stands where a folder would be needed, so the path cannot be created.
    QVERIFY(!FdxCodec::writeFile(blocker + "/inside/x.fdx", script, &error));
    QVERIFY(!error.isEmpty());
    // A folder (or a device) is never replaced by the file.
    QVERIFY(!FdxCodec::writeFile(dir.path(), script, &error));
    QVERIFY(QFileInfo(dir.path()).isDir());
    // The plain file that was in the way must still have its old content.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

void TestFdxCodec::deepNestingInsideText_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("readable");
    QTest::newRow("markup inside text") << 3 << true;
    QTest::newRow("deep but sane") << 200 << true;
    // Far beyond the 200 levels that must still be readable; the reader has to stop with an error
    // before its own recursion runs too deep.
    QTest::newRow("hostile") << 60000 << false;
}

// Markup nested inside a Text element gives its plain text; nesting no
// script has (it once overflowed the stack) is a clean read error.
void TestFdxCodec::deepNestingInsideText()
{
    QFETCH(int, depth);
    QFETCH(bool, readable);
    // The text lies before, inside and after the nested tags: "a", "deep" and "z" must join to
    // "adeepz" at any accepted depth.
    const QByteArray xml = wrap(QByteArray("<Paragraph Type=\"Action\"><Text>a") + QByteArray("<b>").repeated(depth) + "deep"
                                + QByteArray("</b>").repeated(depth) + "z</Text></Paragraph>");
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    FdxCodec::Script script;
    QString error;
    QCOMPARE(FdxCodec::read(buffer, script, &error), readable);
    if (readable) {
        QCOMPARE(script.blocks.size(), 1);
        QCOMPARE(script.blocks.first().text(), QStringLiteral("adeepz"));
    } else {
        QVERIFY(error.contains(QStringLiteral("nested too deeply")));
        // No half-read block is handed over with the error.
        QVERIFY(script.blocks.isEmpty());
    }
}

// A carriage return from a character reference reads as the script's line
// break, so that export and import again give the same script.
void TestFdxCodec::carriageReturnsBecomeLineBreaks()
{
    FdxCodec::Script script;
    // An XML parser turns literal carriage returns into line feeds by itself but leaves those from
    // character references alone, so the codec has to convert them.
    QVERIFY(FdxCodec::readFile(QuillaneTest::dataPath("fdx/carriage-returns.fdx"), script));
    QCOMPARE(script.blocks.size(), 3);
    QCOMPARE(script.blocks.at(0).text(), QStringLiteral("First line\nsecond line"));
    QCOMPARE(script.blocks.at(1).text(), QStringLiteral("Windows\nbreak"));
    // Two returns in a row stay two breaks and are not merged into one.
    QCOMPARE(script.blocks.at(2).text(), QStringLiteral("Two\n\nreturns"));

    FdxCodec::Script again = readXml(writeToBytes(script));
    // Equal blocks after writing and reading show that no carriage return was left to change the
    // text a second time.
    QCOMPARE(again.blocks, script.blocks);
}

QUILLANE_TEST_MAIN(TestFdxCodec)
#include "tst_fdxcodec.moc"
