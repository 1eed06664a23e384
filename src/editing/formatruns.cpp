// Formatting runs that move with their text.
#include "editing/formatruns.h"

#include <algorithm>
#include <limits>

namespace {

// Negative results become 0 and oversized ones the largest int, so the 64-bit sums in this class
// can be stored back into a run.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// Added in 64 bits because start plus length may exceed the int range.
qint64 runEnd(const TextFormatRange &run)
{
    return qint64(run.start) + qint64(run.length);
}

void dropEmpty(FormatRuns::Runs &runs)
{
    runs.removeIf([](const TextFormatRange &run) { return run.length <= 0; });
}

} // namespace

void FormatRuns::insertText(Runs &runs, int pos, int length)
{
    if (length <= 0)
        return;
    for (TextFormatRange &run : runs) {
        // For a run over 2 to 5, inserting 3 characters at 2 moves it to 5 to 8, inserting at 4
        // stretches it to 2 to 8, and inserting at 5 leaves it alone.
        if (run.start >= pos)
            run.start = clampToInt(qint64(run.start) + length);
        else if (runEnd(run) > pos)
            run.length = clampToInt(qint64(run.length) + length);
    }
}

void FormatRuns::removeText(Runs &runs, int pos, int length)
{
    if (length <= 0)
        return;
    const qint64 cutStart = pos;
    const qint64 cutEnd = qint64(pos) + length;
    for (TextFormatRange &run : runs) {
        const qint64 start = run.start;
        const qint64 end = runEnd(run);
        // Characters of the run before and after the removed stretch.
        const qint64 before = std::max<qint64>(0, std::min(end, cutStart) - start);
        const qint64 after = std::max<qint64>(0, end - std::max(start, cutEnd));
        // A run that starts inside the cut moves to the cut's start. Removing 8 characters at 3
        // from a run over 5 to 15 leaves nothing before the cut and 4 characters after it, so the
        // run becomes 3 to 7.
        const qint64 newStart = start < cutStart ? start : std::max(cutStart, start - length);
        run.start = clampToInt(newStart);
        run.length = clampToInt(before + after);
    }
    // A run that lay wholly inside the cut has length 0 by now.
    dropEmpty(runs);
}

void FormatRuns::replaceText(Runs &runs, int pos, int removed, int inserted)
{
    // With nothing removed this is a plain insertion, where a run starting exactly at pos moves
    // instead of growing.
    if (removed <= 0) {
        insertText(runs, pos, inserted);
        return;
    }
    // Runs that cover the whole replaced stretch keep covering the new text.
    const qint64 cutEnd = qint64(pos) + removed;
    for (TextFormatRange &run : runs) {
        const qint64 start = run.start;
        const qint64 end = runEnd(run);
        // An exact match counts as covering. Replacing 4 characters at 2 with 1 shortens a run
        // over 2 to 8 to 2 to 5.
        if (start <= pos && end >= cutEnd) {
            run.length = clampToInt(end - start - removed + inserted);
        } else if (start >= cutEnd) {
            run.start = clampToInt(start - removed + inserted);
        } else {
            // Runs ending before the replaced stretch also come here and keep their full length.
            // When 4 to 8 is replaced by 2 characters, a run over 2 to 6 keeps 2 to 4, and a run
            // over 6 to 10 keeps its last two characters, now starting at 6.
            const qint64 before = std::max<qint64>(0, std::min<qint64>(end, pos) - start);
            const qint64 after = std::max<qint64>(0, end - std::max(start, cutEnd));
            if (start < pos) {
                run.length = clampToInt(before);
            } else {
                run.start = clampToInt(qint64(pos) + inserted);
                run.length = clampToInt(after);
            }
        }
    }
    dropEmpty(runs);
}

FormatRuns::Runs FormatRuns::slice(const Runs &runs, int start, int length)
{
    Runs result;
    if (length <= 0)
        return result;
    const qint64 from = start;
    const qint64 to = qint64(start) + length;
    for (const TextFormatRange &run : runs) {
        const qint64 s = std::max<qint64>(run.start, from);
        const qint64 e = std::min(runEnd(run), to);
        // Runs that only touch the range, or miss it, leave no piece.
        if (e <= s)
            continue;
        // Copying the whole run carries its style along; only the position is rewritten.
        TextFormatRange piece = run;
        piece.start = clampToInt(s - from);
        piece.length = clampToInt(e - s);
        result.append(piece);
    }
    return result;
}

FormatRuns::Runs FormatRuns::splitAt(Runs &runs, int pos)
{
    // The length is reduced by pos so that the range ends at the largest int. Both halves are cut
    // from the original runs before `runs` is overwritten. A run over 2 to 8 split at 5 gives 2 to
    // 5 in the head and 0 to 3 in the tail.
    Runs tail = slice(runs, pos, std::numeric_limits<int>::max() - std::max(pos, 0));
    Runs head = slice(runs, 0, std::max(pos, 0));
    runs = head;
    return tail;
}

void FormatRuns::append(Runs &runs, const Runs &carried, int offset)
{
    // Each run is taken by value, so the carried list keeps its own positions.
    for (TextFormatRange run : carried) {
        run.start = clampToInt(qint64(run.start) + offset);
        if (run.length > 0)
            runs.append(run);
    }
}

void FormatRuns::insertRuns(Runs &runs, int pos, int length, const Runs &carried)
{
    if (length <= 0)
        return;
    // Stretches a run around pos first; the loop below then cuts the inserted part out again.
    // Inserting 3 characters at 4 turns a run over 2 to 8 into 2 to 11, then into 2 to 4 and a
    // tail over 7 to 11.
    insertText(runs, pos, length);
    // The carried text brings its own formatting: a run the insertion landed
    // inside is split around it instead of covering it.
    Runs tails;
    const qint64 insertEnd = qint64(pos) + length;
    for (TextFormatRange &run : runs) {
        if (run.start < pos && runEnd(run) > insertEnd) {
            TextFormatRange tail = run;
            tail.start = clampToInt(insertEnd);
            tail.length = clampToInt(runEnd(run) - insertEnd);
            run.length = pos - run.start;
            // Collected separately, since appending to `runs` inside this loop would invalidate
            // its iteration.
            tails.append(tail);
        }
    }
    runs.append(tails);
    // Slicing keeps carried runs from reaching past the inserted text.
    append(runs, slice(carried, 0, length), pos);
}

void FormatRuns::clampToText(Runs &runs, int textLength)
{
    for (TextFormatRange &run : runs) {
        const qint64 s = std::clamp<qint64>(run.start, 0, textLength);
        // The start is the lower bound for the end, so the length cannot become negative.
        const qint64 e = std::clamp<qint64>(runEnd(run), s, textLength);
        run.start = int(s);
        run.length = int(e - s);
    }
    dropEmpty(runs);
}

QList<FormatRuns::CharacterStyle> FormatRuns::expand(const Runs &runs, int count,
                                                      bool accumulateFlags)
{
    QList<CharacterStyle> styles(std::max(count, 0));
    for (const TextFormatRange &run : runs) {
        const int from = int(std::clamp<qint64>(run.start, 0, styles.size()));
        const int to = int(std::clamp<qint64>(runEnd(run), from, styles.size()));
        for (int i = from; i < to; ++i) {
            CharacterStyle &style = styles[i];
            // Size and colours are replaced even when the later run leaves them unset: a point
            // size of 0 wipes out an earlier one.
            style.pointSize = run.pointSize;
            style.textColor = run.textColor;
            style.highlightColor = run.highlightColor;
            if (accumulateFlags) {
                style.bold = style.bold || run.bold;
                style.italic = style.italic || run.italic;
                style.underline = style.underline || run.underline;
            } else {
                style.bold = run.bold;
                style.italic = run.italic;
                style.underline = run.underline;
            }
        }
    }
    return styles;
}

// The result is ordered and free of overlaps. Two bold characters, a plain one and an italic one
// give a bold run over 0 to 2 and an italic run over 3 to 4.
FormatRuns::Runs FormatRuns::encode(const QList<CharacterStyle> &styles)
{
    Runs runs;
    int i = 0;
    const int n = int(styles.size());
    while (i < n) {
        if (!styles[i].hasFormatting()) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && styles[j] == styles[i])
            ++j;
        const CharacterStyle &s = styles[i];
        TextFormatRange run;
        run.start = i;
        run.length = j - i;
        run.bold = s.bold;
        run.italic = s.italic;
        run.underline = s.underline;
        run.pointSize = s.pointSize;
        run.textColor = s.textColor;
        run.highlightColor = s.highlightColor;
        runs.append(run);
        // Continues at the first character that differs, which may begin a run of its own.
        i = j;
    }
    return runs;
}

int FormatRuns::extent(const Runs &runs)
{
    qint64 end = 0;
    for (const TextFormatRange &run : runs)
        end = std::max(end, runEnd(run));
    return clampToInt(end);
}

FormatRuns::CharacterStyle FormatRuns::styleAt(const Runs &runs, int pos)
{
    CharacterStyle style;
    // Runs through the whole list without stopping at a match, so a later run replaces the
    // complete style, flags included, as expand() does without accumulateFlags. A position that no
    // run covers yields the default style.
    for (const TextFormatRange &run : runs) {
        if (run.start <= pos && runEnd(run) > pos) {
            style.bold = run.bold;
            style.italic = run.italic;
            style.underline = run.underline;
            style.pointSize = run.pointSize;
            style.textColor = run.textColor;
            style.highlightColor = run.highlightColor;
        }
    }
    return style;
}
