#include "editing/formatruns.h"

#include <algorithm>

void FormatRuns::insertText(QList<TextFormatRange> &runs, int position, int length)
{
    if (length <= 0)
        return;
    for (TextFormatRange &run : runs) {
        if (run.start >= position)
            run.start += length;
        else if (run.start + run.length > position)
            run.length += length;
    }
}

void FormatRuns::removeText(QList<TextFormatRange> &runs, int position, int length)
{
    if (length <= 0)
        return;
    const int cutEnd = position + length;
    for (int i = int(runs.size()) - 1; i >= 0; --i) {
        TextFormatRange &run = runs[i];
        const int start = run.start;
        const int end = run.start + run.length;
        const int overlap = std::max(0, std::min(end, cutEnd) - std::max(start, position));
        run.length -= overlap;
        if (start > position)
            run.start = std::max(position, start - length);
        if (run.length <= 0)
            runs.removeAt(i);
    }
}

QList<TextFormatRange> FormatRuns::splitAt(QList<TextFormatRange> &runs, int position)
{
    QList<TextFormatRange> tail;
    for (int i = int(runs.size()) - 1; i >= 0; --i) {
        TextFormatRange &run = runs[i];
        const int end = run.start + run.length;
        if (end <= position)
            continue;
        TextFormatRange after = run;
        after.start = std::max(0, run.start - position);
        after.length = end - std::max(run.start, position);
        if (after.length > 0)
            tail.prepend(after);
        if (run.start >= position)
            runs.removeAt(i);
        else
            run.length = position - run.start;
    }
    return tail;
}

void FormatRuns::append(QList<TextFormatRange> &runs, const QList<TextFormatRange> &tail, int offset)
{
    for (TextFormatRange run : tail) {
        run.start += offset;
        runs.append(run);
    }
}
