// Typing assists of ScreenplayEditor: completions offered as ghost text.
#include "model/screenplayeditor.h"

QString ScreenplayEditor::characterGhostText() const
{
    return QString();
}

QString ScreenplayEditor::sceneTimeGhostText() const
{
    return QString();
}

QString ScreenplayEditor::locationGhostText() const
{
    return QString();
}
