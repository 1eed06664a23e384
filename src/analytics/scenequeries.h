#pragma once

#include "model/dualdialoguedata.h"
#include "model/layoutitem.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The scene list, the speakers of one scene and the length of one scene in
// page eighths, over a block list and its pagination. Pure: the caller hands
// in the blocks, the layout and the rules for headings and numbers.
class SceneQueries
{
public:
    struct Scene
    {
        int sceneBlockId = -1;
        int page = 0;        // 1-based page of the heading
        QString pageLabel;   // the page as the user reads it
        QString sceneNumber; // production number text; empty when none
        QString heading;     // trimmed
    };

    struct Rules
    {
        // Whether a heading text opens a scene by its prefix.
        std::function<bool(const QString &)> isQualified;
        // The production number text of a heading block id; empty when none.
        std::function<QString(int)> sceneNumber;
    };

    SceneQueries(const QList<ScreenplayBlock> &blocks,
                 const QHash<int, DualDialogueData> &dualDialogues,
                 const QList<LayoutItem> &layoutItems, Rules rules);

    // Scenes in script order; a heading counts when it qualifies or has a
    // production number. Labels are the 1-based page numbers.
    QList<Scene> scenes() const;
    // The cue names speaking from the heading up to the next qualified
    // heading (dual dialogue columns included), each once, locale-sorted.
    QStringList charactersInScene(int sceneBlockId) const;
    // The laid-out height from the heading to the next heading that
    // `endsScene` accepts (or the last item's bottom), in eighths of the
    // printable height, rounded up, at least 1; 0 when it cannot be measured.
    int pageEighths(int sceneBlockId, double printableHeight,
                    const std::function<bool(const ScreenplayBlock &)> &endsScene) const;

    // 0: empty; under 8: "n/8"; whole pages: "n"; else "n m/8".
    static QString formatPageEighths(int eighths);

private:
    bool isScene(const ScreenplayBlock &block) const;

    const QList<ScreenplayBlock> &m_blocks;
    const QHash<int, DualDialogueData> &m_dualDialogues;
    const QList<LayoutItem> &m_layoutItems;
    Rules m_rules;
};
