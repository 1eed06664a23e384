#include "support/testmain.h"

#include "beats/altrail.h"
#include "beats/beatboard.h"
#include "editing/modalanswer.h"
#include "files/projectfilereader.h"
#include "model/idrenumbering.h"
#include "model/screenplaydocument.h"
#include "production/productiondata.h"
#include "support/projectinvariants.h"
#include "view/viewfixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

namespace {

using Blocks = QList<ScreenplayBlock>;

// A damaged project from tests/data/projects, copied to a folder of its own
// and opened in a page view with a document, the way File > Open does it.
struct HostileProject
{
    explicit HostileProject(const QString &fixture)
    {
        view.view->beatRail().setBeats(document.beats());
        view.editor()->setDocument(&document);
        view.editor()->setNextBeatIdCounter(&nextBeatId);
        path = dir.filePath(fixture);
        opened = QFile::copy(QuillaneTest::dataPath("projects/" + fixture), path)
            && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)
            && view.editor()->openProjectFromPath(path);
        view.view->updateVerticalScrollRange(-1);
    }

    ScreenplayEditor *editor() const { return view.editor(); }
    AltRail &rail() const { return view.view->altRail(); }
    const Blocks &blocks() const { return editor()->screenplayBlocks(); }
    const AltRail::Alt &alt(int index = 0) const { return rail().getMarkers().first().alts.at(index); }
    ProductionData &production() { return *document.productionData(); }

    QStringList texts() const
    {
        QStringList result;
        for (const ScreenplayBlock &block : blocks())
            result.append(block.text());
        return result;
    }

    // Chooses `entry` in the first marker's popup.
    void choose(const QString &entry)
    {
        ModalAnswer::chooseInMenu(entry);
        rail().showPopup(view.view, view.view->mapToGlobal(QPoint(5, 5)), 0);
    }

    // A click on a block, answering the placement menu with `entry`.
    void place(int blockIndex, const QString &entry)
    {
        ModalAnswer::chooseInMenu(entry);
        QVERIFY2(view.clickIntoBlock(blockIndex), "the block is not laid out");
    }

    QTemporaryDir dir;
    ViewFixture view;
    ScreenplayDocument document;
    int nextBeatId = 1;
    QString path;
    bool opened = false;
};

// Every id rule of the open project, readable when one is broken.
QString brokenIds(const HostileProject &p)
{
    return ProjectInvariants::report(ProjectInvariants::idViolations(*p.editor()));
}

template <typename Record>
QList<int> idsOf(const QList<Record> &records)
{
    QList<int> ids;
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

bool allDifferent(const QList<int> &ids)
{
    return QSet<int>(ids.cbegin(), ids.cend()).size() == ids.size();
}

} // namespace

class TestHostileProjects : public QObject
{
    Q_OBJECT

private slots:
    void repeatedBlockIdStaysTheWritersLine();
    void hiddenAltClashingWithALiveBlock();
    void negativeAltIdInsertsOnce();
    void largestIntIdsDoNotOverflow();
    void repeatedRevisionIdsKeepTheirBlocks();
    void revisionWithoutBlocksCanBeTyped();
    void farValuesBroughtIntoRange();
    void repeatedProductionIds();
    void settledProjectSavesTheSame_data();
    void settledProjectSavesTheSame();
    void invariantsCoverEveryIdKind();
};

// Two blocks share an id: the second gets a fresh one, the ALT keeps naming
// the first, and hiding the ALT leaves the writer's line in the script.
void TestHostileProjects::repeatedBlockIdStaysTheWritersLine()
{
    HostileProject p(QStringLiteral("duplicate-block-ids.qlne"));
    QVERIFY(p.opened);
    QCOMPARE(brokenIds(p), QString());
    QCOMPARE(p.blocks().at(1).blockId(), 2);
    QCOMPARE(p.alt().blockIds, QList<int>{2});

    p.choose(QStringLiteral("Hide ALT"));
    QVERIFY(!p.alt().active);
    QCOMPARE(p.alt().blocks.size(), 1);
    QCOMPARE(p.alt().blocks.first().text(), QStringLiteral("The passage the ALT holds."));
    QCOMPARE(p.texts(), QStringList({"INT. KITCHEN - DAY", "A line in between.",
                                     "The writer's line that shares its id."}));
}

// A hidden ALT stores a block under the id of a live block: the stored copy
// gets a fresh id, so inserting it makes no second block of that id and
// hiding it again takes only its own passage.
void TestHostileProjects::hiddenAltClashingWithALiveBlock()
{
    HostileProject p(QStringLiteral("alt-stores-live-block-id.qlne"));
    QVERIFY(p.opened);
    QCOMPARE(brokenIds(p), QString());
    QVERIFY(p.alt().blocks.first().blockId() != 2);

    p.choose(QStringLiteral("Insert ALT"));
    p.place(0, QStringLiteral("Place Below This Block"));
    QVERIFY(p.alt().active);
    QCOMPARE(p.texts(), QStringList({"INT. GARAGE - NIGHT", "The stored passage.", "The writer's own line.",
                                     "The last line."}));
    QCOMPARE(brokenIds(p), QString());

    p.choose(QStringLiteral("Hide ALT"));
    QCOMPARE(p.texts(), QStringList({"INT. GARAGE - NIGHT", "The writer's own line.", "The last line."}));
}

// An ALT id below 0 would never become active: inserting it again and again
// would add a copy each time.
void TestHostileProjects::negativeAltIdInsertsOnce()
{
    HostileProject p(QStringLiteral("negative-alt-id.qlne"));
    QVERIFY(p.opened);
    QVERIFY(p.alt().id >= 0);

    p.choose(QStringLiteral("Insert ALT"));
    p.place(1, QStringLiteral("Place Below This Block"));
    QVERIFY(p.alt().active);
    QCOMPARE(p.texts(), QStringList({"INT. ATTIC - DAY", "The attic is dark.", "A stored line."}));
    QCOMPARE(p.rail().pendingInsertAltId(), -1);
    QVERIFY(p.rail().nextAltId() > p.alt().id);
}

// Ids at the largest int: every id is taken back into range, and no counter
// runs past it, not even when the script is unlocked into a new draft.
void TestHostileProjects::largestIntIdsDoNotOverflow()
{
    HostileProject p(QStringLiteral("largest-int-ids.qlne"));
    QVERIFY(p.opened);
    QCOMPARE(brokenIds(p), QString());
    auto inRange = [](int id) { return id >= 0 && id <= IdRenumbering::Highest; };
    for (const ScreenplayBlock &block : p.blocks())
        QVERIFY(inRange(block.blockId()) && block.blockId() < p.editor()->nextBlockId());
    QVERIFY(inRange(p.alt().id) && p.alt().id < p.rail().nextAltId());
    const ScreenplayRevision &revision = p.document.revisions().first();
    const ScreenplayRevisionRelease &release = p.document.revisionReleases().first();
    QVERIFY(inRange(revision.id) && revision.id < p.document.nextRevisionId());
    QVERIFY(inRange(release.id) && release.id < p.document.nextRevisionReleaseId());
    QCOMPARE(revision.releaseId, release.id);
    QVERIFY(revision.blocks.first().blockId() < p.editor()->nextBlockId());
    QVERIFY(p.document.revisions().at(1).pageNumber >= 0);

    // Another revision of the page counts on past the largest number read.
    const int highestNumber = p.document.revisions().first().revisionNumber;
    const ScreenplayRevision *next = p.editor()->createRevisionForPage(0, 0);
    QVERIFY(next);
    const int nextNumber = next->revisionNumber;
    const int nextId = next->id;
    QVERIFY(nextNumber > highestNumber);
    QVERIFY(nextId < p.document.nextRevisionId());
    p.editor()->leaveRevisionMode();

    QVERIFY(p.editor()->createNewWritingDraft(p.editor()->originalLockedScreenplayBlocks(), false));
    for (const ScreenplayBlock &block : p.blocks())
        QVERIFY(block.blockId() < p.editor()->nextBlockId());
    QCOMPARE(p.texts(), QStringList({"INT. VAULT - DAY", "The vault door is open."}));
}

// Records after a REVISION record belong to it, also when an earlier
// revision has the same id; the later one gets a fresh id.
void TestHostileProjects::repeatedRevisionIdsKeepTheirBlocks()
{
    HostileProject p(QStringLiteral("duplicate-revision-ids.qlne"));
    QVERIFY(p.opened);
    const QList<ScreenplayRevision> &revisions = p.document.revisions();
    QCOMPARE(revisions.size(), 2);
    QCOMPARE(revisions.at(0).id, 3);
    QVERIFY(revisions.at(1).id != 3);
    QVERIFY(revisions.at(1).id < p.document.nextRevisionId());
    QCOMPARE(revisions.at(0).blocks.size(), 1);
    QCOMPARE(revisions.at(0).blocks.first().text(), QStringLiteral("The first revision of the page."));
    QCOMPARE(revisions.at(1).blocks.size(), 1);
    QCOMPARE(revisions.at(1).blocks.first().text(), QStringLiteral("The second revision of the page."));
    QCOMPARE(revisions.at(1).revisionNumber, 2);
}

// A revision stored without blocks opens with one empty heading to type in.
void TestHostileProjects::revisionWithoutBlocksCanBeTyped()
{
    HostileProject p(QStringLiteral("revision-without-blocks.qlne"));
    QVERIFY(p.opened);
    QCOMPARE(p.document.revisions().first().blocks.size(), 1);
    QCOMPARE(brokenIds(p), QString());
    QVERIFY(p.editor()->enterRevisionMode(4));
    QCOMPARE(p.blocks().size(), 1);
    QCOMPARE(p.blocks().first().type(), SceneHeading);
    p.view.view->setFocus();
    QTest::keyClicks(p.view.view, QStringLiteral("INT. HALL"));
    QCOMPARE(p.blocks().first().text(), QStringLiteral("INT. HALL"));
}

// Reals and counts far out of range are brought back before anything
// converts them: the marker of an ALT whose anchor is gone and the board's
// timeline paint at once.
void TestHostileProjects::farValuesBroughtIntoRange()
{
    HostileProject p(QStringLiteral("far-values.qlne"));
    QVERIFY(p.opened);
    const AltRail::AltMarker &marker = p.rail().getMarkers().first();
    QVERIFY(marker.documentY <= ProjectFileReader::MaximumDocumentY);
    QCOMPARE(p.view.view->beatRail().estimatedSecondsPerPage(), ProjectFileReader::MaximumSecondsPerPage);

    p.view.view->setAltRailVisible(true);
    QImage rail(40, 800, QImage::Format_RGB32);
    QPainter painter(&rail);
    for (int page = 0; page < 3; ++page)
        p.rail().paint(painter, QRectF(0, 0, 20, 800), QRectF(20, 0, 816, 1056), page, 1.0, false);
    painter.end();

    BeatBoard board;
    board.setBeats(p.document.beats());
    board.setBeatRail(&p.view.view->beatRail());
    board.setBeatBoardMode(BeatBoardMode::VisualTimeline);
    board.resize(900, 500);
    QVERIFY(!board.grab().isNull());
}

// Production records with repeated and out-of-range ids: each gets an id of
// its own, what names them keeps naming the first, and new ids come after.
void TestHostileProjects::repeatedProductionIds()
{
    HostileProject p(QStringLiteral("production-repeated-ids.qlne"));
    QVERIFY(p.opened);
    ProductionData &data = p.production();
    const QList<int> departments = idsOf(data.departments());
    QCOMPARE(departments.size(), 3);
    QVERIFY(allDifferent(departments));
    QCOMPARE(departments.first(), 4);
    QVERIFY(departments.at(2) <= IdRenumbering::Highest);
    QVERIFY(allDifferent(idsOf(data.people())));
    QCOMPARE(data.people().at(0).departmentIds, QList<int>{4});
    // The one department read with the largest int is still Bo's.
    QCOMPARE(data.people().at(1).departmentIds, QList<int>{departments.at(2)});
    QVERIFY(allDifferent(idsOf(data.items())));
    QVERIFY(allDifferent(idsOf(data.fields())));
    QVERIFY(allDifferent(idsOf(data.tags())));
    QCOMPARE(data.itemFields().first().itemId, 5);
    QCOMPARE(data.itemFields().first().fieldId, 6);
    QCOMPARE(data.tags().at(1).itemId, 5);
    QCOMPARE(data.tags().at(1).occurrences.first().blockId, 2);

    const int department = data.addDepartment(QStringLiteral("Grip"));
    QVERIFY(!departments.contains(department));
    ProductionData::ProductionItem item;
    QVERIFY(!idsOf(data.items()).contains(data.addItem(item)));
}

void TestHostileProjects::settledProjectSavesTheSame_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char *name : {"duplicate-block-ids.qlne", "alt-stores-live-block-id.qlne", "negative-alt-id.qlne",
                             "largest-int-ids.qlne", "duplicate-revision-ids.qlne", "revision-without-blocks.qlne",
                             "far-values.qlne", "production-repeated-ids.qlne", "duplicate-alt-ids.qlne"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Once settled, a project saves, opens and saves again to the same bytes.
void TestHostileProjects::settledProjectSavesTheSame()
{
    QFETCH(QString, fixture);
    HostileProject p(fixture);
    QVERIFY(p.opened);
    QCOMPARE(brokenIds(p), QString());
    const QString first = p.dir.filePath(QStringLiteral("first.qlne"));
    QVERIFY(p.editor()->saveProjectToFile(first));
    HostileProject again(fixture);
    QVERIFY(again.editor()->openProjectFromFile(first));
    QCOMPARE(again.blocks(), p.blocks());
    const QString second = p.dir.filePath(QStringLiteral("second.qlne"));
    QVERIFY(again.editor()->saveProjectToFile(second));
    QFile a(first);
    QFile b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

// The project checker reads the ids of every kind a file holds.
void TestHostileProjects::invariantsCoverEveryIdKind()
{
    ProjectFileContent content;
    content.blocks = {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. HOUSE - DAY"))};
    content.nextBlockId = 2;
    BeatData beat;
    beat.id = 4;
    content.beats = {beat, beat};
    content.nextBeatId = 3;
    AltRail::AltMarker marker;
    AltRail::Alt alt;
    alt.id = -5;
    marker.alts = {alt};
    content.altMarkers = {marker};
    ScreenplayRevision revision;
    revision.id = 2;
    content.revisions = {revision, revision};
    ScreenplayRevisionRelease release;
    release.id = 0;
    content.revisionReleases = {release};
    const ProductionData production;
    QCOMPARE(ProjectInvariants::violations(content, production),
             QStringList({"beat id 4 is not below the next beat id 3", "beat id 4 is not below the next beat id 3",
                          "beat id 4 is used twice", "ALT id -5 is below 0", "revision 2 holds no block",
                          "revision id 2 is used twice", "revision 2 holds no block", "release id 0 is below 1"}));
}

QUILLANE_TEST_MAIN(TestHostileProjects)
#include "tst_hostileprojects.moc"
