#include "analytics/scriptstatistics.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The first Character block of a dual-dialogue column, or null.
const ScreenplayBlock *firstCue(const QList<ScreenplayBlock> &column)
{
    for (const ScreenplayBlock &block : column) {
        if (block.type() == Character)
            return &block;
    }
    return nullptr;
}

// One scene of the character walk while it is open.
struct OpenScene
{
    int headingId = -1;
    int page = -1;
    QString location;
    QList<int> cueIds;
    QSet<QString> names;
    bool speaks = false;
};

} // namespace

ScriptStatistics::ScriptStatistics(const QList<ScreenplayBlock> &blocks,
                                   const QHash<int, DualDialogueData> &dualDialogues,
                                   const QList<LayoutItem> &layoutItems, HeadingRules rules)
    : m_blocks(blocks), m_dualDialogues(dualDialogues), m_layoutItems(layoutItems),
      m_rules(std::move(rules))
{
}

QString ScriptStatistics::cueName(const QString &cueText)
{
    static const QRegularExpression extension(
        QStringLiteral("\\s*\\((?:O\\.C\\.|O\\.S\\.|V\\.O\\.|CONT'D)\\)\\s*$"));
    QString name = cueText.trimmed();
    name.remove(extension);
    return name.trimmed();
}

int ScriptStatistics::pageOfBlock(int index) const
{
    for (const LayoutItem &item : m_layoutItems) {
        if (item.blockIndex == index)
            return item.page + 1;
    }
    return -1;
}

ScriptStatistics::CharacterStatistics
ScriptStatistics::characterStatistics(const QString &name) const
{
    CharacterStatistics stats;
    QMap<QString, int> shared;
    OpenScene scene;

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
        usage.pageLabel = QString::number(scene.page);
        stats.scenes.append(usage);
        if (scene.page >= 1)
            stats.locationPages[scene.location].append(scene.page);
        for (const QString &other : std::as_const(scene.names)) {
            if (other != name)
                ++shared[other];
        }
    };
    auto takeCue = [&](const ScreenplayBlock &cue) {
        const QString cueText = cueName(cue.text());
        if (cueText.isEmpty())
            return;
        scene.names.insert(cueText);
        if (cueText == name) {
            ++stats.dialogueUnitCount;
            scene.cueIds.append(cue.blockId());
            scene.speaks = true;
        }
    };

    for (int i = 0; i < m_blocks.size(); ++i) {
        const ScreenplayBlock &block = m_blocks.at(i);
        switch (block.type()) {
        case SceneHeading:
            if (scene.headingId < 1 || m_rules.isQualified(block.text())) {
                closeScene();
                scene = OpenScene();
                scene.headingId = block.blockId();
                scene.page = pageOfBlock(i);
                scene.location = m_rules.location(block.text());
            }
            break;
        case Character:
            takeCue(block);
            break;
        case DualDialogue: {
            const auto it = m_dualDialogues.constFind(block.blockId());
            if (it == m_dualDialogues.cend())
                break;
            if (const ScreenplayBlock *cue = firstCue(it->left))
                takeCue(*cue);
            if (const ScreenplayBlock *cue = firstCue(it->right))
                takeCue(*cue);
            break;
        }
        default:
            break;
        }
    }
    closeScene();

    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        stats.sharedScenes.append({it.key(), it.value()});
    std::sort(stats.sharedScenes.begin(), stats.sharedScenes.end(),
              [](const CharacterUsage &a, const CharacterUsage &b) { return a.count > b.count; });
    return stats;
}

ScriptStatistics::LocationStatistics
ScriptStatistics::locationStatistics(const QString &location) const
{
    static const QString dash = QStringLiteral(" \u2014 ");
    LocationStatistics stats;
    QMap<QString, int> counter;
    QSet<QString> names;
    bool inScene = false;

    auto flush = [&]() {
        for (const QString &speaker : std::as_const(names))
            ++counter[speaker];
        names.clear();
    };
    auto classify = [&](const QString &text) {
        if (text.endsWith(dash + QStringLiteral("DAY")))
            ++stats.dayCount;
        else if (text.endsWith(dash + QStringLiteral("NIGHT")))
            ++stats.nightCount;
        else if (text.endsWith(dash + QStringLiteral("CONTINUOUS")))
            ++stats.continuousCount;
        else if (text.endsWith(dash + QStringLiteral("SAME")))
            ++stats.sameCount;
        else if (text.endsWith(dash + QStringLiteral("LATER")))
            ++stats.laterCount;
        else if (text.endsWith(dash + QStringLiteral("MOMENTS LATER")))
            ++stats.momentsLaterCount;
        else
            ++stats.otherCount;
    };

    for (const ScreenplayBlock &block : m_blocks) {
        if (block.type() == SceneHeading) {
            if (!m_rules.isQualified(block.text()))
                continue;
            flush();
            // A heading without a location belongs to no location, not
            // even to an empty name.
            const QString headingLocation = m_rules.location(block.text());
            inScene = !headingLocation.isEmpty() && headingLocation == location;
            if (inScene) {
                ++stats.sceneCount;
                classify(block.text());
            }
        } else if (block.type() == Character && inScene) {
            const QString speaker = cueName(block.text());
            if (!speaker.isEmpty())
                names.insert(speaker);
        }
    }
    flush();

    for (auto it = counter.cbegin(); it != counter.cend(); ++it)
        stats.characters.append({it.key(), it.value()});
    std::stable_sort(stats.characters.begin(), stats.characters.end(),
                     [](const CharacterUsage &a, const CharacterUsage &b) {
                         if (a.count != b.count)
                             return a.count > b.count;
                         return a.name < b.name;
                     });
    return stats;
}
