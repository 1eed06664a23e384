/*
 * Builds scene rows, the speakers of one scene and a scene's length in eighths of a page from an
 * analytics script. The rows and the speakers come from one walk with forEachBlock, whose callback
 * returns true to go on and false to stop. Lengths read the layout items directly: pageEighths
 * checks its input, then measures the live form as one continuous page or adds up the production
 * form page by page, and rounds the result. Nothing is kept between calls.
 */
#include "analytics/scenelists.h"

#include "production/productiondata.h"

#include <QSet>

#include <algorithm>
#include <cmath>

QList<SceneLists::Scene> SceneLists::scenes(const AnalyticsScript &script,
                                            const std::function<QString(int)> &liveLabel)
{
    QList<Scene> scenes;
    script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                            AnalyticsScript::Place place) {
        if (!script.isListedScene(block, facts))
            return true;
        Scene scene;
        scene.sceneBlockId = block.blockId();
        scene.heading = block.text().trimmed();
        scene.sceneNumber = script.sceneNumber(block.blockId());
        // Only the live branch calls liveLabel, so a caller with a production script may pass an
        // empty function.
        if (script.isProduction()) {
            scene.page = script.pageOf(place);
            scene.pageLabel = script.pageLabelOf(place);
        } else {
            const int page = script.pageOf(place);
            // A page below 1 becomes 1, which keeps the index handed to liveLabel at 0 or more;
            // page 3 asks for the label of index 2.
            scene.page = page >= 1 ? page : 1;
            scene.pageLabel = liveLabel(scene.page - 1);
        }
        scenes.append(scene);
        return true;
    });
    return scenes;
}

QStringList SceneLists::charactersInScene(const AnalyticsScript &script, int sceneHeadingBlockId)
{
    QSet<QString> names;
    bool inside = false;
    script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                            AnalyticsScript::Place) {
        if (block.type() == SceneHeading) {
            // The id is compared before qualification, so a start heading that does not qualify
            // still opens its scene. Later headings that do not qualify leave the scene going, and
            // an unknown id gives an empty list.
            if (block.blockId() == sceneHeadingBlockId)
                inside = true;
            else if (inside && facts.qualified)
                return false;
            return true;
        }
        if (inside) {
            for (int c = 0; c < facts.cueCount; ++c) {
                if (!facts.cues[c].name.isEmpty())
                    names.insert(facts.cues[c].name);
            }
        }
        return true;
    });
    // A QSet has no dependable order, so the names are sorted to give the same list on each call.
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return sorted;
}

double SceneLists::liveSceneLength(const AnalyticsScript &script, int sceneHeadingBlockId)
{
    // The live form has its whole layout on the first page, so y differences span the scene
    // without page sums. The page list must not be empty here.
    const AnalyticsScript::Page &whole = script.pages().first();
    bool started = false;
    double start = 0.0;
    double lastBottom = 0.0;
    for (const LayoutItem &item : whole.layoutItems) {
        if (item.blockIndex < 0 || item.blockIndex >= whole.blocks.size())
            continue;
        // Updated before the start test, so a last scene made of nothing but its heading still
        // gets that heading's height.
        lastBottom = item.y + item.height;
        const ScreenplayBlock &block = whole.blocks.at(item.blockIndex);
        if (!started) {
            if (block.blockId() == sceneHeadingBlockId) {
                started = true;
                start = item.y;
            }
            continue;
        }
        // The id test keeps a further layout item of the start heading from ending the scene at
        // once.
        if (block.type() == SceneHeading && block.blockId() != sceneHeadingBlockId
            && script.facts({0, item.blockIndex}).qualified)
            return item.y - start;
    }
    return started ? lastBottom - start : 0.0;
}

double SceneLists::productionSceneLength(const AnalyticsScript &script, int sceneHeadingBlockId,
                                         double printableHeight)
{
    const ProductionData *production = script.productionData();
    const QList<AnalyticsScript::Page> &pages = script.pages();
    double length = 0.0;
    // Stays -1 until the heading is found; afterwards it tells the page where startY applies from
    // the later ones, which count from y 0.
    int startPage = -1;
    double startY = 0.0;
    for (int p = 0; p < pages.size(); ++p) {
        const AnalyticsScript::Page &page = pages.at(p);
        double bottom = 0.0;
        bool hasItems = false;
        for (const LayoutItem &item : page.layoutItems) {
            if (item.blockIndex < 0 || item.blockIndex >= page.blocks.size())
                continue;
            hasItems = true;
            bottom = std::max(bottom, item.y + item.height);
            const ScreenplayBlock &block = page.blocks.at(item.blockIndex);
            if (startPage < 0) {
                if (block.blockId() == sceneHeadingBlockId) {
                    startPage = p;
                    startY = item.y;
                }
                continue;
            }
            // On the start page the length is the gap between the two headings; on a later page it
            // is the sum so far plus this heading's y. With 600 printable, a start at 450 and the
            // next scene at 150 on the following page, that is 150 + 150 = 300, or 4 eighths.
            if (block.type() == SceneHeading && block.blockId() != sceneHeadingBlockId
                && production->isProductionScene(block.blockId()))
                return length + (startPage == p ? item.y - startY : item.y);
        }
        if (startPage < 0)
            continue;
        const bool last = p == pages.size() - 1;
        // A page the scene runs past counts in full, blank space at its foot included. The
        // script's last page counts only down to its lowest item, or in full when it has no items.
        const double height = !last ? printableHeight : (hasItems ? bottom : printableHeight);
        length += startPage == p ? height - startY : height;
    }
    return length;
}

int SceneLists::pageEighths(const AnalyticsScript &script, int sceneHeadingBlockId,
                            double printableHeight)
{
    const ProductionData *production = script.productionData();
    // Written as a negated comparison so that NaN is turned away too. The null check also covers
    // productionSceneLength, which uses the pointer without testing it.
    if (!production || sceneHeadingBlockId < 1 || !(printableHeight > 0.0))
        return 0;
    if (script.isProduction() && !production->isProductionScene(sceneHeadingBlockId))
        return 0;
    const double length = script.isProduction()
        ? productionSceneLength(script, sceneHeadingBlockId, printableHeight)
        : liveSceneLength(script, sceneHeadingBlockId);
    if (!(length > 0.0))
        return 0;
    // Layout y values are sums of line heights: a scene of exactly one page
    // may come out a hair over it, and must still measure 8.
    const double eighths = length / printableHeight * 8.0;
    // With 600 printable, a length of 610 gives 8.13 and so 9. The lower bound of 1 matters for a
    // tiny length, where the subtraction could bring the result down to 0.
    return std::max(1, int(std::ceil(eighths - 1e-6)));
}

QString SceneLists::formatPageEighths(int eighths)
{
    if (eighths <= 0)
        return QString();
    if (eighths < 8)
        return QStringLiteral("%1/8").arg(eighths);
    if (eighths % 8 == 0)
        return QString::number(eighths / 8);
    // The fraction is not reduced: 12 gives "1 4/8".
    return QStringLiteral("%1 %2/8").arg(eighths / 8).arg(eighths % 8);
}
