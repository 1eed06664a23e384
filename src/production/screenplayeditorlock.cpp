// Locking the script for production: permanent scene numbers for the
// headings that count as scenes, and the tags made on the draft pinned to
// the places their text stands.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"
#include "production/wholewordsearch.h"

#include <algorithm>

// The first heading is always scene 1, whatever it says; later headings
// count only with a scene prefix.
void ScreenplayEditor::assignProductionSceneNumbers()
{
    if (!m_document)
        return;
    QList<int> headingIds;
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        if (block.type() != SceneHeading)
            continue;
        if (headingIds.isEmpty() || isQualifiedSceneHeading(block.text()))
            headingIds.append(block.blockId());
    }
    m_document->productionData()->assignSceneNumbers(headingIds);
    Q_EMIT repaintRequested();
}

// Every match counts here, whole word or not, inside the scene that runs
// from the tag's heading to the next heading that opens a scene, the scene
// rule tagging follows everywhere else.
void ScreenplayEditor::resolveProductionTagOccurrencesForLock()
{
    if (!m_document)
        return;
    // Once locked the script never changes again: a tag or scene note whose
    // heading is gone could never stand anywhere, and would only be counted.
    QList<int> headings;
    for (const ScreenplayBlock &block : std::as_const(m_screenplayBlocks)) {
        if (block.type() == SceneHeading)
            headings.append(block.blockId());
    }
    m_document->productionData()->moveScenesTo(headings);
    for (ProductionData::ProductionTag &tag : m_document->productionData()->tags()) {
        tag.occurrences.clear();
        if (tag.sceneBlockId <= 0 || tag.text.isEmpty())
            continue;
        const auto heading = std::find_if(m_screenplayBlocks.cbegin(), m_screenplayBlocks.cend(),
                                          [&](const ScreenplayBlock &b) {
                                              return b.blockId() == tag.sceneBlockId;
                                          });
        if (heading == m_screenplayBlocks.cend())
            continue;
        for (auto it = heading; it != m_screenplayBlocks.cend(); ++it) {
            if (it->type() == SceneHeading) {
                if (it != heading && sceneInForce(*it, tag.sceneBlockId) != tag.sceneBlockId)
                    break;
                continue;
            }
            for (int position : WholeWordSearch::allMatches(it->text(), tag.text))
                tag.occurrences.append({it->blockId(), tag.sceneBlockId, position, int(tag.text.size())});
        }
    }
}
