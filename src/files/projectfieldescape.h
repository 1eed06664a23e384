#pragma once

#include <QList>
#include <QString>

// Text escapes and field splitting of the project file. A project file line
// is one record: fields separated by "|", the keyword first. Text fields are
// protected by one of the escapes below so that the reader can take fields by
// position.
//
// Files written now declare version 3 ("QLNE|3"), in which every text field
// uses the full escape. Version 2 files (and files without a header) mix the
// treatments per field and keep some texts unprotected as the last field of a
// record; the reader of such a field joins the remaining fields back with
// "|" (see projectFieldRest).

enum class ProjectFieldEscape {
    // Written and read unchanged.
    Raw,
    // A line feed is written as backslash + "n"; a plain replacement both ways
    // (there is no escape for the backslash itself).
    LineBreak,
    // Backslashes doubled, then "|" written as backslash + "p".
    Format,
    // Backslashes doubled, "|" as backslash + "p", line feed as backslash + "n".
    Full,
    // "|" as backslash + "p", line feed as backslash + "n", backslashes as they
    // stand. Only version 2 department names use it.
    BarAndLineBreak
};

constexpr int ProjectFileVersion2 = 2;
constexpr int ProjectFileVersion3 = 3;
constexpr int CurrentProjectFileVersion = ProjectFileVersion3;

// The first line of a file written now: "QLNE|3".
QString projectFileHeaderLine();

// The version a file declares, given the fields of its first line: the number
// after "QLNE" when it is 3 or more, otherwise 2 (a "QLNE|2" header, no header
// at all or a malformed one all read by the version 2 rules).
int projectFileVersionFromHeader(const QList<QString> &firstLineFields);

QString escapeProjectField(const QString &text, ProjectFieldEscape mode);

// Undoes escapeProjectField. The Format and Full escapes are decoded in one
// left-to-right pass: a backslash and the character after it are taken
// together; a backslash before any other character (or at the end) stays as
// it is, together with that character.
QString unescapeProjectField(const QString &field, ProjectFieldEscape mode);

// Splits one line at every "|", empty fields kept; an empty line gives one
// empty field. A carriage return left at the end of the line (a CR LF file
// read without text-mode translation) is dropped first.
QList<QString> splitProjectLine(const QString &line);

// Joins fields with "|" (the record as written, without its line break).
QString joinProjectFields(const QList<QString> &fields);

// Fields from `from` to the end joined back with "|"; empty when the record
// has no such field.
QString projectFieldRest(const QList<QString> &fields, int from);
