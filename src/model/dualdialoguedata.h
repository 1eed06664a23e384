#pragma once

#include "model/screenplayblock.h"

#include <QList>

// The two columns of one DualDialogue block, each a character unit.
struct DualDialogueData
{
    QList<ScreenplayBlock> left;
    QList<ScreenplayBlock> right;

    bool operator==(const DualDialogueData &other) const
    {
        return left == other.left && right == other.right;
    }
    bool operator!=(const DualDialogueData &other) const { return !(*this == other); }
};
