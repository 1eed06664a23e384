#pragma once

#include "model/textformatrange.h"

#include <QList>

// Keeps a block's formatting runs on the characters they cover while the
// text around them changes: typed text shifts the runs after it, deleted
// text shortens or drops the runs it covered, and a split or a join moves
// the runs with their halves.
class FormatRuns
{
public:
    // `length` characters were inserted at `position`. A run that has text
    // on both sides of the insertion grows; runs at or after it move right.
    static void insertText(QList<TextFormatRange> &runs, int position, int length);

    // `length` characters were removed from `position` on.
    static void removeText(QList<TextFormatRange> &runs, int position, int length);

    // Cuts the runs at `position`: the runs (or parts) before it stay, and
    // the parts after it are returned, counted from the cut.
    static QList<TextFormatRange> splitAt(QList<TextFormatRange> &runs, int position);

    // Appends `tail` runs of text that now starts at `offset`.
    static void append(QList<TextFormatRange> &runs, const QList<TextFormatRange> &tail, int offset);
};
