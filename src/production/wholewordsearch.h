#pragma once

#include <QList>
#include <QString>

// Search for production tag texts, ignoring case unless asked not to. A whole-word match has
// no letter or digit right before or after it: A-Z, a-z and 0-9, and from
// code 128 on every character Unicode classes as a letter or a number,
// characters outside the Basic Multilingual Plane (written as surrogate
// pairs) included. Each search goes on after the end of the last match, so
// matches never overlap.
class WholeWordSearch
{
public:
    static bool isWordCodePoint(char32_t codePoint);

    // Positions of every match in `text`, whole words or not.
    static QList<int> allMatches(const QString &text, const QString &needle,
                                 Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // Positions of every whole-word match.
    static QList<int> wholeWordMatches(const QString &text, const QString &needle,
                                       Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static bool containsWholeWord(const QString &text, const QString &needle,
                                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // The match at `position` (of needle's length) stands alone as a word.
    static bool isWholeWordAt(const QString &text, int position, int length);
};
