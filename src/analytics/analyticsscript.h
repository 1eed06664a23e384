#pragma once

#include "model/dualdialoguedata.h"
#include "model/layoutitem.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QString>

class ProductionData;

// The script as the statistics read it, in one of two forms:
// - live: the editor's block list with its pagination, read as one stretch;
// - production: the printed pages of a locked script's latest-revisions
//   view, each with its own blocks, its own pagination (y from 0 at the top
//   of the page), its main-script page number and its page label.
// Dual-dialogue columns come from the editor's table, except where a
// production page holds its own (the lines of a pair that stand on it, so a
// pair taller than a page is counted once). What the
// statistics ask of every block again and again (cue names, whether a
// heading qualifies, its location) is worked out once here, so that building
// the statistics of every character stays one cheap pass per character.
class AnalyticsScript
{
public:
    struct Page
    {
        int pageNumber = 0;
        QString label;
        QList<ScreenplayBlock> blocks;
        QList<LayoutItem> layoutItems;
        // Production: the columns of the dual dialogues as far as they stand
        // on this page; a pair missing here is read from the editor's table.
        QHash<int, DualDialogueData> dualDialogues;
    };

    struct Cue
    {
        int blockId = -1;
        QString name; // may be empty
    };

    // What one block contributes.
    struct Facts
    {
        bool qualified = false; // a scene heading that opens a scene
        QString location;       // a scene heading's location, may be empty
        // A Character block's own cue, or the first cue of each column of a
        // dual dialogue (left first).
        int cueCount = 0;
        Cue cues[2];
    };

    // A block's page stretch and its index among that stretch's blocks.
    struct Place
    {
        int page = 0;
        int index = 0;
    };

    static AnalyticsScript live(const QList<ScreenplayBlock> &blocks,
                                const QList<LayoutItem> &layoutItems,
                                const QHash<int, DualDialogueData> &dualDialogues,
                                const ProductionData *production);
    static AnalyticsScript production(const QList<Page> &pages,
                                      const QHash<int, DualDialogueData> &dualDialogues,
                                      const ProductionData *production);

    bool isProduction() const { return m_isProduction; }
    // Live: one stretch holding the whole block list.
    const QList<Page> &pages() const { return m_pages; }
    const Facts &facts(Place place) const { return m_facts.at(place.page).at(place.index); }
    const QHash<int, DualDialogueData> &dualDialogues() const { return m_dualDialogues; }
    // Null when the editor has no document.
    const ProductionData *productionData() const { return m_productionData; }

    // The page a heading stands on: live, the 1-based page of the block's
    // first layout item (-1 when it has none); production, the main-script
    // page number of its page.
    int pageOf(Place place) const;
    // Live, the page in decimal; production, the page's label (12, 12A).
    QString pageLabelOf(Place place) const;

    // The production scene number of a heading ("" without a document).
    QString sceneNumber(int blockId) const;
    // A heading listed as a scene: it qualifies, or it has a scene number.
    bool isListedScene(const ScreenplayBlock &block, const Facts &facts) const;

    // Calls visit(block, facts, place) for every block in script order until
    // it returns false.
    template <typename Visit>
    void forEachBlock(Visit visit) const
    {
        for (int p = 0; p < m_pages.size(); ++p) {
            const QList<ScreenplayBlock> &blocks = m_pages.at(p).blocks;
            const QList<Facts> &facts = m_facts.at(p);
            for (int i = 0; i < blocks.size(); ++i) {
                if (!visit(blocks.at(i), facts.at(i), Place{p, i}))
                    return;
            }
        }
    }

    // The blocks of every stretch joined in script order.
    QList<ScreenplayBlock> joinedBlocks() const;

    // The trimmed cue without the trailing "(O.C.)", "(O.S.)", "(V.O.)" and
    // "(CONT'D)" it ends with, however many (case-sensitive); empty when
    // nothing is left.
    static QString cueName(const QString &cueText);
    // The index just past the cue at cueIndex and the Dialogue and
    // Parenthetical blocks right after it.
    static int characterUnitEnd(const QList<ScreenplayBlock> &blocks, int cueIndex);

private:
    AnalyticsScript(const QHash<int, DualDialogueData> &dualDialogues,
                    const ProductionData *production);
    void collectFacts();
    Facts factsOf(const ScreenplayBlock &block, const QHash<int, DualDialogueData> &pageColumns) const;

    bool m_isProduction = false;
    QList<Page> m_pages;
    QList<QList<Facts>> m_facts;
    QList<int> m_liveFirstPage; // live: 1-based page per block index, -1 none
    QHash<int, DualDialogueData> m_dualDialogues;
    const ProductionData *m_productionData = nullptr;
};
