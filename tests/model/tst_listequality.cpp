/*
 * Checks that lists compare by their elements alone, whether or not an empty one still owns
 * storage. The plain comparison of two int lists is tried first, then records that hold id lists:
 * production people, items and tags, and the entries of the alt rail. Comparisons run in both
 * directions, since either side may be the one with storage.
 */
#include "support/testmain.h"

#include "beats/altrail.h"
#include "model/listequality.h"
#include "production/productiondata.h"

namespace {

// An empty list that still has storage, as one that was emptied has.
QList<int> emptiedList()
{
    QList<int> ids{1, 2};
    // clear() drops the elements but keeps the capacity, while assigning a new empty list would
    // give the storage up as well.
    ids.clear();
    return ids;
}

} // namespace

class TestListEquality : public QObject
{
    Q_OBJECT

private slots:
    void sameElements_data();
    void sameElements();
    void productionRecordsWithEmptyIdLists();
    void altsWithEmptyIdLists();
};

void TestListEquality::sameElements_data()
{
    QTest::addColumn<QList<int>>("a");
    QTest::addColumn<QList<int>>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("both without storage") << QList<int>() << QList<int>() << true;
    QTest::newRow("without and with storage") << QList<int>() << emptiedList() << true;
    QTest::newRow("with and without storage") << emptiedList() << QList<int>() << true;
    QTest::newRow("equal") << QList<int>{3, 4} << QList<int>{3, 4} << true;
    QTest::newRow("other order") << QList<int>{3, 4} << QList<int>{4, 3} << false;
    QTest::newRow("empty and not") << QList<int>() << QList<int>{0} << false;
}

void TestListEquality::sameElements()
{
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    QFETCH(bool, same);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside the class.
    QCOMPARE(::sameElements(a, b), same);
    QCOMPARE(::sameElements(b, a), same);
}

// The production manager compares the data before and after an edit; a
// person, item or tag whose department list was emptied equals one that
// never had any.
void TestListEquality::productionRecordsWithEmptyIdLists()
{
    ProductionData before;
    ProductionData after;
    ProductionData::Person person;
    person.name = QStringLiteral("Ann");
    before.addPerson(person);
    person.departmentIds = emptiedList();
    after.addPerson(person);
    ProductionData::ProductionItem item;
    item.name = QStringLiteral("Lamp");
    after.addItem(item);
    // For the item the emptied list goes into before, for the person and the tag into after, so
    // one comparison meets both arrangements.
    item.departmentIds = emptiedList();
    before.addItem(item);
    ProductionData::ProductionTag tag;
    tag.text = QStringLiteral("lamp");
    before.addTag(tag);
    tag.departmentIds = emptiedList();
    after.addTag(tag);
    QVERIFY(before.sameContent(after));
    QVERIFY(after.sameContent(before));
}

void TestListEquality::altsWithEmptyIdLists()
{
    AltRail::Alt a;
    AltRail::Alt b;
    b.blockIds = emptiedList();
    QVERIFY(a == b);
    QVERIFY(b == a);
}

QUILLANE_TEST_MAIN(TestListEquality)
#include "tst_listequality.moc"
