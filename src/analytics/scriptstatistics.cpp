// The character side of the statistics: one character's scenes, locations
// and scene partners, the cue names of the script, and a scene's dialogue.
#include "analytics/scriptstatistics.h"

#include "editing/sceneheadingtext.h"

#include <algorithm>

namespace {

// The scene of the character walk while it is open.
struct OpenScene
{
    // Below 1 means no heading has been met yet, which lets the first heading open a scene even if
    // it does not qualify.
    int headingId = -1;
    int page = -1;
    QString pageLabel;
    QString location;
    // Cues of the requested character only, whereas names collects every speaker of the scene.
    QList<int> cueIds;
    QSet<QString> names;
    bool speaks = false;
};

} // namespace

// Gathers each scene in `scene` during one walk and books it into the statistics when the next
// scene opens, and once more at the end. The name is compared exactly, case included.
ScriptStatistics::CharacterStatistics
ScriptStatistics::characterStatistics(const QString &name) const
{
    CharacterStatistics stats;
    QMap<QString, int> shared;
    OpenScene scene;

    // Only scenes the character speaks in and that have a location count.
    auto closeScene = [&]() {
        if (!scene.speaks || scene.location.isEmpty())
            return;
        ++stats.locationCounts[scene.location];
        CharacterSceneUsage usage;
        usage.sceneBlockId = scene.headingId;
        usage.page = scene.page;
        usage.location = scene.location;
        usage.cueBlockIds = scene.cueIds;
        usage.charactersInScene = scene.names;
        usage.pageLabel = scene.pageLabel;
        stats.scenes.append(usage);
        // A scene without a valid page is still listed and counted, so a location can have fewer
        // pages than scenes. Two scenes on the same page enter that page twice.
        if (scene.page >= 1)
            stats.locationPages[scene.location].append(scene.page);
        // The names form a set, so a partner counts once per scene however often they speak. For
        // A, scenes with A and B, then A, B and C, give B 2 and C 1.
        for (const QString &other : std::as_const(scene.names)) {
            if (other != name)
                ++shared[other];
        }
    };

    m_script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                              AnalyticsScript::Place place) {
        if (block.type() == SceneHeading) {
            // A heading that does not qualify opens a scene only when none
            // is open yet; otherwise the scene goes on through it.
            if (scene.headingId < 1 || facts.qualified) {
                // The finished scene must be booked before the reset, which clears its cues and
                // names.
                closeScene();
                scene = OpenScene();
                scene.headingId = block.blockId();
                scene.page = m_script.pageOf(place);
                scene.pageLabel = m_script.pageLabelOf(place);
                scene.location = facts.location;
            }
            return true;
        }
        for (int c = 0; c < facts.cueCount; ++c) {
            const AnalyticsScript::Cue &cue = facts.cues[c];
            if (cue.name.isEmpty())
                continue;
            scene.names.insert(cue.name);
            if (cue.name == name) {
                // Counted at once, so the total also includes cues in scenes that closeScene
                // leaves out, such as those before the first heading.
                ++stats.dialogueUnitCount;
                scene.cueIds.append(cue.blockId);
                scene.speaks = true;
            }
        }
        return true;
    });
    // No heading follows the last scene, so it is booked here.
    closeScene();

    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        stats.sharedScenes.append({it.key(), it.value()});
    // Only the count decides the order; std::sort does not promise to keep the map's alphabetical
    // order among equal counts.
    std::sort(stats.sharedScenes.begin(), stats.sharedScenes.end(),
              [](const CharacterUsage &a, const CharacterUsage &b) { return a.count > b.count; });
    return stats;
}

QStringList ScriptStatistics::characterNames() const
{
    QSet<QString> names;
    m_script.forEachBlock([&](const ScreenplayBlock &, const AnalyticsScript::Facts &facts,
                              AnalyticsScript::Place) {
        for (int c = 0; c < facts.cueCount; ++c) {
            if (!facts.cues[c].name.isEmpty())
                names.insert(facts.cues[c].name);
        }
        return true;
    });
    QStringList sorted(names.cbegin(), names.cend());
    // Case is ignored for the order only: names that differ in case remain separate entries.
    sorted.sort(Qt::CaseInsensitive);
    return sorted;
}

QList<ScriptStatistics::CharacterDialogueContext>
ScriptStatistics::dialogueContexts(const QList<ScreenplayBlock> &blocks,
                                   const QHash<int, DualDialogueData> &dualDialogues,
                                   int sceneHeadingBlockId)
{
    QList<CharacterDialogueContext> contexts;
    int i = 0;
    // Finds the first block with the id; without a match the result is empty.
    while (i < blocks.size() && blocks.at(i).blockId() != sceneHeadingBlockId)
        ++i;
    if (i == blocks.size())
        return contexts;

    // Starts after the heading itself. The loop header has no step because a speech moves the
    // index by its whole length.
    for (++i; i < blocks.size();) {
        const ScreenplayBlock &block = blocks.at(i);
        // A heading that does not qualify adds nothing, and the scene goes on below it.
        if (block.type() == SceneHeading && SceneHeadingText::isQualified(block.text()))
            break;
        if (block.type() == DualDialogue) {
            const auto it = dualDialogues.constFind(block.blockId());
            if (it != dualDialogues.cend()) {
                CharacterDialogueContext context;
                context.isDualDialogue = true;
                context.dualBlockId = block.blockId();
                // Both columns go in whole as one context. cueBlockId stays -1, so readers must
                // check isDualDialogue first.
                context.dualLeftBlocks = it->left;
                context.dualRightBlocks = it->right;
                contexts.append(context);
            }
        } else if (block.type() == Character) {
            // The end is one past the unit's last block. A cue at 4 with a parenthetical at 5 and
            // dialogue at 6 ends at 7, and three blocks are copied from 4.
            const int end = AnalyticsScript::characterUnitEnd(blocks, i);
            CharacterDialogueContext context;
            context.cueBlockId = block.blockId();
            context.cueText = block.text().trimmed();
            context.unitBlocks = blocks.mid(i, end - i);
            contexts.append(context);
            // Goes on at the block after the unit. The continue skips the increment below, which
            // would otherwise pass over that block, perhaps the next cue or the heading that ends
            // the scene.
            i = end;
            continue;
        }
        ++i;
    }
    return contexts;
}
