/*
 * Tests how screenplay text is split into words and how those words are counted by kind of block.
 * The tokenizer is checked on a table of hand-picked cases and on random strings compared with a
 * regular expression. The counting tests pass blocks to WordUsage::build, directly or through a
 * ScreenplayEditor, and compare the records as one-line texts, so that counts, flags and order all
 * matter.
 */
#include "support/testmain.h"

#include "analytics/wordusage.h"
#include "model/screenplayeditor.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

// "word total a/d/p/c/l flags" for each record, in order.
QStringList recordTexts(const QList<WordUsage::Statistics> &records)
{
    QStringList texts;
    // Each arg() call fills the lowest-numbered place left, so the calls must follow the order of
    // the format. The flags bring their own leading space; a record with neither ends at its
    // location count, as in "burn 1 0/1/0/0/0".
    for (const WordUsage::Statistics &r : records)
        texts.append(QStringLiteral("%1 %2 %3/%4/%5/%6/%7%8%9")
                         .arg(r.word)
                         .arg(r.totalCount)
                         .arg(r.actionCount)
                         .arg(r.dialogueCount)
                         .arg(r.parentheticalCount)
                         .arg(r.characterCount)
                         .arg(r.locationCount)
                         .arg(r.isCharacterWord ? QStringLiteral(" C") : QString(),
                              r.isLocationWord ? QStringLiteral(" L") : QString()));
    return texts;
}

QStringList wordsOfAction(const QString &text)
{
    QStringList words;
    for (const WordUsage::Statistics &r : WordUsage::build({ScreenplayBlock(1, Action, text)}))
        words.append(r.word);
    return words;
}

} // namespace

class TestWordUsage : public QObject
{
    Q_OBJECT

private slots:
    void tokenizer_data();
    void tokenizer();
    void tokenizerMatchesItsPattern();

    void countsByBlockType();
    void namesAndPlaces();
    void orderByCountThenWord();
    void emptyScript();
};

void TestWordUsage::tokenizer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("case folds") << QStringLiteral("Don't stop. DON'T.") << QStringList{"don't", "stop", "don't"};
    QTest::newRow("curly apostrophe") << QStringLiteral("don\u2019t") << QStringList{"don\u2019t"};
    QTest::newRow("hyphens join") << QStringLiteral("twenty-one e-mail") << QStringList{"twenty-one", "e-mail"};
    QTest::newRow("double hyphen splits") << QStringLiteral("well--known") << QStringList{"well", "known"};
    // A connector counts only with a letter on both sides: the apostrophe after dogs, the hyphen
    // after cats and the one before x all fall away.
    QTest::newRow("trailing connector dropped") << QStringLiteral("dogs' cats- -x")
                                                << QStringList{"dogs", "cats", "x"};
    QTest::newRow("digits split") << QStringLiteral("R2D2") << QStringList{"r", "d"};
    // Only A to Z count as letters, so the ï cuts naïve into na and ve, while the é at the end of
    // café just drops off.
    QTest::newRow("accents split") << QStringLiteral("caf\u00e9 na\u00efve") << QStringList{"caf", "na", "ve"};
    QTest::newRow("en dash splits") << QStringLiteral("A\u2013B") << QStringList{"a", "b"};
    QTest::newRow("nothing") << QStringLiteral(" 42 -- ''") << QStringList{};
}

void TestWordUsage::tokenizer()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(WordUsage::words(text), words);
}

// The words are the pattern's global matches, lower-cased: checked on
// random strings over an alphabet of letters, connectors and breakers.
void TestWordUsage::tokenizerMatchesItsPattern()
{
    const QRegularExpression pattern(QStringLiteral("[A-Za-z]+(?:['\u2019-][A-Za-z]+)*"));
    const QString alphabet = QStringLiteral("aZq'-\u2019 .9\u00e9\n");
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = random.bounded(24);
        for (int i = 0; i < length; ++i)
            text.append(alphabet.at(random.bounded(int(alphabet.size()))));
        QStringList expected;
        QRegularExpressionMatchIterator it = pattern.globalMatch(text);
        while (it.hasNext())
            expected.append(it.next().captured(0).toLower());
        QCOMPARE(WordUsage::words(text), expected);
    }
}

void TestWordUsage::countsByBlockType()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(
        {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY")),
         ScreenplayBlock(2, Action, QStringLiteral("Mary cooks. Mary burns it.")),
         ScreenplayBlock(3, Character, QStringLiteral("MARY JANE (V.O.)")),
         ScreenplayBlock(4, Parenthetical, QStringLiteral("(to the kitchen)")),
         ScreenplayBlock(5, Dialogue, QStringLiteral("Kitchen, burn!")),
         ScreenplayBlock(6, Transition, QStringLiteral("CUT TO:")),
         ScreenplayBlock(7, SceneHeading, QStringLiteral("MONTAGE")),
         ScreenplayBlock(8, DualDialogue)});
    // kitchen gets its 3 from the heading, the parenthetical and the dialogue; mary gets 2 from
    // the action and 1 from the cue. INT., DAY, (V.O.), the transition and MONTAGE leave no
    // record: "to" stands at 1 from the parenthetical alone, although CUT TO: holds it too.
    QCOMPARE(recordTexts(editor.buildWordUsageStatistics()),
             (QStringList{"kitchen 3 0/1/1/0/1 L", "mary 3 2/0/0/1/0 C", "burn 1 0/1/0/0/0",
                          "burns 1 1/0/0/0/0", "cooks 1 1/0/0/0/0", "it 1 1/0/0/0/0",
                          "jane 1 0/0/0/1/0 C", "the 1 0/0/1/0/0", "to 1 0/0/1/0/0"}));
}

void TestWordUsage::namesAndPlaces()
{
    // A lower-case extension is not a cue extension: its letters count.
    const QList<WordUsage::Statistics> records =
        WordUsage::build({ScreenplayBlock(1, Character, QStringLiteral("MARY (v.o.)")),
                          ScreenplayBlock(2, SceneHeading, QStringLiteral("EXT. PARK - NIGHT")),
                          ScreenplayBlock(3, SceneHeading, QStringLiteral("EST. TOWER") + Dash
                                                               + QStringLiteral("DAY")),
                          ScreenplayBlock(4, Action, QStringLiteral("Park."))});
    // park counts once as a place and once in the action, and keeps the location flag. NIGHT is
    // cut off after a plain hyphen just as DAY is after a dash, and the EST. heading yields no
    // word, not even tower.
    QCOMPARE(recordTexts(records), (QStringList{"park 2 1/0/0/0/1 L", "mary 1 0/0/0/1/0 C",
                                                "o 1 0/0/0/1/0 C", "v 1 0/0/0/1/0 C"}));
}

void TestWordUsage::orderByCountThenWord()
{
    // zed leads with 2 uses. The ties follow by character code, not by dictionary rules: ' (hex
    // 27) before - (2D) before n (6E) before ’ (2019), which puts a’b after "and".
    QCOMPARE(wordsOfAction(QStringLiteral("but and zed zed a-b a'b a\u2019b")),
             (QStringList{"zed", "a'b", "a-b", "and", "a\u2019b", "but"}));
}

void TestWordUsage::emptyScript()
{
    QVERIFY(WordUsage::build({}).isEmpty());
    QVERIFY(ScreenplayEditor().buildWordUsageStatistics().isEmpty());
}

QUILLANE_TEST_MAIN(TestWordUsage)
#include "tst_wordusage.moc"
