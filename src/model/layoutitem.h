#pragma once

#include "model/screenplayblock.h"
#include "model/screenplaylayout.h"
#include "model/writingformat.h"

#include <QList>
#include <QString>

// One placed piece of a block on a page: a whole block, or one piece of a
// block split across a page break. y is the document y of the piece's top,
// after its spacing; document y runs through the pages' printable heights.
struct LayoutItem
{
    int blockIndex = 0;
    int page = 0;
    double y = 0.0;
    double spacingBefore = 0.0;
    ScreenplayLayout::RenderedBlock rendered; // the whole block, empty for dual dialogue
    QList<ScreenplayLayout::RenderedBlock> dualLeftRendered;
    QList<ScreenplayLayout::RenderedBlock> dualRightRendered;
    QList<ScreenplayBlock> dualLeftBlocks;
    QList<ScreenplayBlock> dualRightBlocks;
    QList<WritingFormat::Block> dualLeftFormats;
    QList<WritingFormat::Block> dualRightFormats;
    bool isDualDialogue = false;
    int startLine = 0;
    int lineCount = 0;
    double height = 0.0;
    bool showMore = false;  // "(MORE)" below this piece
    bool showContd = false; // the cue with " (CONT'D)" above this piece
    QString contdCharacterName;
    // A cue on a page cut from its script: it follows the same speaker's
    // cue of its scene on an earlier page, so it reads " (CONT'D)".
    bool cueContinues = false;
};

// Every member is an implicitly shared Qt value or a plain number, so items
// can be moved in memory as bytes: inserting into or removing from the
// middle of a long item list is then one memmove.
Q_DECLARE_TYPEINFO(LayoutItem, Q_RELOCATABLE_TYPE);

// The speech a page begins inside: the cue repeated at its top, and whether
// its first line goes on with a block begun on the page before (that line
// then sits right below the cue, with no gap of a new speech block). Also
// whether the page's last speech goes on past its end, onto the next page:
// it then ends with "(MORE)", as it did on the page it was cut from.
struct ContinuedSpeech
{
    QString cue;
    bool insideBlock = false;
    bool goesOn = false;
    bool isEmpty() const { return cue.isEmpty(); }
};

class AltRail;

// The running position of a pagination pass. Invariant:
// y == page * printable height + used.
struct PaginationState
{
    double y = 0.0;
    double used = 0.0;
    int page = 0;
    AltRail *altRail = nullptr;
};

// A character cue and the run of Dialogue and Parenthetical blocks right
// after it.
struct CharacterUnit
{
    struct SpokenRow
    {
        int blockIndex = 0;
        ScreenplayBlockType type = Dialogue;
        ScreenplayLayout::RenderedBlock rendered;
    };

    int cueIndex = -1;
    QList<int> blockIndices;
    QList<SpokenRow> spokenRows;
    int endIndex = -1;
    double lineSpacing = 0.0;
};
