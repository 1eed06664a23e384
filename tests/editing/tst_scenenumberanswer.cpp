/*
 * Checks how a typed scene number is judged in two situations: marking a scene, where a letter
 * suffix is required, and renumbering, where it is optional. Both tests share one set of columns
 * and compare acceptance and message for every row. Number and suffix are compared for accepted
 * answers alone.
 */
#include "support/testmain.h"

#include "editing/scenenumberanswer.h"

class TestSceneNumberAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mark_data();
    void mark();
    void renumber_data();
    void renumber();
};

namespace {

// Both data functions call this first, because QTest needs the columns before any row is added.
void addColumns()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
}

const QString kSuffixLetters = QStringLiteral("The scene suffix may contain letters only.");
const QString kTooLong = QStringLiteral("Scene numbers may contain no more than 5 characters.");

} // namespace

void TestSceneNumberAnswer::mark_data()
{
    addColumns();
    const QString needsSuffix = QStringLiteral(
        "Enter a production scene number containing a number followed by a letter suffix.");
    QTest::newRow("lower-case suffix") << " 12a " << true << "" << 12 << "A";
    QTest::newRow("only digits") << "12" << false << needsSuffix << 0 << "";
    QTest::newRow("no digit") << "A12" << false << needsSuffix << 0 << "";
    QTest::newRow("single character") << "7" << false << needsSuffix << 0 << "";
    // Five characters are within the length limit, so the complaint is about the lacking suffix.
    QTest::newRow("five digits") << "12345" << false << needsSuffix << 0 << "";
    QTest::newRow("six characters") << "123ABC" << false << kTooLong << 0 << "";
    // The 12 and "-A" here are not compared, since the row is rejected.
    QTest::newRow("dash in suffix") << "12-A" << false << kSuffixLetters << 12 << "-A";
    // Marking lets zero through, while renumbering refuses the same answer.
    QTest::newRow("zero passes to the data") << "0A" << true << "" << 0 << "A";
    // A blank answer is rejected with an empty message, so there is nothing to tell the user.
    QTest::newRow("blank") << "   " << false << "" << 0 << "";
}

void TestSceneNumberAnswer::mark()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    const SceneNumberAnswer::Result result = SceneNumberAnswer::forMark(answer);
    QCOMPARE(result.accepted, accepted);
    QCOMPARE(result.message, message);
    if (accepted) {
        QFETCH(int, number);
        QFETCH(QString, suffix);
        QCOMPARE(result.number, number);
        QCOMPARE(result.suffix, suffix);
    }
}

void TestSceneNumberAnswer::renumber_data()
{
    addColumns();
    QTest::newRow("number alone") << "12" << true << "" << 12 << "";
    QTest::newRow("with suffix") << "104bc" << true << "" << 104 << "BC";
    // Zero is refused even with a valid suffix.
    QTest::newRow("zero") << "0A" << false << "Enter a valid scene number." << 0 << "";
    QTest::newRow("no number") << "A1" << false << "Scene numbers must begin with a number." << 0
                               << "";
    QTest::newRow("too long") << "123456" << false << kTooLong << 0 << "";
    // The value does not fit an int and reads as 0. The message is the one for zero, not the one
    // for length that 123456 gets, so the zero check comes first.
    QTest::newRow("overflow reads as zero") << "99999999999" << false
                                           << "Enter a valid scene number." << 0 << "";
    QTest::newRow("dash") << "12-A" << false << kSuffixLetters << 0 << "";
    // Digits of other scripts count by their value: these two read as 1 and 2.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662A") << true << "" << 12
                                         << "A";
}

void TestSceneNumberAnswer::renumber()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    const SceneNumberAnswer::Result result = SceneNumberAnswer::forRenumber(answer);
    QCOMPARE(result.accepted, accepted);
    QCOMPARE(result.message, message);
    if (accepted) {
        QFETCH(int, number);
        QFETCH(QString, suffix);
        QCOMPARE(result.number, number);
        QCOMPARE(result.suffix, suffix);
    }
}

QUILLANE_TEST_MAIN(TestSceneNumberAnswer)
#include "tst_scenenumberanswer.moc"
