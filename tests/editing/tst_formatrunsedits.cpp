/*
 * Checks how formatting ranges follow edits of the text they cover. Two data-driven tests apply
 * one insertion or removal to a single run over [4, 8) and compare what is left as start and
 * length pairs. The last test cuts a list of three runs in two and joins the halves again.
 */
#include "support/testmain.h"

#include "editing/formatruns.h"

namespace {

TextFormatRange run(int start, int length)
{
    TextFormatRange r;
    r.start = start;
    r.length = length;
    r.bold = true;
    return r;
}

using Runs = QList<QPair<int, int>>;

// Drops the style flags, so comparisons through it cover geometry alone; bold needs its own check.
Runs spans(const QList<TextFormatRange> &runs)
{
    Runs out;
    for (const TextFormatRange &r : runs)
        out.append({r.start, r.length});
    return out;
}

} // namespace

class TestFormatRunsEdits : public QObject
{
    Q_OBJECT

private slots:
    void insertText_data();
    void insertText();
    void removeText_data();
    void removeText();
    void splitAndAppend();
};

void TestFormatRunsEdits::insertText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<Runs>("expected");
    // One run over [4, 8).
    QTest::newRow("before shifts") << 0 << 2 << Runs{{6, 4}};
    // An insertion exactly at the start counts as before the run, so new text there stays
    // unformatted.
    QTest::newRow("at start shifts") << 4 << 2 << Runs{{6, 4}};
    QTest::newRow("inside grows") << 6 << 3 << Runs{{4, 7}};
    QTest::newRow("at end stays") << 8 << 2 << Runs{{4, 4}};
    QTest::newRow("after stays") << 10 << 2 << Runs{{4, 4}};
}

void TestFormatRunsEdits::insertText()
{
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(Runs, expected);
    QList<TextFormatRange> runs{run(4, 4)};
    FormatRuns::insertText(runs, position, length);
    QCOMPARE(spans(runs), expected);
}

void TestFormatRunsEdits::removeText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<Runs>("expected");
    // One run over [4, 8).
    QTest::newRow("before shifts left") << 0 << 2 << Runs{{2, 4}};
    // Removing [2, 6) takes two of the four formatted characters; the other two close up to
    // position 2.
    QTest::newRow("overlapping start") << 2 << 4 << Runs{{2, 2}};
    QTest::newRow("inside shrinks") << 5 << 2 << Runs{{4, 2}};
    QTest::newRow("overlapping end") << 6 << 4 << Runs{{4, 2}};
    QTest::newRow("covering drops") << 3 << 6 << Runs{};
    QTest::newRow("after stays") << 8 << 3 << Runs{{4, 4}};
}

void TestFormatRunsEdits::removeText()
{
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(Runs, expected);
    QList<TextFormatRange> runs{run(4, 4)};
    FormatRuns::removeText(runs, position, length);
    QCOMPARE(spans(runs), expected);
}

void TestFormatRunsEdits::splitAndAppend()
{
    QList<TextFormatRange> runs{run(0, 2), run(3, 4), run(8, 2)};
    // The cut falls inside [3, 7). The tail counts from its own zero, so its half becomes {0, 2}
    // and {8, 2} becomes {3, 2}.
    const QList<TextFormatRange> tail = FormatRuns::splitAt(runs, 5);
    QCOMPARE(spans(runs), (Runs{{0, 2}, {3, 2}}));
    QCOMPARE(spans(tail), (Runs{{0, 2}, {3, 2}}));
    QVERIFY(tail.first().bold);

    // The offset 5 is added back to each tail start. The touching halves {3, 2} and {5, 2} stay
    // separate runs.
    FormatRuns::append(runs, tail, 5);
    QCOMPARE(spans(runs), (Runs{{0, 2}, {3, 2}, {5, 2}, {8, 2}}));
}

QUILLANE_TEST_MAIN(TestFormatRunsEdits)
#include "tst_formatrunsedits.moc"
