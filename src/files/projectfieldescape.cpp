/*
 * Converts text fields to and from their escaped form and splits or joins the records that hold
 * them. Reading splits a line at its bars first and unescapes the single fields afterwards;
 * writing escapes first and joins last. The other order would take a bar inside a text for a
 * separator. The escape mode must be the same in both directions.
 */
#include "files/projectfieldescape.h"

namespace {

const QChar Backslash = QLatin1Char('\\');
const QChar Bar = QLatin1Char('|');
const QChar LineFeed = QLatin1Char('\n');

QString escapeBarAndLineBreak(QString text)
{
    // Neither replacement produces a character the other one looks for, so these two may run in
    // any order.
    text.replace(Bar, QStringLiteral("\\p"));
    text.replace(LineFeed, QStringLiteral("\\n"));
    return text;
}

// One pass over the field; `decodeBackslash` says whether a doubled backslash
// stands for one backslash, `decodeLineFeed` whether backslash + "n" stands
// for a line feed. A backslash that starts no escape is copied alone, so the
// character after it is looked at again (this keeps "\\p" of a department
// name readable as a backslash followed by "|").
QString decodeLeftToRight(const QString &field, bool decodeBackslash, bool decodeLineFeed)
{
    QString out;
    out.reserve(field.size());
    const qsizetype size = field.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = field.at(i);
        // A backslash at the very end has no partner and is copied like any other character.
        if (ch != Backslash || i + 1 >= size) {
            out.append(ch);
            continue;
        }
        const QChar next = field.at(i + 1);
        // Tested first so that a doubled backslash uses up both characters. The text backslash +
        // "n" is stored as two backslashes + "n"; the pair gives one backslash and the "n" is then
        // copied plainly, not read as a line feed.
        if (decodeBackslash && next == Backslash) {
            out.append(Backslash);
            ++i;
        } else if (next == QLatin1Char('p')) {
            out.append(Bar);
            ++i;
        } else if (decodeLineFeed && next == QLatin1Char('n')) {
            out.append(LineFeed);
            ++i;
        } else if (decodeBackslash) {
            // Neither escape: the pair stays as it stands.
            out.append(ch);
            out.append(next);
            ++i;
        } else {
            out.append(ch);
        }
    }
    return out;
}

} // namespace

QString projectFileHeaderLine()
{
    return QStringLiteral("QLNE|%1").arg(CurrentProjectFileVersion);
}

int projectFileVersionFromHeader(const QList<QString> &firstLineFields)
{
    if (firstLineFields.size() < 2 || firstLineFields.at(0) != QLatin1String("QLNE"))
        return ProjectFileVersion2;
    bool ok = false;
    const int version = firstLineFields.at(1).toInt(&ok);
    // "QLNE|x" and "QLNE|-1" give 2, while "QLNE|7" gives 7, so callers compare with >= to apply
    // the version 3 rules.
    return ok && version >= ProjectFileVersion3 ? version : ProjectFileVersion2;
}

QString escapeProjectField(const QString &text, ProjectFieldEscape mode)
{
    switch (mode) {
    case ProjectFieldEscape::Raw:
        return text;
    case ProjectFieldEscape::LineBreak: {
        QString out = text;
        return out.replace(LineFeed, QStringLiteral("\\n"));
    }
    case ProjectFieldEscape::Format: {
        QString out = text;
        // Backslashes go first; otherwise the one brought in by the bar's escape would be doubled
        // too.
        out.replace(Backslash, QStringLiteral("\\\\"));
        return out.replace(Bar, QStringLiteral("\\p"));
    }
    case ProjectFieldEscape::Full: {
        QString out = text;
        // Same order as in Format: "a|b\" becomes "a|b\\" and then "a\pb\\".
        out.replace(Backslash, QStringLiteral("\\\\"));
        return escapeBarAndLineBreak(out);
    }
    case ProjectFieldEscape::BarAndLineBreak:
        return escapeBarAndLineBreak(text);
    }
    return text;
}

QString unescapeProjectField(const QString &field, ProjectFieldEscape mode)
{
    switch (mode) {
    case ProjectFieldEscape::Raw:
        return field;
    case ProjectFieldEscape::LineBreak: {
        QString out = field;
        return out.replace(QStringLiteral("\\n"), QString(LineFeed));
    }
    case ProjectFieldEscape::Format:
        return decodeLeftToRight(field, true, false);
    case ProjectFieldEscape::Full:
        return decodeLeftToRight(field, true, true);
    case ProjectFieldEscape::BarAndLineBreak:
        return decodeLeftToRight(field, false, true);
    }
    return field;
}

QList<QString> splitProjectLine(const QString &line)
{
    QString text = line;
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text.split(Bar, Qt::KeepEmptyParts);
}

QString joinProjectFields(const QList<QString> &fields)
{
    return fields.join(Bar);
}

QString projectFieldRest(const QList<QString> &fields, int from)
{
    // For the fields A, 1, x, y and from = 2 the result is "x|y", the text as it stood before the
    // split.
    if (from < 0 || from >= fields.size())
        return QString();
    return fields.mid(from).join(Bar);
}
