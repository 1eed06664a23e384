/*
 * Checks the text rules for scene headings: whether a line starts with a known prefix, which part
 * of it is the location, how a half-typed time of day is completed, and how the parts are joined
 * and split again. The first four tests are data-driven and each calls one function per row. The
 * functions differ in how strictly they read a prefix, so the same heading can pass one of them
 * and give an empty result in another.
 */
#include "support/testmain.h"

#include "editing/sceneheadingtext.h"

namespace {
// The dashes are built from code points, so the source encoding and look-alike glyphs cannot
// change what the rows test.
const QString kEm = QString(QChar(0x2014));
const QString kEn = QString(QChar(0x2013));
} // namespace

class TestSceneHeadingText : public QObject
{
    Q_OBJECT

private slots:
    void qualified_data();
    void qualified();
    void location_data();
    void location();
    void timeCompletion_data();
    void timeCompletion();
    void assemble_data();
    void assemble();
    void splitKeepsParts();
};

void TestSceneHeadingText::qualified_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("qualified");
    QTest::newRow("trimmed lower case") << "  int. house" << true;
    QTest::newRow("establishing") << "EST. CITY" << true;
    QTest::newRow("int/ext") << "INT./EXT. CAR" << true;
    QTest::newRow("i/e") << "I/E. VAN" << true;
    // The prefix counts only when a space follows it.
    QTest::newRow("no space") << "INT.HOUSE" << false;
    QTest::newRow("spelled out") << "INTERIOR HOUSE" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSceneHeadingText::qualified()
{
    QFETCH(QString, text);
    QFETCH(bool, qualified);
    QCOMPARE(SceneHeadingText::isQualified(text), qualified);
}

void TestSceneHeadingText::location_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("location");
    // Here the prefix must be in capitals, while isQualified() accepts "int. house" too.
    QTest::newRow("lower case prefix") << "int. house" << "";
    QTest::newRow("int/ext em dash") << "INT./EXT. CAR " + kEm + " MOVING" << "CAR";
    QTest::newRow("plain") << "INT. HOUSE" << "HOUSE";
    // I/E. passes isQualified() but yields no location.
    QTest::newRow("i/e has none") << "I/E. VAN" << "";
    // The em dash is looked for before the hyphen. Cutting at the hyphen first would give HOUSE
    // and lose KITCHEN.
    QTest::newRow("em dash wins over hyphen") << "INT. HOUSE - KITCHEN " + kEm + " DAY" << "HOUSE - KITCHEN";
    QTest::newRow("en dash") << "EXT. YARD " + kEn + " NIGHT" << "YARD";
    QTest::newRow("hyphen") << "EXT. YARD - NIGHT" << "YARD";
    QTest::newRow("no time") << "EXT. YARD" << "YARD";
}

void TestSceneHeadingText::location()
{
    QFETCH(QString, text);
    QFETCH(QString, location);
    QCOMPARE(SceneHeadingText::location(text), location);
}

void TestSceneHeadingText::timeCompletion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ghost");
    QTest::newRow("night") << "INT. HOUSE " + kEm + " N" << "IGHT";
    QTest::newRow("complete") << "INT. HOUSE " + kEm + " NIGHT" << "";
    // Both LATER and LATE AFTERNOON start with L; the list order decides, so the ghost is ATER.
    QTest::newRow("list order: later first") << "INT. HOUSE " + kEm + " L" << "ATER";
    QTest::newRow("much later") << "INT. HOUSE - M" << "UCH LATER";
    // A trailing space suppresses the ghost, although LATE AFTERNOON would continue this text. One
    // more letter, as in the next row, brings it back.
    QTest::newRow("typed part ends in space") << "INT. HOUSE " + kEm + " LATE " << "";
    QTest::newRow("late afternoon") << "INT. HOUSE " + kEm + " LATE A" << "FTERNOON";
    // Matching ignores case, but the ghost keeps the capitals of the list.
    QTest::newRow("lower case typed") << "INT. HOUSE " + kEm + " d" << "AY";
    QTest::newRow("no separator") << "INT. HOUSE" << "";
    QTest::newRow("nothing typed") << "INT. HOUSE " + kEm + " " << "";
}

void TestSceneHeadingText::timeCompletion()
{
    QFETCH(QString, text);
    QFETCH(QString, ghost);
    QCOMPARE(SceneHeadingText::timeCompletion(text), ghost);
}

void TestSceneHeadingText::assemble_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("all parts") << "INT." << "HOUSE" << "DAY" << "INT. HOUSE " + kEm + " DAY";
    // The empty location still has a space on both sides, which leaves two spaces before the dash.
    QTest::newRow("no location") << "INT." << "" << "NIGHT" << "INT.  " + kEm + " NIGHT";
    // Without a time the dash is dropped, but the space after the location stays.
    QTest::newRow("no time") << "EXT." << "HOUSE" << "" << "EXT. HOUSE ";
    QTest::newRow("prefix only") << "INT." << "" << "" << "INT. ";
}

void TestSceneHeadingText::assemble()
{
    QFETCH(QString, prefix);
    QFETCH(QString, location);
    QFETCH(QString, time);
    QFETCH(QString, text);
    QCOMPARE(SceneHeadingText::assemble(prefix, location, time), text);
}

void TestSceneHeadingText::splitKeepsParts()
{
    SceneHeadingText::Parts parts = SceneHeadingText::split("INT. HOUSE " + kEm + " DAY");
    QCOMPARE(parts.prefix, QStringLiteral("INT."));
    QCOMPARE(parts.location, QStringLiteral("HOUSE"));
    QCOMPARE(parts.time, QStringLiteral("DAY"));

    parts = SceneHeadingText::split("EXT. YARD - NIGHT");
    QCOMPARE(parts.location, QStringLiteral("YARD"));
    QCOMPARE(parts.time, QStringLiteral("NIGHT"));

    parts = SceneHeadingText::split("EST. CITY");
    QCOMPARE(parts.prefix, QStringLiteral("EST."));
    QCOMPARE(parts.location, QStringLiteral("CITY"));

    // Just one space stands between prefix and dash here, unlike the two that assemble() writes,
    // and the location must still come out empty.
    parts = SceneHeadingText::split("INT. " + kEm + " NIGHT");
    QCOMPARE(parts.location, QString());
    QCOMPARE(parts.time, QStringLiteral("NIGHT"));
}

QUILLANE_TEST_MAIN(TestSceneHeadingText)
#include "tst_sceneheadingtext.moc"
