// Revision mode of ScreenplayEditor: cutting a page of the locked script
// into a new revision, and opening, switching, browsing and leaving
// revisions.
//
// While a revision is open its blocks are the live list, so that typing,
// pagination and painting work on them unchanged, and the main script waits
// in m_stashedMainBlocks. Every change of the live list goes through
// installLiveBlockList(), and every list that leaves the live place is
// stored first by its owner: the main script into its stash, an open
// revision into its record, the open revision while browsing into
// m_browseStashBlocks. Pages of lists that are not live are paginated and
// cut on their own (paginatorFor, RevisionPages::cut), never by putting
// them in the live place for a moment.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "production/wholewordsearch.h"

#include <algorithm>
#include <utility>

// ---- the block lists ---------------------------------------------------------

const QList<ScreenplayBlock> &ScreenplayEditor::mainScriptBlocks() const
{
    return m_revisionMode ? m_stashedMainBlocks : m_screenplayBlocks;
}

const QList<ScreenplayBlock> &ScreenplayEditor::openRevisionCurrentBlocks() const
{
    return m_revisionBrowsingPage ? m_browseStashBlocks : m_screenplayBlocks;
}

QList<LayoutItem> ScreenplayEditor::liveLayoutItems() const
{
    return layoutCacheIsCurrent() ? m_layoutCache.items() : buildLayoutItems();
}

// The main script's pagination: the live one, or the one put aside with it
// while a revision is open (laid out again only when the resolution changed
// in between, for an output).
QList<LayoutItem> ScreenplayEditor::mainScriptLayoutItems() const
{
    if (!m_revisionMode)
        return liveLayoutItems();
    if (m_stashedMainLayout.blockCount() == m_stashedMainBlocks.size()
        && m_stashedMainLayoutDpiX == m_screenplayLayout.dpiX()
        && m_stashedMainLayoutDpiY == m_screenplayLayout.dpiY())
        return m_stashedMainLayout.items();
    return buildLayoutItemsForBlocks(m_stashedMainBlocks);
}

QList<LayoutItem> ScreenplayEditor::buildLayoutItemsForBlocks(const QList<ScreenplayBlock> &blocks) const
{
    return paginatorFor(blocks).buildLayoutItems();
}

QList<LayoutItem> ScreenplayEditor::buildLayoutItemsForBlocks(const QList<ScreenplayBlock> &blocks,
                                                             const QHash<int, DualDialogueData> &dualDialogues,
                                                             const ContinuedSpeech &continuedSpeech) const
{
    Paginator paginator(m_screenplayLayout, blocks, dualDialogues, nullptr);
    paginator.setContinuedSpeech(continuedSpeech);
    return paginator.buildLayoutItems();
}

ContinuedSpeech ScreenplayEditor::revisionContinuedSpeech(const ScreenplayRevision &revision) const
{
    QSet<int> seen;
    return revisionContinuedSpeech(revision, seen);
}

// A revision of a main page was cut from the main script's pagination; one
// of a sub-page from its parent's, found by the letters its suffix adds.
// `seen` keeps a parent chain that loops (a damaged file) from going round.
ContinuedSpeech ScreenplayEditor::revisionContinuedSpeech(const ScreenplayRevision &revision,
                                                          QSet<int> &seen) const
{
    if (seen.contains(revision.id))
        return {};
    seen.insert(revision.id);
    if (revision.parentRevisionId <= 0)
        return RevisionPages::continuedSpeech(mainScriptLayoutItems(), revision.pageNumber - 1);
    const ScreenplayRevision *parent = revisionById(revision.parentRevisionId);
    if (!parent || !revision.pageSuffix.startsWith(parent->pageSuffix))
        return {};
    const int subPage = RevisionPages::subPageIndex(revision.pageSuffix.mid(parent->pageSuffix.size()));
    if (subPage < 0)
        return {};
    const QList<LayoutItem> items =
        buildLayoutItemsForBlocks(parent->blocks, m_dualDialogues, revisionContinuedSpeech(*parent, seen));
    return RevisionPages::continuedSpeech(items, subPage);
}

// Whatever waits to be finished in the live list stays with it: a pending
// cut goes back where it came from before the list is put aside.
void ScreenplayEditor::settlePendingEdits()
{
    if (m_clipboardMode == 1 && !m_revisionBrowsingPage)
        putBackPendingCut();
    if (m_altRail)
        m_altRail->cancelPendingAltInsert();
    m_editRun = NoRun;
}

void ScreenplayEditor::storeOpenRevisionBlocks()
{
    if (ScreenplayRevision *open = revisionById(m_activeRevisionId))
        open->blocks = openRevisionCurrentBlocks();
}

// The one place where the live block list is exchanged for another. The
// outgoing list must already be stored by the caller. The undo history goes
// with its list (a browsed page has none), caret and selections start
// afresh, and only once everything is in place are the changes announced.
void ScreenplayEditor::installLiveBlockList(const QList<ScreenplayBlock> &blocks, int listKey,
                                            const RevisionView &view, const ListCursor &cursor,
                                            const LayoutCache *layout)
{
    if (m_liveListKey != kBrowsedPageList)
        m_parkedUndoHistories.insert(m_liveListKey, {m_undoStack, m_undoIndex});
    const UndoHistory history = listKey == kBrowsedPageList ? UndoHistory()
                                                            : m_parkedUndoHistories.take(listKey);
    m_undoStack = history.states;
    m_undoIndex = history.index;
    m_liveListKey = listKey;

    m_screenplayBlocks = blocks;
    m_liveContinuedSpeech = view.continuedSpeech;
    if (!view.browsing) {
        m_browsedPageColumns.clear();
        m_browsedPageStarts.clear();
    }
    m_revisionMode = view.revisionMode;
    m_activeRevisionId = view.activeRevisionId;
    m_revisionViewPageNumber = view.viewPageNumber;
    m_revisionBrowsingPage = view.browsing;
    m_browsedRevisionId = view.browsedRevisionId;

    const int count = int(m_screenplayBlocks.size());
    m_cursorBlock = count == 0 ? -1 : std::clamp(cursor.block, 0, count - 1);
    m_cursorPos = count == 0 ? 0
                             : std::clamp(cursor.pos, 0, int(m_screenplayBlocks.at(m_cursorBlock).text().size()));
    m_selectedBlockIds.clear();
    clearTextSelection();
    m_mousePressed = false;
    m_shiftClickSelecting = false;
    m_dragSelectionMode = 0;
    m_dragAnchorBlock = -1;
    m_completionBlock = -1;
    m_editRun = NoRun;

    if (layout) {
        m_layoutCache = *layout;
        m_layoutCacheDpiX = m_screenplayLayout.dpiX();
        m_layoutCacheDpiY = m_screenplayLayout.dpiY();
        m_lastLayoutCursorBlock = m_cursorBlock;
    } else {
        rebuildEntireLayout();
    }
    if (cursor.pageIndex > 0) {
        for (const LayoutItem &item : m_layoutCache.items()) {
            if (item.page == cursor.pageIndex && item.blockIndex >= 0 && item.blockIndex < count) {
                m_cursorBlock = item.blockIndex;
                m_cursorPos = 0;
                break;
            }
        }
    }
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}

// Back to the main script with no revision open, nothing put aside and the
// original reading of the script; the live list is left to the caller.
void ScreenplayEditor::clearRevisionState()
{
    m_revisionMode = false;
    m_activeRevisionId = 0;
    m_revisionViewPageNumber = 0;
    m_browsedRevisionId = 0;
    m_revisionBrowsingPage = false;
    m_browseStashBlocks.clear();
    m_stashedMainBlocks.clear();
    m_stashedCursorBlock = 0;
    m_stashedCursorPos = 0;
    m_stashedMainLayout = LayoutCache();
    m_liveContinuedSpeech = {};
    m_browsedPageColumns.clear();
    m_browsedPageStarts.clear();
    m_latestRevisionPageUnits.clear();
    m_mainScriptViewMode = Original;
}

// ---- cutting pages -----------------------------------------------------------

QList<ScreenplayBlock> ScreenplayEditor::viewPageBlocks(int pageIndex,
                                                        const QList<LayoutItem> &items) const
{
    return RevisionPages::cutBlocks(m_screenplayBlocks, items, pageIndex);
}

// The cached pagination equals a full pass, so a page is cut from it
// without laying the whole script out again.
QList<ScreenplayBlock> ScreenplayEditor::snapshotPageBlocks(int pageIndex)
{
    return snapshotBlocks(m_screenplayBlocks, liveLayoutItems(), pageIndex);
}

// The pieces of a page as new blocks of their own: fresh ids, the scene
// number of a heading copied to its new id, dual-dialogue columns copied
// under the new id.
QList<ScreenplayBlock> ScreenplayEditor::snapshotBlocks(const QList<ScreenplayBlock> &source,
                                                        const QList<LayoutItem> &items,
                                                        int pageIndex)
{
    QList<ScreenplayBlock> result;
    ProductionData *production = documentProductionData();
    auto freshColumn = [this](QList<ScreenplayBlock> column) {
        for (ScreenplayBlock &block : column)
            block.setBlockId(m_nextBlockId++);
        return column;
    };
    for (const RevisionPages::Piece &piece : RevisionPages::cut(source, items, pageIndex)) {
        ScreenplayBlock block = piece.block;
        const int sourceId = block.blockId();
        block.setBlockId(m_nextBlockId++);
        if (block.type() == SceneHeading && production)
            production->copyProductionSceneNumber(sourceId, block.blockId());
        if (block.type() == DualDialogue)
            m_dualDialogues.insert(block.blockId(),
                                   {freshColumn(piece.dualLeft), freshColumn(piece.dualRight)});
        result.append(block);
    }
    return result;
}

QList<ScreenplayBlock> ScreenplayEditor::viewMainScreenplayPageBlocks(int pageIndex) const
{
    const QList<ScreenplayBlock> &main = mainScriptBlocks();
    if (pageIndex < 0 || main.isEmpty())
        return {};
    return RevisionPages::cutBlocks(main, mainScriptLayoutItems(), pageIndex);
}

QList<ScreenplayBlock> ScreenplayEditor::latestProductionPageBlocks(int pageNumber) const
{
    if (!m_document || pageNumber <= 0)
        return {};
    if (const ScreenplayRevision *latest = latestLockedRevisionForPage(pageNumber, QString()))
        return latest->blocks;
    return viewMainScreenplayPageBlocks(pageNumber - 1);
}

// ---- creating a revision -------------------------------------------------------

namespace {

// The tags whose text stands on the page as written, a whole word, to be
// offered again in the revision once it is locked.
QList<RevisionTagCarryover> tagsOnPage(const ProductionData &production,
                                       const QList<ScreenplayBlock> &blocks)
{
    QList<RevisionTagCarryover> carried;
    for (const ProductionData::ProductionTag &tag : production.tags()) {
        if (tag.text.trimmed().isEmpty())
            continue;
        const bool found = std::any_of(blocks.cbegin(), blocks.cend(), [&](const ScreenplayBlock &b) {
            return b.type() != SceneHeading
                && WholeWordSearch::containsWholeWord(b.text(), tag.text, Qt::CaseSensitive);
        });
        if (found)
            carried.append({tag.text, tag.departmentIds, tag.id});
    }
    return carried;
}

} // namespace

ScreenplayRevision *ScreenplayEditor::createRevisionForPage(int pageIndex, int subPageIndex)
{
    if (!isScriptLocked() || pageIndex < 0 || subPageIndex < 0)
        return nullptr;
    const int pageNumber = pageIndex + 1;
    int parentId = 0;
    QString suffix;
    // A page the writer numbered keeps that number in its revision.
    QString customLabel;
    int cutIndex = pageIndex;
    if (m_revisionMode) {
        const ScreenplayRevision *open = revisionById(m_activeRevisionId);
        if (!open)
            return nullptr;
        parentId = open->id;
        suffix = open->pageSuffix + RevisionPages::subPageLetters(subPageIndex);
        customLabel = revisionPageCustomSuffix(subPageIndex);
        cutIndex = subPageIndex;
    }
    if (ScreenplayRevision *existing = m_document->editableRevisionForPage(pageNumber, suffix))
        return existing;

    // Keys are not taken while browsing; should a caller still ask then,
    // the page comes from the open revision, not from the page on show.
    const QList<ScreenplayBlock> blocks = m_revisionBrowsingPage
        ? snapshotBlocks(m_browseStashBlocks,
                         buildLayoutItemsForBlocks(m_browseStashBlocks, m_dualDialogues,
                                                   openRevisionContinuedSpeech()),
                         cutIndex)
        : snapshotPageBlocks(cutIndex);
    if (blocks.isEmpty())
        return nullptr;
    const QList<RevisionTagCarryover> carried = tagsOnPage(*m_document->productionData(), blocks);
    ScreenplayRevision *revision = m_document->createRevision(pageNumber, blocks, parentId);
    if (!revision)
        return nullptr;
    revision->pageSuffix = suffix;
    if (!customLabel.isEmpty() && !suffix.isEmpty())
        revision->customPageSuffixes.insert(0, customLabel);
    revision->tagCarryovers = carried;
    m_unsavedChanges = true;
    return revision;
}

// ---- opening, switching, leaving -------------------------------------------------

bool ScreenplayEditor::enterRevisionMode(int revisionId)
{
    if (revisionId <= 0 || !m_document || m_revisionMode)
        return false;
    const ScreenplayRevision *revision = revisionById(revisionId);
    if (!revision)
        return false;
    settlePendingEdits();
    m_stashedCursorBlock = m_cursorBlock;
    m_stashedCursorPos = m_cursorPos;
    m_stashedMainBlocks = m_screenplayBlocks;
    m_stashedMainLayout = m_layoutCache;
    m_stashedMainLayoutDpiX = m_layoutCacheDpiX;
    m_stashedMainLayoutDpiY = m_layoutCacheDpiY;
    m_browseStashBlocks.clear();
    installLiveBlockList(revision->blocks, revision->id,
                         {true, revision->id, revision->pageNumber, false, 0,
                          revisionContinuedSpeech(*revision)},
                         {0, 0, 0});
    return true;
}

bool ScreenplayEditor::switchActiveRevision(int revisionId, int pageIndex)
{
    if (!m_document || !m_revisionMode || revisionId <= 0 || !revisionById(revisionId))
        return false;
    settlePendingEdits();
    storeOpenRevisionBlocks();
    m_browseStashBlocks.clear();
    const ScreenplayRevision *target = revisionById(revisionId);
    installLiveBlockList(target->blocks, target->id,
                         {true, target->id, target->pageNumber, false, 0,
                          revisionContinuedSpeech(*target)},
                         {0, 0, pageIndex});
    return true;
}

void ScreenplayEditor::leaveRevisionMode()
{
    if (!m_revisionMode || !m_document)
        return;
    settlePendingEdits();
    storeOpenRevisionBlocks();
    // The latest-revisions view shown next includes what was locked meanwhile.
    if (m_mainScriptViewMode == LatestRevisions)
        rebuildLatestRevisionPageUnits();
    const QList<ScreenplayBlock> main = std::exchange(m_stashedMainBlocks, {});
    const LayoutCache mainLayout = std::exchange(m_stashedMainLayout, {});
    const bool layoutFits = mainLayout.blockCount() == main.size()
        && m_stashedMainLayoutDpiX == m_screenplayLayout.dpiX()
        && m_stashedMainLayoutDpiY == m_screenplayLayout.dpiY();
    m_browseStashBlocks.clear();
    installLiveBlockList(main, kMainScriptList, {}, {m_stashedCursorBlock, m_stashedCursorPos, 0},
                         layoutFits ? &mainLayout : nullptr);
}

// ---- browsing the neighbouring pages ------------------------------------------

bool ScreenplayEditor::showNextRevisionPage()
{
    if (!m_document || !m_revisionMode || m_revisionViewPageNumber < 1)
        return false;
    return showRevisionPage(m_revisionViewPageNumber + 1);
}

bool ScreenplayEditor::showPreviousRevisionPage()
{
    if (!m_document || !m_revisionMode || m_revisionViewPageNumber < 2)
        return false;
    return showRevisionPage(m_revisionViewPageNumber - 1);
}

// Main page numbers step by step: a revised page shows all the blocks of its
// latest locked revision, and the open revision's own page brings it back.
// An unrevised page shows its own pieces, dual-dialogue columns as far as
// they stand on it, and the cue it repeats when it begins inside a speech.
bool ScreenplayEditor::showRevisionPage(int pageNumber)
{
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    if (m_revisionBrowsingPage && open && open->pageNumber > 0 && open->pageNumber == pageNumber) {
        const QList<ScreenplayBlock> current = std::exchange(m_browseStashBlocks, {});
        installLiveBlockList(current, open->id,
                             {true, open->id, open->pageNumber, false, 0, revisionContinuedSpeech(*open)},
                             {0, 0, 0});
        return true;
    }
    const BrowsedPage page = browsedPage(pageNumber);
    if (page.blocks.isEmpty())
        return false;
    if (!m_revisionBrowsingPage) {
        settlePendingEdits();
        m_browseStashBlocks = m_screenplayBlocks;
    }
    m_browsedPageColumns = page.columns;
    m_browsedPageStarts = page.starts;
    installLiveBlockList(page.blocks, kBrowsedPageList,
                         {true, m_activeRevisionId, pageNumber, true, page.revisionId, page.speech},
                         {0, 0, 0});
    return true;
}

// The page as it now reads: all blocks of its latest locked revision, else
// the pieces the main script has on it. Empty past the last page.
ScreenplayEditor::BrowsedPage ScreenplayEditor::browsedPage(int pageNumber) const
{
    BrowsedPage page;
    if (!m_document || pageNumber <= 0)
        return page;
    if (const ScreenplayRevision *latest = latestLockedRevisionForPage(pageNumber, QString())) {
        page.blocks = latest->blocks;
        for (const ScreenplayBlock &block : latest->blocks) {
            if (block.type() == DualDialogue)
                page.columns.insert(block.blockId(), m_dualDialogues.value(block.blockId()));
        }
        page.speech = revisionContinuedSpeech(*latest);
        page.revisionId = latest->id;
        return page;
    }
    const QList<LayoutItem> items = mainScriptLayoutItems();
    for (const RevisionPages::Piece &piece : RevisionPages::cut(mainScriptBlocks(), items, pageNumber - 1)) {
        page.blocks.append(piece.block);
        page.starts.append(piece.start);
        if (piece.block.type() == DualDialogue)
            page.columns.insert(piece.block.blockId(), {piece.dualLeft, piece.dualRight});
    }
    page.speech = RevisionPages::continuedSpeech(items, pageNumber - 1);
    return page;
}

ContinuedSpeech ScreenplayEditor::openRevisionContinuedSpeech() const
{
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    return open ? revisionContinuedSpeech(*open) : ContinuedSpeech();
}
