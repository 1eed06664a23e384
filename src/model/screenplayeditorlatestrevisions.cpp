// The latest-revisions view of a locked script: every printed page of the
// main script, or of the latest locked revision that replaces it, as one
// page unit with its own blocks and pagination; and the jump to a block of
// that view.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"

#include <QMap>

// For now every printed page of the main script is a unit of its own, with
// the blocks whose first piece stands on it, whole, paginated alone: that is
// the view of a locked script whose pages have no locked revision and whose
// blocks do not run over a page break. Cutting blocks at page breaks and
// putting locked revisions in place of their pages come with the revision
// workflow.
void ScreenplayEditor::rebuildLatestRevisionPageUnits()
{
    m_latestRevisionPageUnits.clear();
    if (!m_document || !m_document->isScriptLocked())
        return;
    const QList<ScreenplayBlock> &main = m_revisionMode ? m_stashedMainBlocks : m_screenplayBlocks;
    if (main.isEmpty())
        return;
    const QList<LayoutItem> items = !m_revisionMode && layoutCacheIsCurrent()
        ? m_layoutCache.items()
        : Paginator(m_screenplayLayout, main, m_dualDialogues, nullptr).buildLayoutItems();

    QMap<int, QList<ScreenplayBlock>> pages;
    QList<bool> placed(main.size(), false);
    for (const LayoutItem &item : items) {
        if (item.blockIndex < 0 || item.blockIndex >= main.size() || placed.at(item.blockIndex))
            continue;
        placed[item.blockIndex] = true;
        pages[item.page].append(main.at(item.blockIndex));
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        LatestRevisionPageUnit unit;
        unit.pageNumber = it.key() + 1;
        unit.blocks = it.value();
        // Without the ALT rail: a page laid out alone must not move markers.
        unit.layoutItems =
            Paginator(m_screenplayLayout, unit.blocks, m_dualDialogues, nullptr).buildLayoutItems();
        m_latestRevisionPageUnits.append(unit);
    }
}

QList<ScreenplayBlock> ScreenplayEditor::latestRevisionScreenplayBlocks()
{
    if (!m_document || !m_document->isScriptLocked())
        return {};
    rebuildLatestRevisionPageUnits();
    QList<ScreenplayBlock> blocks;
    for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits))
        blocks.append(unit.blocks);
    return blocks;
}

// While no page has a locked revision, every block of the view is a block of
// the main script the editor holds.
bool ScreenplayEditor::goToProductionBlockId(int blockId)
{
    if (blockId <= 0 || !m_document)
        return false;
    return goToBlockId(blockId);
}
