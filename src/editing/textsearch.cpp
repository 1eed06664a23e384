// Search and whole-word replacement for the Find and Replace dialogs.
#include "editing/textsearch.h"

#include <algorithm>

bool TextSearch::isWordCharacter(QChar c)
{
    const ushort u = c.unicode();
    if (u < 128)
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    return c.isLetterOrNumber();
}

QString TextSearch::adaptCase(const QString &match, const QString &replacement)
{
    if (match == match.toUpper())
        return replacement.toUpper();
    // A match such as "Tom" splits into "T" and "om", so "anna" goes in as "Anna"; "tOM" fits
    // neither form and leaves the replacement as given.
    if (!match.isEmpty() && replacement.size() > 0) {
        const QString first = match.left(1);
        const QString rest = match.mid(1);
        if (first == first.toUpper() && rest == rest.toLower())
            return replacement.left(1).toUpper() + replacement.mid(1).toLower();
    }
    return replacement;
}

int TextSearch::findForward(const QString &text, const QString &needle, int from)
{
    if (needle.isEmpty() || from > text.size())
        return -1;
    // A negative start is raised to 0, because QString::indexOf would count it back from the end
    // of the text.
    return int(text.indexOf(needle, std::max(from, 0), Qt::CaseInsensitive));
}

int TextSearch::findBackward(const QString &text, const QString &needle, int limit)
{
    if (needle.isEmpty() || limit < 0 || text.isEmpty())
        return -1;
    // Negative limits are refused above because lastIndexOf would count them from the end; a limit
    // past the text is lowered to its size.
    return int(text.lastIndexOf(needle, std::min<qsizetype>(limit, text.size()),
                                Qt::CaseInsensitive));
}

int TextSearch::replaceWholeWords(QString &text, const QString &needle,
                                  const QString &replacement, QList<Edit> *edits)
{
    if (needle.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + needle.size();
        const bool boundedBefore = at == 0 || !isWordCharacter(text.at(at - 1));
        const bool boundedAfter = end >= text.size() || !isWordCharacter(text.at(end));
        if (!boundedBefore || !boundedAfter) {
            // Step on by one character, not by the whole needle, since an overlapping match may
            // still be bounded: for "a a" in "ba a a" the match at 1 fails and the one at 3
            // counts.
            from = at + 1;
            continue;
        }
        const QString adjusted = adaptCase(text.mid(at, needle.size()), replacement);
        text.replace(at, needle.size(), adjusted);
        if (edits)
            edits->append({int(at), int(needle.size()), int(adjusted.size())});
        ++count;
        // Resume behind the inserted text; turning "cat" into "cat flap" would otherwise find its
        // own result again and never end.
        from = at + adjusted.size();
    }
    return count;
}
