#pragma once

#include <array>

// The fixed geometry of a screenplay page in inches. Every WritingFormat is
// built with the same values and never changes.
class WritingFormat
{
public:
    struct Page
    {
        double width = 8.5;
        double height = 11.0;
        double topMargin = 1.0;
        double bottomMargin = 1.0;
        double pageGap = 0.5;
    };

    struct Block
    {
        double left = 0.0;
        double width = 0.0;
        double spaceBefore = 0.0; // blank lines above the element
        int alignment = 0;        // Qt::Alignment flags
    };

    // Indices into blocks(): 0-5 by block type, 6-11 the dual-dialogue columns.
    enum FormatIndex {
        ActionFormat = 0,
        SceneHeadingFormat = 1,
        CharacterFormat = 2,
        DialogueFormat = 3,
        ParentheticalFormat = 4,
        TransitionFormat = 5,
        DualLeftCharacterFormat = 6,
        DualLeftDialogueFormat = 7,
        DualLeftParentheticalFormat = 8,
        DualRightCharacterFormat = 9,
        DualRightDialogueFormat = 10,
        DualRightParentheticalFormat = 11,
        FormatCount = 12
    };

    WritingFormat();

    const Page &page() const { return m_page; }
    const std::array<Block, FormatCount> &blocks() const { return m_blocks; }

private:
    Page m_page;
    std::array<Block, FormatCount> m_blocks;
};
