// Commands that keys reach but that other parts of the editor provide: the
// clipboard and smart paste, character formatting, the block-selection
// menu and the project files. Each does nothing here until its own code
// takes its place.
#include "model/screenplayeditor.h"

// Filled by the block menus.
void ScreenplayEditor::showSemanticSelectionMenu() {}

// Filled by the block clipboard.
void ScreenplayEditor::performCopy() {}
void ScreenplayEditor::performCut() {}

// Filled by the text clipboard.
void ScreenplayEditor::performTextCopy() {}
void ScreenplayEditor::performTextCut() {}
void ScreenplayEditor::performTextPaste() {}

// Filled by smart paste recognition.
QList<ScreenplayBlock> ScreenplayEditor::recognizePastedScreenplay(const QString &) const
{
    return {};
}
void ScreenplayEditor::insertPastedScreenplay(const QList<ScreenplayBlock> &) {}

// Filled by character formatting.
void ScreenplayEditor::toggleBoldSelection() {}
void ScreenplayEditor::toggleItalicSelection() {}
void ScreenplayEditor::toggleUnderlineSelection() {}

// Filled by the project files.
bool ScreenplayEditor::saveProject()
{
    return false;
}
void ScreenplayEditor::openProject() {}
