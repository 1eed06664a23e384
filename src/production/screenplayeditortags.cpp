// Production tag occurrences found in the script text: the places of a
// text in one scene or in the whole locked script, and the tags that stood
// on a revised page made again in the revision once it is locked.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"
#include "production/wholewordsearch.h"


// The scene a block belongs to: it changes only at a heading that opens a
// scene by its prefix or carries a production number.
int ScreenplayEditor::sceneInForce(const ScreenplayBlock &heading, int currentScene) const
{
    const ProductionData *production = documentProductionData();
    if (isQualifiedSceneHeading(heading.text())
        || (production && !production->sceneNumberTextForBlockId(heading.blockId()).isEmpty()))
        return heading.blockId();
    return currentScene;
}

void ScreenplayEditor::carryOverRevisionTags(ScreenplayRevision &revision)
{
    ProductionData *production = documentProductionData();
    if (!production || revision.tagCarryovers.isEmpty())
        return;
    int startScene = 0;
    QString heading;
    resolveRevisionStartingProductionScene(startScene, heading);
    for (const RevisionTagCarryover &carried : std::as_const(revision.tagCarryovers)) {
        if (carried.text.isEmpty())
            continue;
        ProductionData::ProductionTag tag;
        tag.text = carried.text;
        tag.departmentIds = carried.departmentIds;
        int scene = startScene;
        for (const ScreenplayBlock &block : std::as_const(revision.blocks)) {
            if (block.type() == SceneHeading) {
                scene = sceneInForce(block, scene);
                continue;
            }
            for (int position : WholeWordSearch::wholeWordMatches(block.text(), carried.text)) {
                tag.occurrences.append({block.blockId(), scene, position, int(carried.text.size())});
                if (tag.sceneBlockId == 0 && scene > 0)
                    tag.sceneBlockId = scene;
            }
        }
        if (!tag.occurrences.isEmpty())
            production->addTag(tag);
    }
}

using Occurrence = ProductionData::ProductionTagOccurrence;

QList<ProductionData::ProductionTagOccurrence>
ScreenplayEditor::resolveProductionTagOccurrences(const QString &text, int sceneBlockId,
                                                  bool wholeScreenplay)
{
    QList<Occurrence> result;
    if (!isScriptLocked() || text.trimmed().isEmpty())
        return result;
    // Positions count from the start of the whole block, also in the later
    // pieces of a block a page break splits.
    int scene = 0;
    auto scan = [&](const QList<ScreenplayBlock> &blocks, const QList<int> &starts) {
        for (int i = 0; i < blocks.size(); ++i) {
            const ScreenplayBlock &block = blocks.at(i);
            if (block.type() == SceneHeading) {
                scene = sceneInForce(block, scene);
                continue;
            }
            if ((!wholeScreenplay && scene != sceneBlockId) || scene <= 0)
                continue;
            const int offset = i < starts.size() ? starts.at(i) : 0;
            for (int position : WholeWordSearch::wholeWordMatches(block.text(), text))
                ProductionData::addOccurrenceOnce(result, {block.blockId(), scene, offset + position, int(text.size())});
        }
    };
    if (wholeScreenplay) {
        if (mainScriptBlocks().isEmpty())
            return result;
        rebuildLatestRevisionPageUnits();
        for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits))
            scan(unit.blocks, unit.blockStarts);
    } else {
        QString heading;
        if (m_revisionMode)
            resolveRevisionStartingProductionScene(scene, heading);
        scan(m_screenplayBlocks, {});
    }
    return result;
}
