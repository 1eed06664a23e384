/*
 * Reads and builds scene headings as plain strings, keeping no state between calls. A heading is
 * cut first after its prefix and then at a dash that follows a space, which leaves location and
 * time. Reading a finished heading looks for the first such dash, while completing a time being
 * typed looks for the last one with spaces on both sides. Putting a heading together writes an em
 * dash, which the reading side tries before the other dashes.
 */
#include "editing/sceneheadingtext.h"

namespace {

const QChar kEmDash(0x2014);
const QChar kEnDash(0x2013);

// The separator between location and time: the first of " —", " –", " -"
// that occurs at all, at its first occurrence.
int separatorIndex(const QString &text)
{
    // The kind of dash outranks its position: in "BAR - BACK ROOM — DAY" the em dash wins, so the
    // location keeps its hyphen and reads "BAR - BACK ROOM".
    for (QChar dash : {kEmDash, kEnDash, QChar(QLatin1Char('-'))}) {
        const int at = int(text.indexOf(QLatin1Char(' ') + QString(dash)));
        if (at >= 0)
            return at;
    }
    return -1;
}

QString knownPrefix(const QString &text)
{
    // "INT./EXT." must be tried before "INT.", which it also starts with; otherwise "/EXT." would
    // be left over as part of the location.
    for (const char *prefix : {"INT./EXT.", "INT.", "EXT.", "I/E.", "EST."}) {
        if (text.startsWith(QLatin1String(prefix)))
            return QLatin1String(prefix);
    }
    return QString();
}

} // namespace

bool SceneHeadingText::isQualified(const QString &text)
{
    // Trimming removes a trailing space, and each prefix below ends in one, so "INT. " alone does
    // not qualify: some text must follow the prefix.
    const QString upper = text.trimmed().toUpper();
    for (const char *prefix : {"INT. ", "EXT. ", "INT./EXT. ", "I/E. ", "EST. "}) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

int SceneHeadingText::prefixLength(const QString &text)
{
    // The longer prefix goes first, because "INT./EXT. CAR" would also match "INT." and give 4.
    if (text.startsWith(QLatin1String("INT./EXT.")))
        return 9;
    if (text.startsWith(QLatin1String("INT.")) || text.startsWith(QLatin1String("EXT.")))
        return 4;
    return 0;
}

QString SceneHeadingText::location(const QString &text)
{
    QString rest = text.trimmed();
    const int length = prefixLength(rest);
    // Without a prefix known to prefixLength there is no location at all, even if the text has a
    // separator.
    if (length == 0)
        return QString();
    rest = rest.mid(length).trimmed();
    const int at = separatorIndex(rest);
    if (at >= 0)
        rest = rest.left(at);
    return rest.trimmed();
}

const QStringList &SceneHeadingText::times()
{
    // The order matters: timeCompletion offers the first match, so "LATE" is completed to "LATER"
    // before "LATE AFTERNOON" is considered.
    static const QStringList list = {
        QStringLiteral("DAY"),        QStringLiteral("NIGHT"),         QStringLiteral("CONTINUOUS"),
        QStringLiteral("LATER"),      QStringLiteral("LATE AFTERNOON"), QStringLiteral("MUCH LATER"),
        QStringLiteral("MORNING"),    QStringLiteral("EVENING"),       QStringLiteral("DAWN"),
        QStringLiteral("DUSK"),       QStringLiteral("MOMENTS LATER"), QStringLiteral("SAME"),
        QStringLiteral("SUNSET"),     QStringLiteral("MIDNIGHT"),      QStringLiteral("NOON")};
    return list;
}

QString SceneHeadingText::timeCompletion(const QString &text)
{
    int at = -1;
    for (QChar dash : {kEmDash, kEnDash, QChar(QLatin1Char('-'))}) {
        at = int(text.lastIndexOf(QLatin1Char(' ') + QString(dash) + QLatin1Char(' ')));
        if (at >= 0)
            break;
    }
    if (at < 0)
        return QString();
    // Skips the three characters of space, dash and space. For "INT. BAR — NI" the typed part is
    // "NI" and the result is "GHT".
    const QString typed = text.mid(at + 3);
    if (typed.isEmpty() || typed.endsWith(QLatin1Char(' ')))
        return QString();
    for (const QString &time : times()) {
        // The time must be longer than what was typed, so a finished "NIGHT" offers nothing. Case
        // is ignored for matching, but the returned rest is in capitals.
        if (time.size() > typed.size() && time.startsWith(typed, Qt::CaseInsensitive))
            return time.mid(typed.size());
    }
    return QString();
}

QString SceneHeadingText::assemble(const QString &prefix, const QString &location, const QString &time)
{
    QString text = prefix;
    if (!location.isEmpty())
        text += QLatin1Char(' ') + location;
    if (!time.isEmpty()) {
        // With an empty location two spaces stand between prefix and dash, as in "INT.  — DAY";
        // split trims them away when it reads the heading back.
        text += location.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" ");
        text += kEmDash + QLatin1Char(' ') + time;
    } else {
        text += QLatin1Char(' ');
    }
    return text;
}

SceneHeadingText::Parts SceneHeadingText::split(const QString &text)
{
    Parts parts;
    QString rest = text.trimmed();
    // The prefix is matched with case, so "int. bar" has an empty prefix and all of it goes on to
    // the location.
    parts.prefix = knownPrefix(rest);
    rest = rest.mid(parts.prefix.size()).trimmed();
    const int at = separatorIndex(rest);
    if (at >= 0) {
        parts.location = rest.left(at).trimmed();
        // Skips the space and the dash; trimming removes the space after the dash, if there is
        // one.
        parts.time = rest.mid(at + 2).trimmed();
    } else if (rest.size() >= 2 && (rest.at(0) == kEmDash || rest.at(0) == kEnDash
                                    || rest.at(0) == QLatin1Char('-'))
               && rest.at(1) == QLatin1Char(' ')) {
        // Trimming after the prefix took away the space that separatorIndex looks for, so a
        // heading without a location arrives here as "— DAY". It gives the time "DAY" and leaves
        // the location empty.
        parts.time = rest.mid(2).trimmed();
    } else {
        parts.location = rest;
    }
    return parts;
}

bool SceneHeadingText::isLocationPrefix(const QString &prefix)
{
    return prefix == QLatin1String("INT.") || prefix == QLatin1String("EXT.")
        || prefix == QLatin1String("INT./EXT.") || prefix == QLatin1String("I/E.")
        || prefix == QLatin1String("EST.");
}
