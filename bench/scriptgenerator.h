#pragma once

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>

// Makes realistic scripts of a given length for measurement: scene
// headings, action of one to six lines, dialogue units with parentheticals,
// transitions and now and then dual dialogue. The same seed gives the same
// script.
struct GeneratedScript
{
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> dualDialogues;
    int nextBlockId = 1;
};

class ScriptGenerator
{
public:
    explicit ScriptGenerator(quint32 seed = 20261221) : m_state(seed) {}

    // Blocks for about `pages` pages (a page holds roughly 16 blocks of
    // this mix; the benchmarks check the real page count).
    GeneratedScript generate(int pages);

private:
    quint32 next();
    int range(int low, int high) { return low + int(next() % quint32(high - low + 1)); }
    QString sentence(int minWords, int maxWords);
    QString paragraph(int lines);

    quint32 m_state;
};
