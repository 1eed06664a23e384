// The latest-revisions view of a locked script: every printed page of the
// main script, or of the latest locked revision that replaces it, as one
// page unit with its own blocks and pagination.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"

// Plain stub: the revision workflow builds the units here. Until it does,
// nothing fills the list, and the production statistics read it as it is.
void ScreenplayEditor::rebuildLatestRevisionPageUnits()
{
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
