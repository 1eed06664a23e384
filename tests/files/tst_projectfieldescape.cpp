/*
 * Checks how project text fields are escaped, how lines are split and joined, and which version a
 * header line gives. Escape and unescape are first compared with literal results and only then run
 * against each other, since matching mistakes on both sides would still round trip. The slots
 * ending in _data fill a table, and the slot of the same name compares one row of it. Where a
 * whole line is read, it is split at its bars first and its fields are unescaped afterwards; the
 * other order would turn escaped bars into separators.
 */
#include "support/testmain.h"

#include "files/projectfieldescape.h"

// Makes the enum a type that the QTest data table can store, which addColumn and QFETCH rely on
// below.
Q_DECLARE_METATYPE(ProjectFieldEscape)

class TestProjectFieldEscape : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the slot ending in _data once, then the slot without the ending for each row.
    // The pairing goes by name, so a rename has to change both.
    void escape_data();
    void escape();
    void unescape_data();
    void unescape();
    void roundTrip_data();
    void roundTrip();
    void fullEscapeKeepsFieldsApart();
    void splitLine_data();
    void splitLine();
    void joinedRest();
    void headerVersion_data();
    void headerVersion();
};

void TestProjectFieldEscape::escape_data()
{
    QTest::addColumn<ProjectFieldEscape>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Holds one backslash, one bar and one real line feed, so each row shows which of the three
    // its mode changes.
    const QString tricky = QStringLiteral("a\\b|c\nd");
    QTest::newRow("raw") << ProjectFieldEscape::Raw << tricky << tricky;
    QTest::newRow("line break: only line feeds") << ProjectFieldEscape::LineBreak << tricky
                                                 << QStringLiteral("a\\b|c\\nd");
    QTest::newRow("format: backslash and bar") << ProjectFieldEscape::Format << tricky
                                               << QStringLiteral("a\\\\b\\pc\nd");
    QTest::newRow("full") << ProjectFieldEscape::Full << tricky << QStringLiteral("a\\\\b\\pc\\nd");
    // Differs from the Full row only in the backslash, which stays single. The mode can therefore
    // give back just those texts in which no backslash stands before a p or an n.
    QTest::newRow("bar and line break") << ProjectFieldEscape::BarAndLineBreak << tricky
                                        << QStringLiteral("a\\b\\pc\\nd");
    // The backslash is doubled before the other steps, so escapes written by
    // the later steps are never doubled.
    QTest::newRow("full: backslash before p") << ProjectFieldEscape::Full << QStringLiteral("C:\\path\\new")
                                              << QStringLiteral("C:\\\\path\\\\new");
    QTest::newRow("full: empty") << ProjectFieldEscape::Full << QString() << QString();
    QTest::newRow("full: only separators") << ProjectFieldEscape::Full << QStringLiteral("||\n\n")
                                           << QStringLiteral("\\p\\p\\n\\n");
}

void TestProjectFieldEscape::escape()
{
    QFETCH(ProjectFieldEscape, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(escapeProjectField(text, mode), expected);
}

void TestProjectFieldEscape::unescape_data()
{
    QTest::addColumn<ProjectFieldEscape>("mode");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("raw keeps escapes") << ProjectFieldEscape::Raw << QStringLiteral("a\\nb\\p")
                                       << QStringLiteral("a\\nb\\p");

    QTest::newRow("line break") << ProjectFieldEscape::LineBreak << QStringLiteral("a\\nb")
                                << QStringLiteral("a\nb");
    // No escape for the backslash: a plain replacement of each pair.
    QTest::newRow("line break: doubled backslash") << ProjectFieldEscape::LineBreak << QStringLiteral("a\\\\nb")
                                                   << QStringLiteral("a\\\nb");
    // Backslash and n is the only pair this mode knows, so backslash and p pass through as two
    // characters.
    QTest::newRow("line break: bar escape stays") << ProjectFieldEscape::LineBreak << QStringLiteral("a\\pb")
                                                  << QStringLiteral("a\\pb");

    QTest::newRow("format") << ProjectFieldEscape::Format << QStringLiteral("a\\\\b\\pc")
                            << QStringLiteral("a\\b|c");
    QTest::newRow("format: n is no escape") << ProjectFieldEscape::Format << QStringLiteral("a\\nb")
                                            << QStringLiteral("a\\nb");
    QTest::newRow("format: doubled backslash then n") << ProjectFieldEscape::Format << QStringLiteral("\\\\n")
                                                      << QStringLiteral("\\n");

    QTest::newRow("full") << ProjectFieldEscape::Full << QStringLiteral("a\\\\b\\pc\\nd")
                          << QStringLiteral("a\\b|c\nd");
    // Left to right: the doubled backslash is taken first, so the n after it
    // is a plain letter.
    QTest::newRow("full: backslash, backslash, n") << ProjectFieldEscape::Full << QStringLiteral("\\\\n")
                                                   << QStringLiteral("\\n");
    // The first two backslashes give one, and the third pairs with the n and gives a line feed:
    // four characters become two.
    QTest::newRow("full: three backslashes and n") << ProjectFieldEscape::Full << QStringLiteral("\\\\\\n")
                                                   << QStringLiteral("\\\n");
    QTest::newRow("full: unknown escape stays") << ProjectFieldEscape::Full << QStringLiteral("a\\tb")
                                                << QStringLiteral("a\\tb");
    // No character follows the final backslash, so it is kept rather than dropped, and the scan
    // must not look past the end.
    QTest::newRow("full: lone final backslash") << ProjectFieldEscape::Full << QStringLiteral("end\\")
                                                << QStringLiteral("end\\");
    QTest::newRow("full: only a backslash") << ProjectFieldEscape::Full << QStringLiteral("\\")
                                            << QStringLiteral("\\");
    QTest::newRow("full: capital P and N are letters") << ProjectFieldEscape::Full << QStringLiteral("\\P\\N")
                                                       << QStringLiteral("\\P\\N");
    QTest::newRow("full: raw bar kept") << ProjectFieldEscape::Full << QStringLiteral("a|b")
                                        << QStringLiteral("a|b");

    QTest::newRow("bar and line break") << ProjectFieldEscape::BarAndLineBreak << QStringLiteral("a\\pb\\nc")
                                        << QStringLiteral("a|b\nc");
    // A doubled backslash is no pair in this mode, so both characters stay, unlike in Full and
    // Format.
    QTest::newRow("bar and line break: backslashes stay")
        << ProjectFieldEscape::BarAndLineBreak << QStringLiteral("a\\\\b\\x") << QStringLiteral("a\\\\b\\x");
    // A backslash written before a "|" reads back before the "|".
    QTest::newRow("bar and line break: backslash before bar")
        << ProjectFieldEscape::BarAndLineBreak << QStringLiteral("a\\\\p") << QStringLiteral("a\\|");
}

void TestProjectFieldEscape::unescape()
{
    QFETCH(ProjectFieldEscape, mode);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(unescapeProjectField(field, mode), expected);
}

void TestProjectFieldEscape::roundTrip_data()
{
    QTest::addColumn<ProjectFieldEscape>("mode");
    QTest::addColumn<QString>("text");

    // The typed \p and \n come back wrong if the backslash is not doubled, and the texts with bars
    // or line feeds come back wrong if it is doubled last.
    const QStringList texts{QString(),
                            QStringLiteral("plain words"),
                            QStringLiteral("C:\\new\\path\\"),
                            QStringLiteral("\\p and \\n as typed"),
                            QStringLiteral("bar | bar || end|"),
                            QStringLiteral("line\nbreaks\n\n"),
                            QStringLiteral("\\\\|\n\\"),
                            QStringLiteral("caf\u00e9 \u00fcber \u65e5\u672c")};
    for (const QString &text : texts)
        QTest::addRow("full: %s", qPrintable(text)) << ProjectFieldEscape::Full << text;
    QTest::newRow("format: backslash and bar") << ProjectFieldEscape::Format << QStringLiteral("dd\\|MM\\p");
    // The backslashes stand before a b, a line feed and the end of the text, not before a p or an
    // n, so they survive without being doubled.
    QTest::newRow("bar and line break: lone backslashes")
        << ProjectFieldEscape::BarAndLineBreak << QStringLiteral("a\\b|c\\\nd\\");
}

void TestProjectFieldEscape::roundTrip()
{
    QFETCH(ProjectFieldEscape, mode);
    QFETCH(QString, text);
    QCOMPARE(unescapeProjectField(escapeProjectField(text, mode), mode), text);
}

// Takes fields through the whole path of a line: escape, join, split, unescape. A bar left in a
// field would shift the fields after it, and a line feed would cut the record in two.
void TestProjectFieldEscape::fullEscapeKeepsFieldsApart()
{
    const QStringList texts{QStringLiteral("a|b"), QStringLiteral("x\ny"), QStringLiteral("\\p|\\n"), QString()};
    QStringList escaped;
    for (const QString &text : texts) {
        const QString field = escapeProjectField(text, ProjectFieldEscape::Full);
        QVERIFY(!field.contains(QLatin1Char('|')));
        QVERIFY(!field.contains(QLatin1Char('\n')));
        escaped.append(field);
    }
    const QList<QString> fields = splitProjectLine(joinProjectFields(escaped));
    // A failed QCOMPARE leaves the function, so the loop below cannot index past the end of a
    // short list.
    QCOMPARE(fields.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(unescapeProjectField(fields.at(i), ProjectFieldEscape::Full), texts.at(i));
}

void TestProjectFieldEscape::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // An empty line gives one empty field, not an empty list, so the keyword at index 0 is there
    // even then.
    QTest::newRow("empty line") << QString() << QStringList{QString()};
    QTest::newRow("one field") << QStringLiteral("DUAL") << QStringList{QStringLiteral("DUAL")};
    QTest::newRow("empty fields kept") << QStringLiteral("A||B|") << QStringList{"A", "", "B", ""};
    // A line cut at its line feed still carries the carriage return of a CRLF ending. Only one at
    // the very end of the line is removed, as the next row shows.
    QTest::newRow("carriage return dropped") << QStringLiteral("A|B\r") << QStringList{"A", "B"};
    QTest::newRow("inner carriage return kept") << QStringLiteral("A\r|B") << QStringList{"A\r", "B"};
}

void TestProjectFieldEscape::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(splitProjectLine(line), fields);
}

void TestProjectFieldEscape::joinedRest()
{
    const QList<QString> fields{"KEY", "1", "a", "", "b"};
    // Joins from the third field on; the empty field is kept and shows as two bars in a row. An
    // index equal to the size, or below zero, gives an empty string.
    QCOMPARE(projectFieldRest(fields, 2), QStringLiteral("a||b"));
    QCOMPARE(projectFieldRest(fields, 4), QStringLiteral("b"));
    QCOMPARE(projectFieldRest(fields, 5), QString());
    QCOMPARE(projectFieldRest(fields, -1), QString());
    QCOMPARE(joinProjectFields(fields), QStringLiteral("KEY|1|a||b"));
}

void TestProjectFieldEscape::headerVersion_data()
{
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("version");
    // Ties the header that gets written to the version read from it, so a new format version has
    // to change this 3.
    QTest::newRow("current header") << projectFileHeaderLine() << 3;
    QTest::newRow("version 3") << QStringLiteral("QLNE|3") << 3;
    QTest::newRow("version 2") << QStringLiteral("QLNE|2") << 2;
    // The keyword counts only as the first field. A line that is no valid header, or that names a
    // version below 2, is taken as version 2.
    QTest::newRow("no header") << QStringLiteral("BLOCK|1|Action|QLNE") << 2;
    QTest::newRow("keyword only") << QStringLiteral("QLNE") << 2;
    QTest::newRow("not a number") << QStringLiteral("QLNE|three") << 2;
    QTest::newRow("version 1") << QStringLiteral("QLNE|1") << 2;
    QTest::newRow("lower case keyword") << QStringLiteral("qlne|3") << 2;
    // A number above the current 3 is passed on unchanged, so the caller is the one to decide what
    // to do with a later version.
    QTest::newRow("later version") << QStringLiteral("QLNE|4") << 4;
}

void TestProjectFieldEscape::headerVersion()
{
    QFETCH(QString, firstLine);
    QFETCH(int, version);
    QCOMPARE(projectFileVersionFromHeader(splitProjectLine(firstLine)), version);
}

// The moc include below is needed because a class with Q_OBJECT is declared in a source file
// instead of a header.
QUILLANE_TEST_MAIN(TestProjectFieldEscape)
#include "tst_projectfieldescape.moc"
