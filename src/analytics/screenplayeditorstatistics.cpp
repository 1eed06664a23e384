// The editor's statistics and reports: each builds the script as the
// statistics read it (the live blocks, or the latest-revisions pages of a
// locked script) and hands it to the pure builders of analytics/.
#include "model/screenplayeditor.h"

#include "analytics/analyticsreports.h"
#include "model/screenplaydocument.h"

bool ScreenplayEditor::analyticsReadsProductionView() const
{
    return m_document && m_document->isScriptLocked();
}

// Pages are read from the cached pagination; only a stale cache costs a
// fresh pass, and statistics that need no pages never pay for one.
AnalyticsScript ScreenplayEditor::liveAnalyticsScript(bool withPages) const
{
    QList<LayoutItem> items;
    if (withPages)
        items = layoutCacheIsCurrent() ? m_layoutCache.items() : buildLayoutItems();
    return AnalyticsScript::live(m_screenplayBlocks, items, m_dualDialogues,
                                 m_document ? m_document->productionData() : nullptr);
}

AnalyticsScript ScreenplayEditor::productionAnalyticsScript(bool withPages) const
{
    if (!analyticsReadsProductionView())
        return liveAnalyticsScript(withPages);
    QList<AnalyticsScript::Page> pages;
    pages.reserve(m_latestRevisionPageUnits.size());
    for (const LatestRevisionPageUnit &unit : m_latestRevisionPageUnits)
        pages.append({unit.pageNumber, QString::number(unit.pageNumber) + unit.labelSuffix,
                      unit.blocks, unit.layoutItems, unit.dualDialogues});
    return AnalyticsScript::production(pages, m_dualDialogues, m_document->productionData());
}

// ---- scenes -----------------------------------------------------------------

QList<ScreenplayEditor::AnalyticsScene> ScreenplayEditor::analyticsScenes() const
{
    // In revision mode the pages are those of the open revision, labelled as
    // revised pages of the main script.
    const auto label = [this](int pageIndex) {
        return m_revisionMode ? revisionPageLabel(m_revisionViewPageNumber, pageIndex)
                              : QString::number(pageIndex + 1);
    };
    return SceneLists::scenes(liveAnalyticsScript(true), label);
}

QList<ScreenplayEditor::AnalyticsScene> ScreenplayEditor::productionAnalyticsScenes()
{
    if (!m_document)
        return {};
    if (!analyticsReadsProductionView())
        return analyticsScenes();
    rebuildLatestRevisionPageUnits();
    return SceneLists::scenes(productionAnalyticsScript(true), {});
}

QStringList ScreenplayEditor::charactersInScene(int sceneHeadingBlockId) const
{
    return SceneLists::charactersInScene(productionAnalyticsScript(false), sceneHeadingBlockId);
}

int ScreenplayEditor::productionScenePageEighths(int sceneHeadingBlockId)
{
    if (!m_document)
        return 0;
    if (analyticsReadsProductionView())
        rebuildLatestRevisionPageUnits();
    return SceneLists::pageEighths(productionAnalyticsScript(true), sceneHeadingBlockId,
                                   m_screenplayLayout.printableHeight());
}

// ---- characters -------------------------------------------------------------

ScreenplayEditor::CharacterStatistics
ScreenplayEditor::buildCharacterStatistics(const QString &name) const
{
    return ScriptStatistics(liveAnalyticsScript(true)).characterStatistics(name);
}

ScreenplayEditor::CharacterStatistics
ScreenplayEditor::buildProductionCharacterStatistics(const QString &name) const
{
    return ScriptStatistics(productionAnalyticsScript(true)).characterStatistics(name);
}

void ScreenplayEditor::prepareProductionCharacterAnalytics()
{
    if (analyticsReadsProductionView())
        rebuildLatestRevisionPageUnits();
}

QStringList ScreenplayEditor::productionCharacterNames() const
{
    return ScriptStatistics(productionAnalyticsScript(false)).characterNames();
}

QList<ScreenplayEditor::CharacterDialogueContext>
ScreenplayEditor::buildCharacterDialogueContexts(const CharacterSceneUsage &scene) const
{
    return ScriptStatistics::dialogueContexts(m_screenplayBlocks, m_dualDialogues,
                                              scene.sceneBlockId);
}

// The joined blocks of the latest revisions stand in for the live list; the
// live list itself is never swapped out.
QList<ScreenplayEditor::CharacterDialogueContext>
ScreenplayEditor::buildProductionCharacterDialogueContexts(const CharacterSceneUsage &scene)
{
    if (!analyticsReadsProductionView())
        return buildCharacterDialogueContexts(scene);
    QList<ScreenplayBlock> blocks = latestRevisionScreenplayBlocks();
    if (blocks.isEmpty())
        return {};
    // A pair taller than a page stands on each page it reaches; its whole
    // columns are one dialogue context.
    for (qsizetype i = blocks.size() - 1; i > 0; --i) {
        if (blocks.at(i).type() == DualDialogue && blocks.at(i - 1).blockId() == blocks.at(i).blockId())
            blocks.removeAt(i);
    }
    return ScriptStatistics::dialogueContexts(blocks, m_dualDialogues, scene.sceneBlockId);
}

bool ScreenplayEditor::goToCharacterDialogue(int cueBlockId)
{
    int cue = 0;
    while (cue < m_screenplayBlocks.size() && m_screenplayBlocks.at(cue).blockId() != cueBlockId)
        ++cue;
    if (cue == m_screenplayBlocks.size() || m_screenplayBlocks.at(cue).type() != Character)
        return false;
    // Every block of the unit after its cue is a Dialogue or Parenthetical.
    if (AnalyticsScript::characterUnitEnd(m_screenplayBlocks, cue) == cue + 1)
        return false;
    return goToBlockId(m_screenplayBlocks.at(cue + 1).blockId());
}

QString ScreenplayEditor::buildCharacterAnalyticsReport()
{
    prepareProductionCharacterAnalytics();
    return AnalyticsReports::characterReport(ScriptStatistics(productionAnalyticsScript(true)));
}

// ---- locations --------------------------------------------------------------

ScreenplayEditor::LocationStatistics
ScreenplayEditor::buildLocationStatistics(const QString &location) const
{
    return ScriptStatistics(liveAnalyticsScript(false)).locationStatistics(location);
}

ScreenplayEditor::LocationStatistics
ScreenplayEditor::buildProductionLocationStatistics(const QString &location) const
{
    return ScriptStatistics(productionAnalyticsScript(false)).locationStatistics(location);
}

void ScreenplayEditor::prepareProductionLocationAnalytics()
{
    if (analyticsReadsProductionView())
        rebuildLatestRevisionPageUnits();
}

QStringList ScreenplayEditor::productionLocationNames() const
{
    return ScriptStatistics(productionAnalyticsScript(false)).locationNames();
}

QList<ScreenplayEditor::LocationScene>
ScreenplayEditor::locationScenes(const QString &location) const
{
    return ScriptStatistics(productionAnalyticsScript(true)).locationScenes(location);
}

QString ScreenplayEditor::buildLocationAnalyticsReport(bool sortByWeight)
{
    prepareProductionLocationAnalytics();
    return AnalyticsReports::locationReport(ScriptStatistics(productionAnalyticsScript(false)),
                                            sortByWeight);
}

// ---- words ------------------------------------------------------------------

QList<ScreenplayEditor::WordUsageStatistics> ScreenplayEditor::buildWordUsageStatistics() const
{
    return WordUsage::build(m_screenplayBlocks);
}
