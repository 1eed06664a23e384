#include "model/writingformat.h"

#include <Qt>

WritingFormat::WritingFormat()
{
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int centre = Qt::AlignCenter;
    m_blocks = {{
        {1.5, 6.0, 1.0, left},    // Action (and DualDialogue, unknown types)
        {1.5, 6.0, 1.5, left},    // SceneHeading
        {3.7, 3.8, 1.0, left},    // Character
        {2.5, 3.5, 0.0, left},    // Dialogue
        {3.1, 2.5, 0.0, left},    // Parenthetical
        {1.5, 6.0, 1.0, right},   // Transition
        {1.5, 2.75, 1.0, centre}, // dual dialogue, left column: Character
        {1.5, 2.75, 0.0, left},   //   Dialogue
        {2.1, 1.75, 0.0, left},   //   Parenthetical
        {4.75, 2.75, 1.0, centre}, // right column: Character
        {4.75, 2.75, 0.0, left},   //   Dialogue
        {5.35, 1.75, 0.0, left},   //   Parenthetical
    }};
}
