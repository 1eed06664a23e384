/*
 * Checks how ids read from stored records are made unique and brought into range. A caller first
 * notes the ids that records have or name, then settles each record's id in reading order, and
 * then asks for references, fresh ids or the next counter value. Noting comes first because fresh
 * ids are picked around what was noted; one picked earlier could collide with an id noted later.
 */
#include "support/testmain.h"

#include "model/idrenumbering.h"

#include <climits>

class TestIdRenumbering : public QObject
{
    Q_OBJECT

private slots:
    void settling_data();
    void settling();
    void references();
    void atTheCeiling();
};

void TestIdRenumbering::settling_data()
{
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("storedNext");
    QTest::addColumn<QList<int>>("read");
    QTest::addColumn<QList<int>>("named");
    QTest::addColumn<QList<int>>("settled");
    QTest::addColumn<int>("next");
    QTest::newRow("sound ids stay") << 1 << 10 << QList<int>{3, 1, 7} << QList<int>{} << QList<int>{3, 1, 7} << 10;
    QTest::newRow("counter passes the ids") << 1 << 2 << QList<int>{3, 9} << QList<int>{} << QList<int>{3, 9} << 10;
    // The highest noted id is 4, so the counter stands at 5: the second 4 becomes 5, 2 stays, and
    // the next is 6.
    QTest::newRow("a repeat takes a fresh id") << 1 << 1 << QList<int>{4, 4, 2} << QList<int>{} << QList<int>{4, 5, 2}
                                               << 6;
    QTest::newRow("below the lowest") << 0 << 0 << QList<int>{-5, 0, -1} << QList<int>{} << QList<int>{1, 0, 2} << 3;
    // INT_MAX is out of range both as an id and as the stored counter, so neither raises the
    // count; the 2 does, and fresh ids run from 3.
    QTest::newRow("largest int") << 1 << INT_MAX << QList<int>{INT_MAX, 2, INT_MAX} << QList<int>{}
                                 << QList<int>{3, 2, 4} << 5;
    QTest::newRow("fresh ids pass named ones") << 1 << 1 << QList<int>{2, 2} << QList<int>{8} << QList<int>{2, 9} << 10;
    QTest::newRow("names out of range raise nothing") << 1 << 1 << QList<int>{2} << QList<int>{INT_MAX, -3}
                                                      << QList<int>{2} << 3;
}

void TestIdRenumbering::settling()
{
    QFETCH(int, lowest);
    QFETCH(int, storedNext);
    QFETCH(QList<int>, read);
    QFETCH(QList<int>, named);
    QFETCH(QList<int>, settled);
    QFETCH(int, next);
    IdRenumbering ids(lowest, storedNext);
    for (const int id : read + named)
        ids.note(id);
    QList<int> result;
    for (const int id : read)
        result.append(ids.settle(id));
    QCOMPARE(result, settled);
    QCOMPARE(ids.next(), next);
}

// A reference to an id only one record had out of range follows it; a
// repeated id keeps naming the record that kept it.
void TestIdRenumbering::references()
{
    IdRenumbering ids(1, 1);
    for (const int id : {5, 5, INT_MAX, -7, -7})
        ids.note(id);
    QCOMPARE(ids.settle(5), 5);
    QCOMPARE(ids.settle(5), 6);
    QCOMPARE(ids.settle(INT_MAX), 7);
    QCOMPARE(ids.settle(-7), 8);
    QCOMPARE(ids.settle(-7), 9);
    QCOMPARE(ids.reference(5), 5);
    QCOMPARE(ids.reference(INT_MAX), 7);
    // Two records had -7, and a reference follows the first, which became 8.
    QCOMPARE(ids.reference(-7), 8);
    // 5 and 12 lie within range, and INT_MAX passes because a record had it; 0 and -3 are below
    // the lowest id 1 and no record had them.
    QVERIFY(ids.names(5) && ids.names(INT_MAX) && ids.names(12));
    QVERIFY(!ids.names(0) && !ids.names(-3) && !ids.names(IdRenumbering::Highest + 1));
    QCOMPARE(ids.fresh(), 10);
    QCOMPARE(ids.next(), 11);
}

// Past the ceiling fresh ids are the lowest free ones, never one that a
// record holds or names.
void TestIdRenumbering::atTheCeiling()
{
    IdRenumbering ids(1, IdRenumbering::Highest + 1);
    for (const int id : {IdRenumbering::Highest, 1, 3, INT_MAX, 2})
        ids.note(id);
    QCOMPARE(ids.settle(IdRenumbering::Highest), IdRenumbering::Highest);
    QCOMPARE(ids.settle(1), 1);
    QCOMPARE(ids.settle(INT_MAX), 4); // 2 and 3 are named
    // The first record kept 1, so this one needs a fresh id: 1 to 3 are noted and 4 was just
    // taken, which leaves 5.
    QCOMPARE(ids.settle(1), 5);
    QCOMPARE(ids.next(), IdRenumbering::Highest + 1);
}

QUILLANE_TEST_MAIN(TestIdRenumbering)
#include "tst_idrenumbering.moc"
