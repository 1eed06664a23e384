// Production tag occurrences found in the script text: the places of a
// text in one scene or in the whole locked script, and the tags that stood
// on a revised page made again in the revision once it is locked.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"
#include "production/productionedit.h"
#include "production/wholewordsearch.h"

#include <QSet>

#include <algorithm>


bool ScreenplayEditor::opensProductionScene(const ScreenplayBlock &heading) const
{
    if (heading.type() != SceneHeading)
        return false;
    const ProductionData *production = documentProductionData();
    return isQualifiedSceneHeading(heading.text())
        || (production && production->isProductionScene(heading.blockId()));
}

// The scene a block belongs to: it changes only at a heading that opens a
// scene by its prefix or carries a production number, and it is named by
// the scene's first heading, whichever revised copy of it stands here.
int ScreenplayEditor::sceneInForce(const ScreenplayBlock &heading, int currentScene) const
{
    if (!opensProductionScene(heading))
        return currentScene;
    const ProductionData *production = documentProductionData();
    return production ? production->sceneIdentity(heading.blockId()) : heading.blockId();
}

// The pages before it are read as they now stand: each revised page as its
// latest locked revision has it. A revised sub-page also follows the
// sub-pages of its parent revision before it.
ScreenplayBlock ScreenplayEditor::sceneHeadingBeforePage(int pageNumber,
                                                         const ScreenplayRevision *revision) const
{
    ScreenplayBlock heading;
    auto consider = [&](const ScreenplayBlock &block) {
        if (opensProductionScene(block))
            heading = block;
    };
    const QList<ScreenplayBlock> &main = mainScriptBlocks();
    const QList<LayoutItem> items = mainScriptLayoutItems();
    int page = -1;
    const ScreenplayRevision *revised = nullptr;
    for (const LayoutItem &item : items) {
        if (item.page + 1 >= pageNumber)
            break;
        if (item.page != page) {
            page = item.page;
            revised = latestLockedRevisionForPage(page + 1, QString());
            if (revised) {
                for (const ScreenplayBlock &block : revised->blocks)
                    consider(block);
            }
        }
        if (!revised && item.blockIndex >= 0 && item.blockIndex < main.size())
            consider(main.at(item.blockIndex));
    }
    const ScreenplayRevision *parent = revision ? revisionById(revision->parentRevisionId) : nullptr;
    if (parent && revision->pageSuffix.size() == parent->pageSuffix.size() + 1
        && revision->pageSuffix.startsWith(parent->pageSuffix)) {
        const int subPage = revision->pageSuffix.back().unicode() - 64;
        const QList<LayoutItem> parentItems = buildLayoutItemsForBlocks(parent->blocks);
        for (const LayoutItem &item : parentItems) {
            if (item.page < subPage && item.blockIndex >= 0 && item.blockIndex < parent->blocks.size())
                consider(parent->blocks.at(item.blockIndex));
        }
    }
    return heading;
}

int ScreenplayEditor::sceneAtStartOf(const ScreenplayRevision &revision) const
{
    return sceneInForce(sceneHeadingBeforePage(revision.pageNumber, &revision), 0);
}

// Each text carried over is searched as written, whole words only, and
// every place it stands in a scene joins that scene's tag of the text: the
// tag it came from in its own scene, else a tag made like it for the same
// item. A place already recorded is never recorded again.
void ScreenplayEditor::carryOverRevisionTags(ScreenplayRevision &revision)
{
    ProductionData *production = documentProductionData();
    if (!production || revision.tagCarryovers.isEmpty())
        return;
    // The carried tags change the production data as the Tag Helper does:
    // an open production manager counts them at once.
    const ProductionEdit change(production);
    const int startScene = sceneAtStartOf(revision);
    const QList<ScreenplayBlock> blocks = revision.blocks;
    QSet<QString> done;
    for (const RevisionTagCarryover &carried : std::as_const(revision.tagCarryovers)) {
        if (carried.text.trimmed().isEmpty() || done.contains(carried.text))
            continue;
        done.insert(carried.text);
        const auto &tags = std::as_const(*production).tags();
        const auto source = std::find_if(tags.cbegin(), tags.cend(), [&](const ProductionData::ProductionTag &t) {
            return t.id == carried.tagId;
        });
        // A tag taken away since the revision began is not made again.
        if (source == tags.cend() || source->text != carried.text)
            continue;
        const int itemId = source->itemId;
        const QList<int> departmentIds = source->departmentIds;
        int scene = startScene;
        for (const ScreenplayBlock &block : blocks) {
            if (block.type() == SceneHeading) {
                scene = sceneInForce(block, scene);
                continue;
            }
            for (int position : WholeWordSearch::wholeWordMatches(block.text(), carried.text, Qt::CaseSensitive))
                production->addTagOccurrence(carried.text, itemId, departmentIds,
                                             {block.blockId(), scene, position, int(carried.text.size())});
        }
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
    } else if (!(m_revisionMode && canModifyScreenplay())) {
        // A page still being written is no place to tag: its text moves.
        QString heading;
        if (m_revisionMode)
            resolveRevisionStartingProductionScene(scene, heading);
        scan(m_screenplayBlocks, m_revisionBrowsingPage ? m_browsedPageStarts : QList<int>());
    }
    return result;
}
