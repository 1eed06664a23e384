/*
 * Finds a needle in a text and tells which hits stand alone as words. A plain scan collects the
 * start positions, and the whole-word search then keeps those with no letter or digit on either
 * side. Positions and lengths count UTF-16 code units, so the two neighbour helpers join surrogate
 * pairs before a character is classified.
 */
#include "production/wholewordsearch.h"

#include <QChar>

namespace {

// The code point that ends right before `position`, joining a surrogate pair.
char32_t codePointBefore(const QString &text, int position)
{
    // Needs a `position` of at least 1, which isWholeWordAt checks before calling.
    const QChar low = text.at(position - 1);
    if (low.isLowSurrogate() && position >= 2 && text.at(position - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(position - 2), low);
    // A surrogate without its partner comes back unchanged; it is neither letter nor number, so it
    // acts as a word boundary.
    return low.unicode();
}

char32_t codePointAt(const QString &text, int position)
{
    const QChar high = text.at(position);
    if (high.isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, text.at(position + 1));
    return high.unicode();
}

} // namespace

bool WholeWordSearch::isWordCodePoint(char32_t codePoint)
{
    if (codePoint < 128)
        return (codePoint >= 'A' && codePoint <= 'Z') || (codePoint >= 'a' && codePoint <= 'z')
            || (codePoint >= '0' && codePoint <= '9');
    return QChar::isLetterOrNumber(codePoint);
}

bool WholeWordSearch::isWholeWordAt(const QString &text, int position, int length)
{
    const int end = position + length;
    if (position > 0 && isWordCodePoint(codePointBefore(text, position)))
        return false;
    // A match that reaches the end of the text has no right neighbour, and the test on `end` keeps
    // codePointAt from reading past it.
    return end >= text.size() || !isWordCodePoint(codePointAt(text, end));
}

QList<int> WholeWordSearch::allMatches(const QString &text, const QString &needle,
                                       Qt::CaseSensitivity cs)
{
    QList<int> positions;
    // An empty needle would be found at `from` again and again without moving it on, so the loop
    // would not end.
    if (needle.isEmpty())
        return positions;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(needle, from, cs);
        if (found < 0)
            break;
        positions.append(int(found));
        // Searching "aaaa" for "aa" gives 0 and 2, not 1.
        from = found + needle.size();
    }
    return positions;
}

QList<int> WholeWordSearch::wholeWordMatches(const QString &text, const QString &needle,
                                             Qt::CaseSensitivity cs)
{
    QList<int> positions;
    for (int position : allMatches(text, needle, cs)) {
        if (isWholeWordAt(text, position, int(needle.size())))
            positions.append(position);
    }
    return positions;
}

bool WholeWordSearch::containsWholeWord(const QString &text, const QString &needle,
                                        Qt::CaseSensitivity cs)
{
    return !wholeWordMatches(text, needle, cs).isEmpty();
}
