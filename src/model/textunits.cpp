/*
 * Moves through UTF-16 text by whole characters and cleans up text coming from outside. The
 * stepping methods first snap their position off the middle of a surrogate pair, then test whether
 * one more unit would land inside another.
 */
#include "model/textunits.h"

#include <algorithm>

namespace {

// Whether pos lies between the two halves of a pair.
bool splitsPair(const QString &text, int pos)
{
    return pos > 0 && pos < text.size() && text.at(pos - 1).isHighSurrogate()
        && text.at(pos).isLowSurrogate();
}

} // namespace

int TextUnits::previousPosition(const QString &text, int pos)
{
    const int at = snapped(text, pos);
    if (at <= 0)
        return 0;
    // With a pair at 1 and 2, stepping back from 3 would land on 2, so it goes to 1.
    return splitsPair(text, at - 1) ? at - 2 : at - 1;
}

int TextUnits::nextPosition(const QString &text, int pos)
{
    const int length = int(text.size());
    const int at = snapped(text, pos);
    if (at >= length)
        return length;
    // In the same text, stepping forward from 1 skips 2 and gives 3.
    return splitsPair(text, at + 1) ? at + 2 : at + 1;
}

int TextUnits::snapped(const QString &text, int pos)
{
    const int at = std::clamp(pos, 0, int(text.size()));
    return splitsPair(text, at) ? at - 1 : at;
}

char32_t TextUnits::codePointBefore(const QString &text, int pos)
{
    const int at = snapped(text, pos);
    const int start = previousPosition(text, at);
    return at > start ? codePointAt(text, start) : 0;
}

char32_t TextUnits::codePointAt(const QString &text, int pos)
{
    // The position is not snapped: one on a low half returns that half alone.
    if (pos < 0 || pos >= text.size())
        return 0;
    const QChar c = text.at(pos);
    if (c.isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(pos + 1));
    return c.unicode();
}

bool TextUnits::hasLoneSurrogate(const QString &text)
{
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= length || !text.at(i + 1).isLowSurrogate())
                return true;
            // Skips the matched low half, which would otherwise be taken for a lone one.
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

QString TextUnits::plainText(const QString &text)
{
    // Must come first: "\r" is a control character, and removing it would join two lines.
    QString result = normalizeLineBreaks(text);
    result.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t');
    });
    return result;
}

QString TextUnits::normalizeLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    // Pairs go first, or each "\r\n" would become two line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
