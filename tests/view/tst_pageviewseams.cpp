#include "support/testmain.h"

#include "view/pageviewseams.h"

#include <QPainter>
#include <QRectF>

namespace {

// Has some of the services, one of them private.
class PartialEditor
{
public:
    // The value 2 differs from the neutral 0, so a result of 2 proves that this member was called.
    int productionPageRevisionStatus(int page) const { return page == 3 ? 2 : 0; }
    QString productionPageLabel(int page, const QString &suffix, int sub) const
    {
        return QString::number(page) + suffix + QString::number(sub);
    }
    void finishPendingInsert(int anchor) { finished = anchor; }
    int finished = 0;

private:
    // Returns true so that a false result can come just from the fallback, not from this member.
    bool isRevisionBrowsingPage() const { return true; }
};

class EmptyEditor
{
};

struct PaintingRail
{
    void paint(QPainter &, const QRectF &railRect, int, double, double, bool) { painted = railRect; }
    QRectF painted;
};

} // namespace

class TestPageViewSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presentMembersAreCalled();
    void missingMembersGiveNeutralAnswers();
};

void TestPageViewSeams::presentMembersAreCalled()
{
    PartialEditor editor;
    QCOMPARE(PageViewSeams::productionPageRevisionStatus(editor, 3), 2);
    QCOMPARE(PageViewSeams::productionPageLabel(editor, 12, QStringLiteral("A"), 1),
             QStringLiteral("12A1"));
    // The member returns void; the bool says whether there was one to call.
    QVERIFY(PageViewSeams::finishPendingInsert(editor, 7));
    QCOMPARE(editor.finished, 7);

    PaintingRail rail;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    QVERIFY(PageViewSeams::paint(rail, painter, QRectF(1, 2, 3, 4), 0, 0.0, 10.0, false));
    QCOMPARE(rail.painted, QRectF(1, 2, 3, 4));
}

void TestPageViewSeams::missingMembersGiveNeutralAnswers()
{
    PartialEditor partial;
    // A private member counts as missing.
    QCOMPARE(PageViewSeams::isRevisionBrowsingPage(partial), false);
    EmptyEditor editor;
    QCOMPARE(PageViewSeams::productionPageRevisionStatus(editor, 3), 0);
    QCOMPARE(PageViewSeams::displayedRevisionId(editor), 0);
    // The neutral colour is an invalid QColor, which callers can detect with isValid.
    QVERIFY(!PageViewSeams::displayedRevisionPageColor(editor).isValid());
    QCOMPARE(PageViewSeams::revisionHeaderText(editor, 4), QString());
    QVERIFY(!PageViewSeams::finishPendingInsert(editor, 7));
    // Wrong arguments count as missing too.
    PaintingRail rail;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The third argument is a QRectF where PaintingRail::paint takes an int. No conversion exists,
    // so the call is skipped and gives false.
    QVERIFY(!PageViewSeams::paint(rail, painter, QRectF(), QRectF(), 0, 1.0, false));
}

QUILLANE_TEST_MAIN(TestPageViewSeams)
#include "tst_pageviewseams.moc"
