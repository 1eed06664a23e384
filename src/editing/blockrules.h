#pragma once

#include "model/screenplayblock.h"
#include "model/textunits.h"

#include <QKeyEvent>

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

// A key that types text: its first character (an emoji's two halves
// together) is printable.
inline bool typesText(const QKeyEvent *event)
{
    return !event->text().isEmpty() && QChar::isPrint(TextUnits::codePointAt(event->text(), 0));
}
