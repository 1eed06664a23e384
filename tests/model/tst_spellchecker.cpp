/*
 * Checks SpellChecker on three kinds of word source: the embedded English list, small lists
 * written to a temporary folder, and the user's dictionary file. The embedded list is loaded once
 * into a shared checker that later tests only query, while tests that load or add words build
 * their own. The user file has one fixed path for all checkers, so it is cleared before every test
 * and written and read back to prove what persists. Words go in and are looked up in the same
 * reduced form: lower case, straight apostrophe, possessive ending removed.
 */
#include "support/testmain.h"

#include "model/spellchecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty list, the same as an empty file. Blank lines are
// dropped, so the newline ending the last word adds no entry.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Opened without the Text flag, so the bytes land as given and carriage returns in the test data
// survive on every platform. A failed QVERIFY returns from this helper alone, though the running
// test is still marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void embeddedListLoads();
    void lookups_data();
    void lookups();
    void wordListFormat();
    void userWordsPersist();
    void missingUserFileIsCreatedEmpty();
    void unreadableUserFileNeverBlocks();
    void appendKeepsLinesApart();
    void refusesWordsThatBreakTheFile_data();
    void refusesWordsThatBreakTheFile();
    void suggestionsRankTransposition();
    void suggestionsStayInTheLengthWindow();
    void suggestionsEdgeCases();

private:
    SpellChecker m_english;
    QTemporaryDir m_temp;
};

void TestSpellChecker::initTestCase()
{
    QVERIFY(m_temp.isValid());
    QVERIFY(m_english.loadDictionary());
}

// Runs before each test function and each data row. The path may hold a file or, after the
// unreadable file test, a folder: the first call removes the one, the second the other, and both
// do nothing harmful when the path is absent.
void TestSpellChecker::init()
{
    QFile::remove(SpellChecker::userDictionaryPath());
    QDir(SpellChecker::userDictionaryPath()).removeRecursively();
}

void TestSpellChecker::embeddedListLoads()
{
    QFile list(QStringLiteral(":/dictionaries/en_US.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray countLine = list.readLine().trimmed();
    bool ok = false;
    QVERIFY(countLine.toInt(&ok) > 1000);
    QVERIFY(ok);
    // The list opens with its word count, which must be skipped and not stored as a word.
    QVERIFY(!m_english.isWordCorrect(QString::fromLatin1(countLine)));
    QVERIFY(m_english.isWordCorrect(QStringLiteral("screenplay")) || m_english.isWordCorrect(QStringLiteral("script")));
}

void TestSpellChecker::lookups_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("upper") << "HELLO" << true;
    QTest::newRow("capitalised") << "Hello" << true;
    QTest::newRow("lower") << "hello" << true;
    QTest::newRow("straight apostrophe") << "don't" << true;
    QTest::newRow("curly apostrophe") << QString::fromUtf8("don\u2019t") << true;
    // A possessive passes when the word without its ending is known, so names need no entry of
    // their own for it. Only one ending comes off: "it's's" becomes "it's", which is itself a
    // word, while "zzxq's" leaves an unknown stem.
    QTest::newRow("possessive of a name") << "Jack's" << true;
    QTest::newRow("curly possessive") << QString::fromUtf8("Jack\u2019s") << true;
    QTest::newRow("plural possessive") << "students'" << true;
    QTest::newRow("one ending only") << "it's's" << true;
    QTest::newRow("misspelt") << "teh" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("nonsense possessive") << "zzxq's" << false;
}

void TestSpellChecker::lookups()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    QCOMPARE(m_english.isWordCorrect(word), correct);
}

void TestSpellChecker::wordListFormat()
{
    const QString path = m_temp.filePath(QStringLiteral("list.txt"));
    // Each line is one case: the first is skipped even though it is no number, "colour/MS" loses
    // everything from the slash on, "  Spaced  " is trimmed and lowered, and "Only/" has nothing
    // after its slash.
    writeFile(path, "firstline\r\ncolour/MS\r\n  Spaced  \nOnly/\n\n/affix\nsecond\n");
    SpellChecker checker;
    QVERIFY(checker.loadDictionary(path));
    QVERIFY(!checker.isWordCorrect(QStringLiteral("firstline")));
    QVERIFY(checker.isWordCorrect(QStringLiteral("colour")));
    QVERIFY(!checker.isWordCorrect(QStringLiteral("colour/ms")));
    QVERIFY(checker.isWordCorrect(QStringLiteral("spaced")));
    QVERIFY(checker.isWordCorrect(QStringLiteral("ONLY")));
    QVERIFY(checker.isWordCorrect(QStringLiteral("second")));
    // The blank line and "/affix" both reduce to an empty word, which must not be stored, or the
    // empty string would count as correct.
    QVERIFY(!checker.isWordCorrect(QString()));
    QVERIFY(!checker.loadDictionary(m_temp.filePath(QStringLiteral("absent.txt"))));
}

void TestSpellChecker::userWordsPersist()
{
    {
        SpellChecker checker;
        QVERIFY(checker.loadUserDictionary());
        QVERIFY(!checker.isWordCorrect(QStringLiteral("Zorbo")));
        checker.addWordToUserDictionary(QStringLiteral("Zorbo"));
        QVERIFY(checker.isWordCorrect(QStringLiteral("ZORBO")));
        QVERIFY(checker.isWordCorrect(QStringLiteral("zorbo's")));
        // Neither this repeat nor "ZORBO's" may add a line, since both reduce to the stored
        // "zorbo". The curly apostrophe in the last word is written to the file as a straight one.
        checker.addWordToUserDictionary(QStringLiteral("Zorbo"));
        checker.addWordToUserDictionary(QStringLiteral("ZORBO's"));
        checker.addWordToUserDictionary(QString::fromUtf8("O\u2019Hara"));
    }
    QCOMPARE(fileLines(SpellChecker::userDictionaryPath()),
             (QStringList{"zorbo", "o'hara"}));

    // A new checker knows nothing but what it reads from the file, so these lookups prove that the
    // words were saved.
    SpellChecker restarted;
    QVERIFY(restarted.loadUserDictionary());
    QVERIFY(restarted.isWordCorrect(QStringLiteral("zorbo")));
    QVERIFY(restarted.isWordCorrect(QStringLiteral("O'Hara")));
    // User words are never offered as corrections.
    QVERIFY(!restarted.getSuggestions(QStringLiteral("zorbi")).contains(QStringLiteral("zorbo")));
}

void TestSpellChecker::missingUserFileIsCreatedEmpty()
{
    const QString path = SpellChecker::userDictionaryPath();
    // Removes the whole folder, not just the file, so loading has to create both before it can
    // report success.
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    SpellChecker checker;
    QVERIFY(checker.loadUserDictionary());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), 0);

    // Covers a file edited by hand: blanks around a word, an empty line, capitals and a Windows
    // line ending must all be tolerated.
    writeFile(path, "  Gizmotron \n\nQUUX\r\n");
    SpellChecker reader;
    QVERIFY(reader.loadUserDictionary());
    QVERIFY(reader.isWordCorrect(QStringLiteral("gizmotron")));
    QVERIFY(reader.isWordCorrect(QStringLiteral("Quux")));
}

void TestSpellChecker::unreadableUserFileNeverBlocks()
{
    // A folder where the file should be: it can be neither read nor appended to.
    const QString path = SpellChecker::userDictionaryPath();
    QVERIFY(QDir().mkpath(path));
    SpellChecker checker;
    // Loading reports the failure, yet adding a word still takes effect in memory for this
    // checker. The last check shows that the folder in the way is left alone.
    QVERIFY(!checker.loadUserDictionary());
    checker.addWordToUserDictionary(QStringLiteral("Zorbo"));
    QVERIFY(checker.isWordCorrect(QStringLiteral("zorbo")));
    QVERIFY(QFileInfo(path).isDir());
}

void TestSpellChecker::appendKeepsLinesApart()
{
    const QString path = SpellChecker::userDictionaryPath();
    // No newline after "alpha", so a plain append would produce "alphabeta". A line break has to
    // be put in first.
    writeFile(path, "alpha");
    SpellChecker checker;
    QVERIFY(checker.loadUserDictionary());
    checker.addWordToUserDictionary(QStringLiteral("Beta"));
    QCOMPARE(fileLines(path), (QStringList{"alpha", "beta"}));
}

void TestSpellChecker::refusesWordsThatBreakTheFile_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    // Taking off the possessive ending leaves nothing, so this counts as an empty word.
    QTest::newRow("only a possessive") << "'s";
    // Written as it is, this would come back as two separate words on the next load.
    QTest::newRow("line break") << "two\nwords";
    QTest::newRow("carriage return") << "two\rwords";
}

void TestSpellChecker::refusesWordsThatBreakTheFile()
{
    QFETCH(QString, word);
    SpellChecker checker;
    QVERIFY(checker.loadUserDictionary());
    checker.addWordToUserDictionary(word);
    // The file was just created empty by the load, so a size of 0 means that nothing was appended,
    // not even a newline.
    QCOMPARE(QFileInfo(SpellChecker::userDictionaryPath()).size(), 0);
}

void TestSpellChecker::suggestionsRankTransposition()
{
    const QStringList suggestions = m_english.getSuggestions(QStringLiteral("teh"));
    QVERIFY(!suggestions.isEmpty());
    QCOMPARE(suggestions.first(), QStringLiteral("the"));
    QVERIFY(suggestions.size() <= 5);
    // The same answer every time.
    QCOMPARE(m_english.getSuggestions(QStringLiteral("teh")), suggestions);

    const QStringList curly = m_english.getSuggestions(QString::fromUtf8("dont\u2019"));
    // A stray curly apostrophe at the end must not stop the search: the full five suggestions
    // still come back.
    QVERIFY(curly.size() == 5);
}

void TestSpellChecker::suggestionsStayInTheLengthWindow()
{
    const QString path = m_temp.filePath(QStringLiteral("lengths.txt"));
    // The 7 is the count line. For the three letter "abx" the window runs from 1 to 5 letters, so
    // exactly the five words from "a" to "abcde" qualify, and the two longer ones must stay out.
    writeFile(path, "7\na\nab\nabc\nabcd\nabcde\nabcdef\nabcdefg\n");
    SpellChecker checker;
    QVERIFY(checker.loadDictionary(path));
    const QStringList suggestions = checker.getSuggestions(QStringLiteral("abx"));
    QCOMPARE(suggestions.size(), 5);
    for (const QString &word : suggestions)
        QVERIFY2(word.size() >= 1 && word.size() <= 5, qPrintable(word));
    // "ab" and "abc" are both one edit away, dropping the x or changing it to c, and the word of
    // equal length has to come first.
    QCOMPARE(suggestions.first(), QStringLiteral("abc"));
}

void TestSpellChecker::suggestionsEdgeCases()
{
    QVERIFY(m_english.getSuggestions(QString()).isEmpty());
    // No listed word comes near sixty letters, so the length window leaves no candidates.
    QVERIFY(m_english.getSuggestions(QString(60, QLatin1Char('q'))).isEmpty());
    SpellChecker empty;
    QVERIFY(empty.getSuggestions(QStringLiteral("word")).isEmpty());
    QVERIFY(!empty.isWordCorrect(QStringLiteral("word")));
}

QUILLANE_TEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
