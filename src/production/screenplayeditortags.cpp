// Production tag occurrences found in the script text: the tags that stood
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
