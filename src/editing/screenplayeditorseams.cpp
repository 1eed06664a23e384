// Project commands reached from the keyboard; the project-file code
// provides them.
#include "model/screenplayeditor.h"

bool ScreenplayEditor::saveProject()
{
    return false;
}

void ScreenplayEditor::openProject() {}
