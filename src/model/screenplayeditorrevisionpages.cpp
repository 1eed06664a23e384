// What the page view asks about revised pages of a locked script. Until the
// revision workflow opens revisions, every page is the printed page: no
// revision is displayed or in progress, no page has a release colour, a
// revision header or a custom suffix. The revision workflow replaces these.
#include "model/screenplayeditor.h"

int ScreenplayEditor::displayedRevisionId() const
{
    if (!m_revisionMode)
        return 0;
    return m_revisionBrowsingPage ? m_browsedRevisionId : m_activeRevisionId;
}

int ScreenplayEditor::revisionInProgressForRevision(int) const
{
    return 0;
}

int ScreenplayEditor::productionPageRevisionStatus(int) const
{
    return 0;
}

int ScreenplayEditor::editableRevisionIdForPage(int) const
{
    return 0;
}

int ScreenplayEditor::latestLockedRevisionIdForPage(int) const
{
    return 0;
}

bool ScreenplayEditor::setRevisionPageCustomSuffix(int, const QString &)
{
    return false;
}

bool ScreenplayEditor::clearRevisionPageCustomSuffix(int)
{
    return false;
}

QColor ScreenplayEditor::displayedRevisionPageColor() const
{
    return {};
}

QColor ScreenplayEditor::revisionPageColor(int) const
{
    return {};
}

bool ScreenplayEditor::revisionHasRevisionInProgress(int) const
{
    return false;
}

QString ScreenplayEditor::displayedRevisionHeaderText() const
{
    return {};
}

QString ScreenplayEditor::revisionHeaderText(int) const
{
    return {};
}
