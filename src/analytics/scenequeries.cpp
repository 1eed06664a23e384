/*
 * Lists the scenes of a block list, collects the speakers of one scene and measures a scene in
 * eighths of a page. Layout items point to blocks by their position in the list, while
 * dual-dialogue columns are looked up by block id. The heading rules decide what counts as a
 * scene, and either of them may be unset. The queries change no state, so they can be called in
 * any order.
 */
#include "analytics/scenequeries.h"

#include "analytics/scriptstatistics.h"

#include <QSet>

#include <algorithm>
#include <cmath>

// The blocks, dual dialogues and layout items are kept as references, so they must outlive this
// object; only the rules are owned. When an argument is a temporary, the query has to run in the
// same full expression as the constructor.
SceneQueries::SceneQueries(const QList<ScreenplayBlock> &blocks,
                           const QHash<int, DualDialogueData> &dualDialogues,
                           const QList<LayoutItem> &layoutItems, Rules rules)
    : m_blocks(blocks)
    , m_dualDialogues(dualDialogues)
    , m_layoutItems(layoutItems)
    , m_rules(std::move(rules))
{
}

bool SceneQueries::isScene(const ScreenplayBlock &block) const
{
    if (block.type() != SceneHeading)
        return false;
    // Both rules are tested before use because calling an empty std::function throws. A heading
    // that fails the text rule can still count through its production number.
    if (m_rules.isQualified && m_rules.isQualified(block.text()))
        return true;
    return m_rules.sceneNumber && !m_rules.sceneNumber(block.blockId()).isEmpty();
}

QList<SceneQueries::Scene> SceneQueries::scenes() const
{
    // First page of every block index, in one pass over the layout.
    QHash<int, int> firstPage;
    for (const LayoutItem &item : m_layoutItems) {
        // Keeps the first item of a block: one laid out on pages 3 and 4 stays on 3, where a plain
        // insert would overwrite it with 4.
        if (!firstPage.contains(item.blockIndex))
            firstPage.insert(item.blockIndex, item.page);
    }
    QList<Scene> result;
    for (int i = 0; i < m_blocks.size(); ++i) {
        const ScreenplayBlock &block = m_blocks.at(i);
        if (!isScene(block))
            continue;
        Scene scene;
        scene.sceneBlockId = block.blockId();
        scene.heading = block.text().trimmed();
        if (m_rules.sceneNumber)
            scene.sceneNumber = m_rules.sceneNumber(block.blockId());
        // Layout pages count from 0. A block without a layout item falls back to 0 and so shows as
        // page 1.
        scene.page = firstPage.value(i, 0) + 1;
        scene.pageLabel = QString::number(scene.page);
        result.append(scene);
    }
    return result;
}

QStringList SceneQueries::charactersInScene(int sceneBlockId) const
{
    QSet<QString> names;
    auto addCue = [&names](const QString &cue) {
        const QString name = ScriptStatistics::cueName(cue);
        if (!name.isEmpty())
            names.insert(name);
    };
    // Takes one name from a column, that of its first Character block; further cues in the same
    // column are not read.
    auto addFirstCue = [&addCue](const QList<ScreenplayBlock> &column) {
        for (const ScreenplayBlock &block : column) {
            if (block.type() == Character) {
                addCue(block.text());
                return;
            }
        }
    };
    bool inside = false;
    for (const ScreenplayBlock &block : m_blocks) {
        if (block.type() == SceneHeading) {
            if (block.blockId() == sceneBlockId) {
                inside = true;
                continue;
            }
            // Narrower than isScene: a heading that is a scene only by its production number does
            // not end the walk, so the speakers below it still count here.
            if (inside && m_rules.isQualified && m_rules.isQualified(block.text()))
                break;
        }
        if (!inside)
            continue;
        if (block.type() == Character) {
            addCue(block.text());
        } else if (block.type() == DualDialogue) {
            const auto found = m_dualDialogues.constFind(block.blockId());
            // A dual block without an entry in the map adds no names.
            if (found != m_dualDialogues.constEnd()) {
                addFirstCue(found->left);
                addFirstCue(found->right);
            }
        }
    }
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return sorted;
}

int SceneQueries::pageEighths(int sceneBlockId, double printableHeight,
                              const std::function<bool(const ScreenplayBlock &)> &endsScene) const
{
    if (sceneBlockId < 1 || printableHeight <= 0.0)
        return 0;
    bool started = false;
    double start = 0.0;
    double end = 0.0;
    bool ended = false;
    double lastBottom = 0.0;
    for (const LayoutItem &item : m_layoutItems) {
        // Skips items that belong to no block, since at() needs an index within the list.
        if (item.blockIndex < 0 || item.blockIndex >= m_blocks.size())
            continue;
        const ScreenplayBlock &block = m_blocks.at(item.blockIndex);
        // Set before the start test so that a scene with only a heading has a bottom to measure
        // to.
        lastBottom = item.y + item.height;
        if (!started) {
            if (block.blockId() == sceneBlockId) {
                started = true;
                start = item.y;
            }
            continue;
        }
        // endsScene is asked last, and only about other headings after the start, so the scene's
        // own heading can't end it.
        if (block.blockId() != sceneBlockId && block.type() == SceneHeading && endsScene(block)) {
            end = item.y;
            ended = true;
            break;
        }
    }
    if (!started)
        return 0;
    // The plain difference relies on y running on through the layout instead of restarting on each
    // page.
    const double length = (ended ? end : lastBottom) - start;
    if (length <= 0.0)
        return 0;
    // With 600 printable, a length of 300 gives exactly 4 and 310 gives 4.13, so 5. The small
    // subtraction keeps floating-point noise just above a whole number from adding an eighth.
    return std::max(1, int(std::ceil(length / printableHeight * 8.0 - 1e-9)));
}

QString SceneQueries::formatPageEighths(int eighths)
{
    if (eighths <= 0)
        return QString();
    if (eighths < 8)
        return QStringLiteral("%1/8").arg(eighths);
    if (eighths % 8 == 0)
        return QString::number(eighths / 8);
    // 11 gives "1 3/8"; multiples of 8 have already returned as whole pages.
    return QStringLiteral("%1 %2/8").arg(eighths / 8).arg(eighths % 8);
}
