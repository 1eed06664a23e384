// Undo snapshots of ScreenplayEditor.
#include "model/screenplayeditor.h"

namespace {
constexpr int kUndoLimit = 200;
}

void ScreenplayEditor::pushUndoState()
{
    while (m_undoIndex + 1 < m_undoStack.size())
        m_undoStack.removeLast();
    UndoState state;
    state.blocks = m_screenplayBlocks;
    state.dualDialogues = m_dualDialogues;
    if (m_altRail)
        state.altMarkers = m_altRail->getMarkers();
    state.nextBlockId = m_nextBlockId;
    state.cursorBlock = m_cursorBlock;
    state.cursorPos = m_cursorPos;
    m_undoStack.append(state);
    while (m_undoStack.size() > kUndoLimit)
        m_undoStack.removeFirst();
    m_unsavedChanges = true;
    m_undoIndex = int(m_undoStack.size()) - 1;
}
