/*
 * Checks how pasted plain text is cut into typed screenplay blocks. Each data row is recognized
 * once, and the blocks are flattened into one line of type and text pairs for comparison with the
 * expected string. A second test feeds in a very large paste to show that the work does not grow
 * with the square of the input.
 */
#include "support/testmain.h"

#include "editing/pasterecognizer.h"

namespace {

// Writes blocks as "Character=JO|Dialogue=Hey.", so one string comparison covers number, order,
// type and text. An empty list gives an empty string.
QString shape(const QList<ScreenplayBlock> &blocks)
{
    QStringList parts;
    for (const ScreenplayBlock &block : blocks)
        parts << blockTypeKeyword(block.type()) + QLatin1Char('=') + block.text();
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestPasteRecognizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognize_data();
    void recognize();
    void hugePasteInOnePass();
};

void TestPasteRecognizer::recognize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a pasted scene")
        << "INT. KITCHEN - NIGHT\n\nThe kettle screams.\nMARA\n(whispering)\nTurn it off.\n"
           "CUT TO:"
        << "SceneHeading=INT. KITCHEN - NIGHT|Action=The kettle screams.|Character=MARA|"
           "Parenthetical=(whispering)|Dialogue=Turn it off.|Transition=CUT TO:";
    QTest::newRow("windows line breaks")
        << "EXT. PIER - DAY\r\n\r\nGulls.\r\nJO\r\nHey.\rFADE OUT:"
        << "SceneHeading=EXT. PIER - DAY|Action=Gulls.|Character=JO|Dialogue=Hey.|"
           "Transition=FADE OUT:";
    // BOOM looks like a cue, but no line follows that could be its dialogue.
    QTest::newRow("capitals at the very end are not a cue")
        << "He runs.\n\nBOOM" << "Action=He runs.|Action=BOOM";
    // Once JO has opened a unit, the next line is dialogue even in capitals.
    QTest::newRow("capitals at the end of a unit are its dialogue")
        << "JO\nSTOP" << "Character=JO|Dialogue=STOP";
    QTest::newRow("action lines join until a blank line")
        << "One line.\nTwo line.\n\nThree." << "Action=One line.\nTwo line.|Action=Three.";
    QTest::newRow("a unit holds one dialogue line")
        << "JO\nHello.\nShe waves." << "Character=JO|Dialogue=Hello.|Action=She waves.";
    QTest::newRow("lower-case heading prefix")
        << "int. barn - day" << "SceneHeading=int. barn - day";
    QTest::newRow("a cue needs a letter first")
        << "1984\nText." << "Action=1984\nText.";
    QTest::newRow("blank lines before dialogue keep the unit")
        << "JO\n\nHello." << "Character=JO|Dialogue=Hello.";
    QTest::newRow("parenthesis outside a unit is action") << "(beat)" << "Action=(beat)";
    QTest::newRow("only blank lines") << "\n \n\t\n" << "";
}

void TestPasteRecognizer::recognize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QList<ScreenplayBlock> blocks = PasteRecognizer::recognize(text);
    QCOMPARE(shape(blocks), expected);
    for (const ScreenplayBlock &block : blocks) {
        // Blocks carry id 0 and no formatting, whatever the row.
        QCOMPARE(block.blockId(), 0);
        QVERIFY(block.formatRanges().isEmpty());
    }
}

void TestPasteRecognizer::hugePasteInOnePass()
{
    // Many cue-like lines followed by blank lines: a rescan of the rest of
    // the text for every line would take far too long here.
    QString text;
    const int units = 40000;
    // One unit is 22 characters long, so 24 leaves room and the loop appends without reallocating.
    text.reserve(units * 24);
    for (int i = 0; i < units; ++i)
        text += QStringLiteral("NAME\r\n\r\n\r\nWords here.\n");
    const QList<ScreenplayBlock> blocks = PasteRecognizer::recognize(text);
    // Each unit gives a cue and a dialogue block, hence 80000 blocks.
    QCOMPARE(blocks.size(), units * 2);
    QCOMPARE(blocks.first().type(), Character);
    QCOMPARE(blocks.last().type(), Dialogue);
}

QUILLANE_TEST_MAIN(TestPasteRecognizer)
#include "tst_pasterecognizer.moc"
