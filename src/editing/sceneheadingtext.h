#pragma once

#include <QString>
#include <QStringList>

// The text rules of scene headings: which headings are real scene headings,
// the location inside one, the time-of-day list, and taking a heading apart
// and putting it together again from prefix, location and time.
class SceneHeadingText
{
public:
    struct Parts
    {
        QString prefix;
        QString location;
        QString time;
    };

    // Starts (trimmed, any case) with "INT. ", "EXT. ", "INT./EXT. ", "I/E. "
    // or "EST. ".
    static bool isQualified(const QString &text);
    // The part between "INT.", "EXT." or "INT./EXT." and the time separator.
    static QString location(const QString &text);
    // 9 for "INT./EXT.", 4 for "INT." or "EXT.", else 0 (case-sensitive).
    static int prefixLength(const QString &text);
    static const QStringList &times();
    // The rest of the first time that completes the part typed after the
    // last separator, or "".
    static QString timeCompletion(const QString &text);
    // prefix, " " location, " — " time; a heading without a time ends with
    // a space so the writer can go on typing.
    static QString assemble(const QString &prefix, const QString &location, const QString &time);
    // Takes a heading apart on the same separators that `location` knows.
    static Parts split(const QString &text);
    // The prefixes that `assemble` builds headings for.
    static bool isLocationPrefix(const QString &prefix);
};
