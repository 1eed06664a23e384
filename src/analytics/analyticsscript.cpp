/*
 * Keeps a script as pages of blocks, with the facts the analytics need worked out in advance: a
 * heading's location and whether it is qualified, and the names in cues. live puts the whole
 * script into one page and takes page numbers from the layout, while production receives real
 * pages with their own numbers and labels. Both fill the pages first and then run collectFacts,
 * which reads them. pageOf and pageLabelOf hide from a caller which of the two kinds it has.
 */
#include "analytics/analyticsscript.h"

#include "editing/sceneheadingtext.h"
#include "production/productiondata.h"

#include <QRegularExpression>

namespace {

// The result points into the given column and holds only while that list is left unchanged; it is
// null for a column without a cue.
const ScreenplayBlock *firstCueOf(const QList<ScreenplayBlock> &column)
{
    for (const ScreenplayBlock &block : column) {
        if (block.type() == Character)
            return &block;
    }
    return nullptr;
}

} // namespace

AnalyticsScript::AnalyticsScript(const QHash<int, DualDialogueData> &dualDialogues,
                                 const ProductionData *production)
    : m_dualDialogues(dualDialogues), m_productionData(production)
{
}

AnalyticsScript AnalyticsScript::live(const QList<ScreenplayBlock> &blocks,
                                      const QList<LayoutItem> &layoutItems,
                                      const QHash<int, DualDialogueData> &dualDialogues,
                                      const ProductionData *production)
{
    AnalyticsScript script(dualDialogues, production);
    Page whole;
    whole.blocks = blocks;
    whole.layoutItems = layoutItems;
    script.m_pages.append(whole);
    // One entry per block; -1 stays for a block that no layout item shows.
    script.m_liveFirstPage = QList<int>(blocks.size(), -1);
    // The first item of a block wins, so a block split over two pages counts for the earlier
    // item's page. Items count pages from 0: a block first met with page 2 gets 3. Items whose
    // index fits no block are passed over.
    for (const LayoutItem &item : layoutItems) {
        if (item.blockIndex >= 0 && item.blockIndex < blocks.size()
            && script.m_liveFirstPage.at(item.blockIndex) < 0)
            script.m_liveFirstPage[item.blockIndex] = item.page + 1;
    }
    script.collectFacts();
    return script;
}

AnalyticsScript AnalyticsScript::production(const QList<Page> &pages,
                                            const QHash<int, DualDialogueData> &dualDialogues,
                                            const ProductionData *production)
{
    AnalyticsScript script(dualDialogues, production);
    script.m_isProduction = true;
    script.m_pages = pages;
    script.collectFacts();
    return script;
}

void AnalyticsScript::collectFacts()
{
    // Runs parallel to the pages and their blocks. A block without facts still gets an empty
    // entry, or the indexes after it would shift.
    m_facts.reserve(m_pages.size());
    for (const Page &page : std::as_const(m_pages)) {
        QList<Facts> facts;
        facts.reserve(page.blocks.size());
        for (const ScreenplayBlock &block : page.blocks)
            facts.append(factsOf(block, page.dualDialogues));
        m_facts.append(facts);
    }
}

AnalyticsScript::Facts AnalyticsScript::factsOf(const ScreenplayBlock &block,
                                                const QHash<int, DualDialogueData> &pageColumns) const
{
    Facts facts;
    switch (block.type()) {
    case SceneHeading:
        facts.qualified = SceneHeadingText::isQualified(block.text());
        facts.location = SceneHeadingText::location(block.text());
        break;
    case Character:
        facts.cues[facts.cueCount++] = {block.blockId(), cueName(block.text())};
        break;
    case DualDialogue: {
        // Columns that came with the page take precedence over the table for the whole script.
        const QHash<int, DualDialogueData> &table =
            pageColumns.contains(block.blockId()) ? pageColumns : m_dualDialogues;
        const auto it = table.constFind(block.blockId());
        if (it == table.cend())
            break;
        // The left cue comes first. A column without a cue adds nothing, so a cue from the right
        // one may stand at index 0.
        for (const QList<ScreenplayBlock> *column : {&it->left, &it->right}) {
            if (const ScreenplayBlock *cue = firstCueOf(*column))
                facts.cues[facts.cueCount++] = {cue->blockId(), cueName(cue->text())};
        }
        break;
    }
    default:
        break;
    }
    return facts;
}

int AnalyticsScript::pageOf(Place place) const
{
    if (m_isProduction)
        return m_pages.at(place.page).pageNumber;
    // A live script has a single page, so the block index alone finds the number; an index out of
    // range gives -1.
    return m_liveFirstPage.value(place.index, -1);
}

QString AnalyticsScript::pageLabelOf(Place place) const
{
    if (m_isProduction)
        return m_pages.at(place.page).label;
    return QString::number(pageOf(place));
}

QString AnalyticsScript::sceneNumber(int blockId) const
{
    // Without production data no scene has a number, and isListedScene then rests on the heading's
    // text alone.
    return m_productionData ? m_productionData->sceneNumberTextForBlockId(blockId) : QString();
}

bool AnalyticsScript::isListedScene(const ScreenplayBlock &block, const Facts &facts) const
{
    // A scene number is enough to list a heading that is not qualified.
    return block.type() == SceneHeading
        && (facts.qualified || !sceneNumber(block.blockId()).isEmpty());
}

QList<ScreenplayBlock> AnalyticsScript::joinedBlocks() const
{
    // QList shares its data, so a single page is handed out without copying its blocks.
    if (m_pages.size() == 1)
        return m_pages.first().blocks;
    QList<ScreenplayBlock> blocks;
    for (const Page &page : m_pages)
        blocks.append(page.blocks);
    return blocks;
}

QString AnalyticsScript::cueName(const QString &cueText)
{
    // Every extension at the end goes, in any number and order: "EDWARD
    // (V.O.) (CONT'D)" is EDWARD.
    static const QRegularExpression extension(
        QStringLiteral("(?:\\s*\\((?:O\\.C\\.|O\\.S\\.|V\\.O\\.|CONT'D)\\))+\\s*$"));
    QString name = cueText.trimmed();
    // The pattern is tied to the end of the text, so "(V.O.) EDWARD" keeps its extension.
    name.remove(extension);
    return name.trimmed();
}

int AnalyticsScript::characterUnitEnd(const QList<ScreenplayBlock> &blocks, int cueIndex)
{
    // The result is one past the unit's last block. A cue at 4 with a parenthetical at 5, dialogue
    // at 6 and a scene heading at 7 gives 7; a cue with nothing spoken after it gives 5.
    int end = cueIndex + 1;
    while (end < blocks.size()
           && (blocks.at(end).type() == Dialogue || blocks.at(end).type() == Parenthetical))
        ++end;
    return end;
}
