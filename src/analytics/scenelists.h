#pragma once

#include "analytics/analyticsscript.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The scenes of a script with their pages, labels, production scene numbers
// and headings; who speaks in one scene; and how long a scene runs in
// eighths of a page.
class SceneLists
{
public:
    struct Scene
    {
        int sceneBlockId = -1;
        int page = 0;
        QString pageLabel;
        QString sceneNumber;
        QString heading;
    };

    // The listed scenes in script order. In the live form a heading without a
    // layout item is on page 1, and liveLabel gives the label of a 0-based
    // page; the production form labels each scene with its page's label.
    static QList<Scene> scenes(const AnalyticsScript &script,
                               const std::function<QString(int)> &liveLabel);

    // The cue names speaking from the heading with that id up to the next
    // qualified heading, dual-dialogue columns included, each once, sorted.
    static QStringList charactersInScene(const AnalyticsScript &script, int sceneHeadingBlockId);

    // The flowed height from the scene's heading to the next scene's heading
    // (to the bottom of the last laid-out block for the last scene), in
    // eighths of the printable page height, rounded up and at least 1; 0
    // when it cannot be measured. The production form ends a scene at the
    // next production scene and skips headings that are no production scene.
    static int pageEighths(const AnalyticsScript &script, int sceneHeadingBlockId,
                           double printableHeight);
    // Empty for 0 or less; under 8 "n/8"; whole pages "n"; else "n m/8".
    static QString formatPageEighths(int eighths);

private:
    static double liveSceneLength(const AnalyticsScript &script, int sceneHeadingBlockId);
    static double productionSceneLength(const AnalyticsScript &script, int sceneHeadingBlockId,
                                        double printableHeight);
};
