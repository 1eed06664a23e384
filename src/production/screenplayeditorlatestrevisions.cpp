// The latest-revisions view of a locked script: the main script's pages,
// each revised page replaced by the pages of its latest locked revision and
// each revised sub-page in turn by its own, and the jumps to a block of
// that view.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/revisionpages.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcProductionNavigation, "quillane.production.navigation", QtWarningMsg)

} // namespace

// Every page keeps the places, "(MORE)" and repeated cues of the pagination
// it comes from, so it reads exactly as that page printed.
void ScreenplayEditor::rebuildLatestRevisionPageUnits()
{
    m_latestRevisionPageUnits.clear();
    const QList<ScreenplayBlock> &main = mainScriptBlocks();
    if (!isScriptLocked() || main.isEmpty())
        return;
    const QList<LayoutItem> items = mainScriptLayoutItems();
    const int pages = RevisionPages::pageCount(items);
    QSet<int> path;
    for (int page = 1; page <= pages; ++page) {
        appendLatestRevisionPageUnit(page, QString(),
                                     RevisionPages::page(&m_screenplayLayout, main, items, page - 1), 0, 0,
                                     path);
    }
}

// Deeper revisions are looked up under the sub-page's own suffix (12A for
// the second page of a revision of 12); a custom page number the user gave
// that sub-page is its label only. `path` holds the revisions being
// replaced on the way down, so no revision is ever entered twice.
void ScreenplayEditor::appendLatestRevisionPageUnit(int pageNumber, const QString &suffix,
                                                    const RevisionPages::Page &page,
                                                    int sourceRevisionId, int subPageIndex,
                                                    QSet<int> &path)
{
    if (pageNumber <= 0 || page.pieces.isEmpty())
        return;
    const ScreenplayRevision *latest = latestLockedRevisionForPage(pageNumber, suffix);
    if (latest && latest->id != sourceRevisionId && !path.contains(latest->id)) {
        const ScreenplayRevision revision = *latest;
        const QList<LayoutItem> items = buildLayoutItemsForBlocks(
            revision.blocks, m_dualDialogues, revisionContinuedSpeech(revision));
        const int subPages = std::max(1, RevisionPages::pageCount(items));
        path.insert(revision.id);
        for (int k = 0; k < subPages; ++k) {
            appendLatestRevisionPageUnit(pageNumber,
                                         revision.pageSuffix + RevisionPages::subPageLetters(k),
                                         RevisionPages::page(&m_screenplayLayout, revision.blocks, items, k),
                                         revision.id, k, path);
        }
        path.remove(revision.id);
        return;
    }

    LatestRevisionPageUnit unit;
    unit.pageNumber = pageNumber;
    unit.pageSuffix = suffix;
    unit.labelSuffix = suffix;
    if (const ScreenplayRevision *source = revisionById(sourceRevisionId)) {
        const QString custom = source->customPageSuffixes.value(subPageIndex);
        if (!custom.isEmpty() && (subPageIndex > 0 || !source->pageSuffix.isEmpty()))
            unit.labelSuffix = custom;
    }
    unit.revisionId = sourceRevisionId;
    for (const RevisionPages::Piece &piece : page.pieces) {
        unit.blocks.append(piece.block);
        unit.blockStarts.append(piece.start);
        if (piece.block.type() == DualDialogue)
            unit.dualDialogues.insert(piece.block.blockId(), {piece.dualLeft, piece.dualRight});
    }
    unit.layoutItems = page.items;
    unit.pageCount = 1;
    m_latestRevisionPageUnits.append(unit);
}

void ScreenplayEditor::prepareLatestRevisionView()
{
    if (isScriptLocked())
        rebuildLatestRevisionPageUnits();
    else
        m_latestRevisionPageUnits.clear();
}

QList<ScreenplayBlock> ScreenplayEditor::latestRevisionScreenplayBlocks()
{
    QList<ScreenplayBlock> blocks;
    if (!isScriptLocked())
        return blocks;
    rebuildLatestRevisionPageUnits();
    for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits))
        blocks.append(unit.blocks);
    return blocks;
}

// ---- jumps -------------------------------------------------------------------

const ScreenplayEditor::LatestRevisionPageUnit *ScreenplayEditor::latestRevisionUnitHolding(int blockId) const
{
    for (const LatestRevisionPageUnit &unit : m_latestRevisionPageUnits) {
        for (const ScreenplayBlock &block : unit.blocks) {
            if (block.blockId() == blockId)
                return &unit;
        }
    }
    return nullptr;
}

int ScreenplayEditor::latestCopyOfSceneHeading(int headingBlockId) const
{
    const ProductionData *production = documentProductionData();
    if (!production || !production->isProductionScene(headingBlockId))
        return 0;
    const int identity = production->sceneIdentity(headingBlockId);
    for (const LatestRevisionPageUnit &unit : m_latestRevisionPageUnits) {
        for (const ScreenplayBlock &block : unit.blocks) {
            if (block.type() == SceneHeading && production->isProductionScene(block.blockId())
                && production->sceneIdentity(block.blockId()) == identity)
                return block.blockId();
        }
    }
    return 0;
}

bool ScreenplayEditor::goToProductionBlockId(int blockId)
{
    if (blockId <= 0 || !m_document)
        return false;
    if (!m_document->isScriptLocked())
        return goToBlockId(blockId);
    rebuildLatestRevisionPageUnits();
    const LatestRevisionPageUnit *found = latestRevisionUnitHolding(blockId);
    if (!found) {
        // A window opened before a revision was locked may still name the
        // heading that revision replaced: its revised copy is the same scene.
        blockId = latestCopyOfSceneHeading(blockId);
        found = latestRevisionUnitHolding(blockId);
    }
    if (!found)
        return false;
    const int revisionId = found->revisionId;
    if (revisionId > 0) {
        bool opened = true;
        if (!m_revisionMode)
            opened = enterRevisionMode(revisionId);
        else if (m_activeRevisionId != revisionId || m_revisionBrowsingPage)
            opened = switchActiveRevision(revisionId, 0);
        if (!opened)
            return false;
        qCDebug(lcProductionNavigation) << "PRODUCTION NAV AFTER SWITCH:" << m_revisionMode
                                        << m_activeRevisionId << blockId;
    } else {
        m_mainScriptViewMode = Original;
        qCDebug(lcProductionNavigation) << "PRODUCTION NAV ORIGINAL:" << blockId
                                        << m_revisionMode << m_activeRevisionId;
        if (m_revisionMode)
            leaveRevisionMode();
    }
    return goToBlockId(blockId);
}

bool ScreenplayEditor::goToProductionAfterDualDialogue(int blockId)
{
    if (!goToProductionBlockId(blockId))
        return false;
    // The caret is on the dual dialogue now; the block after it is the goal.
    const int dual = m_cursorBlock;
    if (m_screenplayBlocks.at(dual).type() != DualDialogue || dual + 1 >= m_screenplayBlocks.size())
        return false;
    return goToBlockId(m_screenplayBlocks.at(dual + 1).blockId());
}

bool ScreenplayEditor::goToProductionCharacterDialogue(int cueBlockId)
{
    return goToProductionBlockId(cueBlockId) && goToCharacterDialogue(cueBlockId);
}
