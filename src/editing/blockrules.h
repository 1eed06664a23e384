#pragma once

#include "model/screenplayblock.h"

// A block the writer has not filled yet. A DualDialogue block has no text of
// its own but holds its columns, so it never counts as empty.
inline bool isEmptyBlock(const ScreenplayBlock &block)
{
    return block.type() != DualDialogue && block.text().isEmpty();
}

// The blocks that follow a cue inside its character unit.
inline bool isSpeechType(ScreenplayBlockType type)
{
    return type == Dialogue || type == Parenthetical;
}
