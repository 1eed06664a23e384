// The editor's scene lists and scene measures, for the analytics windows and
// the production manager.
//
// The latest-revisions view of a locked script is not built yet: until it
// is, the locked forms read the script the editor holds, which is what that
// view shows while no revision exists.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"

namespace {

SceneQueries::Rules sceneRules(const ScreenplayEditor *editor, const ScreenplayDocument *document)
{
    SceneQueries::Rules rules;
    rules.isQualified = [editor](const QString &text) { return editor->isQualifiedSceneHeading(text); };
    if (document) {
        const ProductionData *production = document->productionData();
        rules.sceneNumber = [production](int blockId) {
            return production->sceneNumberTextForBlockId(blockId);
        };
    }
    return rules;
}

} // namespace

QList<ScreenplayEditor::AnalyticsScene> ScreenplayEditor::analyticsScenes() const
{
    return SceneQueries(m_screenplayBlocks, m_dualDialogues, layoutItems(),
                        sceneRules(this, m_document))
        .scenes();
}

QList<ScreenplayEditor::AnalyticsScene> ScreenplayEditor::productionAnalyticsScenes()
{
    if (!m_document)
        return {};
    return analyticsScenes();
}

QStringList ScreenplayEditor::charactersInScene(int sceneBlockId) const
{
    return SceneQueries(m_screenplayBlocks, m_dualDialogues, layoutItems(),
                        sceneRules(this, m_document))
        .charactersInScene(sceneBlockId);
}

int ScreenplayEditor::productionScenePageEighths(int sceneBlockId)
{
    if (!m_document || sceneBlockId < 1)
        return 0;
    const ProductionData *production = m_document->productionData();
    const bool locked = m_document->isScriptLocked();
    if (locked && !production->isProductionScene(sceneBlockId))
        return 0;
    auto endsScene = [this, locked, production](const ScreenplayBlock &heading) {
        return locked ? production->isProductionScene(heading.blockId())
                      : isQualifiedSceneHeading(heading.text());
    };
    return SceneQueries(m_screenplayBlocks, m_dualDialogues, layoutItems(),
                        sceneRules(this, m_document))
        .pageEighths(sceneBlockId, m_screenplayLayout.printableHeight(), endsScene);
}
