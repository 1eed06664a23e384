#pragma once

#include "analytics/analyticsscript.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// Statistics of the characters and scene locations of a script: for one
// character its dialogue units, the scenes and locations it speaks in and
// with whom; for one location its scenes, times of day and speakers; the
// names of both; and the dialogue of one scene.
//
// The live and the production form differ in one rule only: in the live
// form's location statistics a heading that does not qualify leaves the
// scene going, in the production form it ends it.
class ScriptStatistics
{
public:
    struct CharacterUsage
    {
        QString name;
        int count = 0;
    };

    struct CharacterSceneUsage
    {
        int sceneBlockId = -1;
        int page = -1;
        QString location;
        QList<int> cueBlockIds;
        QSet<QString> charactersInScene;
        QString pageLabel;
    };

    struct CharacterStatistics
    {
        int dialogueUnitCount = 0;
        QMap<QString, int> locationCounts;
        QList<CharacterUsage> sharedScenes;
        QMap<QString, QList<int>> locationPages;
        QList<CharacterSceneUsage> scenes;
    };

    // One speech of a scene as the character window shows it.
    struct CharacterDialogueContext
    {
        int cueBlockId = -1;
        QString cueText;
        QList<ScreenplayBlock> unitBlocks;
        bool isDualDialogue = false;
        int dualBlockId = -1;
        QList<ScreenplayBlock> dualLeftBlocks;
        QList<ScreenplayBlock> dualRightBlocks;
    };

    struct LocationStatistics
    {
        int sceneCount = 0;
        int dayCount = 0;
        int nightCount = 0;
        int continuousCount = 0;
        int sameCount = 0;
        int laterCount = 0;
        int momentsLaterCount = 0;
        int otherCount = 0;
        QList<CharacterUsage> characters;
    };

    struct LocationScene
    {
        int sceneBlockId = -1;
        int page = 0;
        QString pageLabel;
        QStringList characters;
    };

    explicit ScriptStatistics(AnalyticsScript script) : m_script(std::move(script)) {}

    const AnalyticsScript &script() const { return m_script; }

    CharacterStatistics characterStatistics(const QString &name) const;
    // Every cue name, once, sorted ignoring case.
    QStringList characterNames() const;

    LocationStatistics locationStatistics(const QString &location) const;
    // Every location of a qualified heading, once, sorted ignoring case.
    QStringList locationNames() const;
    // The scenes at the location in script order; every heading ends a scene.
    QList<LocationScene> locationScenes(const QString &location) const;

    // The speeches from the heading with that id up to the next qualified
    // heading, every speaker's, in script order.
    static QList<CharacterDialogueContext>
    dialogueContexts(const QList<ScreenplayBlock> &blocks,
                     const QHash<int, DualDialogueData> &dualDialogues, int sceneHeadingBlockId);

private:
    AnalyticsScript m_script;
};
