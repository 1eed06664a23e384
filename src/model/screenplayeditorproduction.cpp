// The production side of page painting: scene numbers of a locked script
// and production-tag boxes in tag mode.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"

#include <QPainter>

void ScreenplayEditor::paintSceneNumbers(const PaintContext &, const ScreenplayBlock &,
                                         const LinePaint &, double)
{
}

void ScreenplayEditor::paintTagBoxes(const PaintContext &, int, const LinePaint &)
{
}

QList<ScreenplayEditor::ResolvedTagUnderline> ScreenplayEditor::resolveTagMarks() const
{
    return {};
}

bool ScreenplayEditor::canModifyScreenplay() const
{
    if (!m_revisionMode)
        return !m_document || !m_document->isScriptLocked();
    if (!m_document)
        return false;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (revision.id == m_activeRevisionId)
            return !revision.locked;
    }
    return false;
}
