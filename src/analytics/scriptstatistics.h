#pragma once

#include "model/dualdialoguedata.h"
#include "model/layoutitem.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

// Statistics of one character or one scene location over a block list: the
// dialogue units, the scenes and locations a character speaks in and with
// whom, and the scenes, times of day and speakers of a location. Pure: the
// caller hands in the blocks, the dual-dialogue columns, the pagination and
// the scene-heading rules.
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

    // Which headings open scenes, and the location named in a heading.
    struct HeadingRules
    {
        std::function<bool(const QString &)> isQualified;
        std::function<QString(const QString &)> location;
    };

    ScriptStatistics(const QList<ScreenplayBlock> &blocks,
                     const QHash<int, DualDialogueData> &dualDialogues,
                     const QList<LayoutItem> &layoutItems, HeadingRules rules);

    // The trimmed cue without one trailing "(O.C.)", "(O.S.)", "(V.O.)" or
    // "(CONT'D)"; empty when nothing is left.
    static QString cueName(const QString &cueText);

    CharacterStatistics characterStatistics(const QString &name) const;
    LocationStatistics locationStatistics(const QString &location) const;

private:
    // The 1-based page of the block at `index`, or -1 when it is not laid out.
    int pageOfBlock(int index) const;

    const QList<ScreenplayBlock> &m_blocks;
    const QHash<int, DualDialogueData> &m_dualDialogues;
    const QList<LayoutItem> &m_layoutItems;
    HeadingRules m_rules;
};
