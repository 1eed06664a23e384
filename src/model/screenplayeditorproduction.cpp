// The production side of page painting: scene numbers of a locked script
// and production-tag boxes in tag mode.
#include "model/screenplayeditor.h"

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
    return true;
}
