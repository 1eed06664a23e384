/*
 * Checks the arithmetic that keeps formatting runs in step with their text when it is inserted,
 * removed, replaced, split or joined. A run is a start and a length, and its end is exclusive.
 * Most checks reduce the runs to "start+length" text; where style matters, they look at single
 * fields or expand the runs to one style per character and encode them back. No editor or document
 * is involved, only lists of runs.
 */
#include "support/testmain.h"

#include "editing/formatruns.h"

// Lets a list of runs be stored in a QVariant, which Qt Test needs for a data column of this type.
Q_DECLARE_METATYPE(FormatRuns::Runs)

namespace {

// Only bold is set; the other fields keep their defaults.
TextFormatRange bold(int start, int length)
{
    TextFormatRange run;
    run.start = start;
    run.length = length;
    run.bold = true;
    return run;
}

TextFormatRange sized(int start, int length, int pointSize)
{
    TextFormatRange run;
    run.start = start;
    run.length = length;
    run.pointSize = pointSize;
    return run;
}

// The runs as "start+length" pairs, easy to compare and read in a failure.
QString shape(const FormatRuns::Runs &runs)
{
    QStringList parts;
    // Style is left out, so tests that care about it check it separately.
    for (const TextFormatRange &run : runs)
        parts << QStringLiteral("%1+%2").arg(run.start).arg(run.length);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestFormatRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a _data slot with its test by name, so both must be renamed together.
    void insertText_data();
    void insertText();
    void removeText_data();
    void removeText();
    void replaceKeepsCoveringRun();
    void splitAndJoinRoundTrip();
    void insertRunsSplitsTheHostRun();
    void clampHandlesHugeValues();
    void expandAndEncode();
    void encodeMergesEqualNeighbours();
};

void TestFormatRuns::insertText_data()
{
    QTest::addColumn<FormatRuns::Runs>("runs");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    // "Hello bold world": bold covers "bold" (6..10).
    const FormatRuns::Runs word{bold(6, 4)};
    QTest::newRow("before the run") << word << 0 << 3 << "9+4";
    QTest::newRow("at the run start") << word << 6 << 2 << "8+4";
    QTest::newRow("inside the run") << word << 8 << 3 << "6+7";
    QTest::newRow("at the run end") << word << 10 << 5 << "6+4";
    QTest::newRow("after the run") << word << 12 << 5 << "6+4";
    QTest::newRow("nothing inserted") << word << 6 << 0 << "6+4";
}

void TestFormatRuns::insertText()
{
    QFETCH(FormatRuns::Runs, runs);
    QFETCH(int, pos);
    QFETCH(int, length);
    QFETCH(QString, expected);
    // Changes the list in place; QFETCH has made a local copy, so the row's data is untouched.
    FormatRuns::insertText(runs, pos, length);
    QCOMPARE(shape(runs), expected);
}

void TestFormatRuns::removeText_data()
{
    QTest::addColumn<FormatRuns::Runs>("runs");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    const FormatRuns::Runs word{bold(6, 4)};
    QTest::newRow("before") << word << 0 << 2 << "4+4";
    // Removing 4 to 8 takes the run's first two characters. The remaining 8 to 10 slide back to 4,
    // giving "4+2".
    QTest::newRow("overlapping the head") << word << 4 << 4 << "4+2";
    QTest::newRow("inside") << word << 7 << 2 << "6+2";
    QTest::newRow("overlapping the tail") << word << 8 << 5 << "6+2";
    // A run with nothing left is dropped, not kept with length zero.
    QTest::newRow("the whole run") << word << 5 << 6 << "";
    QTest::newRow("after") << word << 10 << 3 << "6+4";
    // Removing 2 to 6 leaves 0 to 2 of the first run and two characters of the second, which now
    // start at 2. They touch but stay separate because their styles differ.
    QTest::newRow("two runs across") << FormatRuns::Runs{bold(0, 3), sized(5, 3, 14)} << 2 << 4
                                     << "0+2 2+2";
}

void TestFormatRuns::removeText()
{
    QFETCH(FormatRuns::Runs, runs);
    QFETCH(int, pos);
    QFETCH(int, length);
    QFETCH(QString, expected);
    FormatRuns::removeText(runs, pos, length);
    QCOMPARE(shape(runs), expected);
}

void TestFormatRuns::replaceKeepsCoveringRun()
{
    // Replacing "cat" inside a bold stretch keeps the replacement bold.
    FormatRuns::Runs runs{bold(0, 10), sized(12, 2, 14)};
    // Three characters become five, so the covering run grows from 10 to 12 and the later run
    // moves from 12 to 14.
    FormatRuns::replaceText(runs, 4, 3, 5);
    QCOMPARE(shape(runs), QStringLiteral("0+12 14+2"));
    // A run that only touches the replaced text loses the replaced part.
    FormatRuns::Runs partial{bold(2, 4)};
    FormatRuns::replaceText(partial, 4, 4, 1);
    QCOMPARE(shape(partial), QStringLiteral("2+2"));
    FormatRuns::Runs trailing{bold(4, 6)};
    // Replacing 2 to 6 with one character leaves 6 to 10 of the run, which moves back by 4 - 1 =
    // 3.
    FormatRuns::replaceText(trailing, 2, 4, 1);
    QCOMPARE(shape(trailing), QStringLiteral("3+4"));
}

void TestFormatRuns::splitAndJoinRoundTrip()
{
    // "one two three" with bold on "two" and 14 pt on "ree".
    const FormatRuns::Runs original{bold(4, 3), sized(10, 3, 14)};
    FormatRuns::Runs head = original;
    // The cut shortens the head in place and returns the tail counted from zero: 5 to 7 becomes
    // "0+2" and 10 becomes 5.
    const FormatRuns::Runs tail = FormatRuns::splitAt(head, 5);
    QCOMPARE(shape(head), QStringLiteral("4+1"));
    QCOMPARE(shape(tail), QStringLiteral("0+2 5+3"));
    QCOMPARE(tail.at(1).pointSize, 14);
    QVERIFY(tail.at(0).bold);

    FormatRuns::Runs joined = head;
    FormatRuns::append(joined, tail, 5);
    // Joining may leave the bold word as two touching runs, 4+1 and 5+2. Expanding and encoding
    // both sides merges such pieces, so only the styles are compared. The text has 13 characters.
    QCOMPARE(FormatRuns::encode(FormatRuns::expand(joined, 13, false)),
             FormatRuns::encode(FormatRuns::expand(original, 13, false)));
}

void TestFormatRuns::insertRunsSplitsTheHostRun()
{
    // Plain pasted text in the middle of a bold word stays plain.
    FormatRuns::Runs runs{bold(0, 6)};
    // Unlike insertText, this opens a gap in the surrounding run: bold ends up on 0 to 3 and 5 to
    // 8.
    FormatRuns::insertRuns(runs, 3, 2, {});
    const auto styles = FormatRuns::expand(runs, 8, false);
    QVERIFY(styles[2].bold);
    QVERIFY(!styles[3].bold);
    QVERIFY(!styles[4].bold);
    QVERIFY(styles[5].bold);
    QVERIFY(styles[7].bold);
    // Carried runs land at the insertion point, cut to the inserted length.
    FormatRuns::Runs plain;
    // The carried run counts from the start of the inserted text. Of its 1 to 11 only 1 to 3 fits
    // in three characters, and adding position 2 gives "3+2".
    FormatRuns::insertRuns(plain, 2, 3, {sized(1, 10, 18)});
    QCOMPARE(shape(plain), QStringLiteral("3+2"));
    QCOMPARE(plain.first().pointSize, 18);
}

void TestFormatRuns::clampHandlesHugeValues()
{
    // The first run starts past the text and goes, the second loses its part before 0, and the
    // third is cut to 20 - 3 = 17. Adding start and length of the first or third would overflow an
    // int.
    FormatRuns::Runs runs{bold(2147483000, 2000), bold(-5, 10), bold(3, 2147483647)};
    FormatRuns::clampToText(runs, 20);
    QCOMPARE(shape(runs), QStringLiteral("0+5 3+17"));
    FormatRuns::Runs moving{bold(2147483000, 600)};
    // 2147483000 + 1000 is more than an int can hold, so a plain addition here would overflow.
    FormatRuns::insertText(moving, 0, 1000);
    QVERIFY(moving.first().start >= 0);
}

void TestFormatRuns::expandAndEncode()
{
    // Overlapping runs: flags accumulate for toggles, the last run wins
    // for sizes and colours.
    TextFormatRange red = sized(2, 4, 0);
    red.textColor = Qt::red;
    const FormatRuns::Runs runs{bold(0, 4), red};
    // Both runs cover position 3. With true their styles combine into bold and red; with false the
    // later run replaces the earlier one, so bold is gone.
    const auto toggled = FormatRuns::expand(runs, 6, true);
    QVERIFY(toggled[3].bold);
    QCOMPARE(toggled[3].textColor, QColor(Qt::red));
    const auto lastWins = FormatRuns::expand(runs, 6, false);
    QVERIFY(!lastWins[3].bold);
    QVERIFY(lastWins[1].bold);
    QCOMPARE(shape(FormatRuns::encode(lastWins)), QStringLiteral("0+2 2+4"));
    // The furthest end of the runs: the larger of 0 + 4 and 2 + 4.
    QCOMPARE(FormatRuns::extent(runs), 6);
    QVERIFY(FormatRuns::styleAt(runs, 1).bold);
    QVERIFY(!FormatRuns::styleAt(runs, 5).bold);
}

void TestFormatRuns::encodeMergesEqualNeighbours()
{
    const FormatRuns::Runs runs{bold(0, 3), bold(3, 4), bold(9, 1)};
    // The first two runs touch and look alike, so they become one of 3 + 4 = 7. Positions 7 and 8
    // are plain and keep the last run apart, and plain text yields no run.
    QCOMPARE(shape(FormatRuns::encode(FormatRuns::expand(runs, 12, true))),
             QStringLiteral("0+7 9+1"));
}

QUILLANE_TEST_MAIN(TestFormatRuns)
#include "tst_formatruns.moc"
