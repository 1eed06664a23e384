/*
 * Looks words up in two in-memory sets, one filled from word lists and one from the user's file,
 * and ranks near matches for words not found. The constructor loads nothing, so both load methods
 * must run before lookups mean anything. Stored words are lower case, and isWordCorrect normalizes
 * its argument to match them. Suggestions are drawn from the main set alone, while added words go
 * to the user set and are appended to its file.
 */
#include "model/spellchecker.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const QChar rightSingleQuote(0x2019);

// Edit distance using two rows instead of a full table: previous[j] is the cost of turning the
// letters of a handled so far into the first j letters of b. "cat" to "cart" costs 1.
int levenshtein(const QString &a, const QString &b)
{
    std::vector<int> previous(size_t(b.size()) + 1);
    std::vector<int> current(size_t(b.size()) + 1);
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[size_t(j)] =
                std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap moved the finished row into previous. With an empty a no swap happens and the
    // first row gives the length of b.
    return previous[size_t(b.size())];
}

// Smaller is likelier; may be negative.
int suggestionScore(const QString &w, const QString &d)
{
    // For "teh", "the" scores 2 edits - 2 for the first letter - 5 for the swap = -5. "ten" scores
    // 1 - 2 - 1 = -2, so "the" ranks ahead.
    int score = levenshtein(w, d);
    if (!d.isEmpty()) {
        // w must not be empty here; getSuggestions returns early for an empty word.
        if (d.front() == w.front())
            score -= 2;
        if (d.back() == w.back())
            score -= 1;
    }
    if (d.size() == w.size()) {
        QList<qsizetype> differing;
        // Stops at the third difference, since only exactly two can be a swap.
        for (qsizetype i = 0; i < d.size() && differing.size() <= 2; ++i) {
            if (d[i] != w[i])
                differing.append(i);
        }
        const bool swapped = differing.size() == 2 && d[differing[0]] == w[differing[1]]
                          && d[differing[1]] == w[differing[0]];
        // A swap costs two edits in the distance above, so its larger bonus more than makes up for
        // that.
        score -= swapped ? 5 : 1;
    }
    return score;
}

} // namespace

SpellChecker::SpellChecker(QObject *parent) : QObject(parent) {}

QString SpellChecker::normalizeWord(const QString &word)
{
    QString normalized = word.toLower();
    normalized.replace(rightSingleQuote, QLatin1Char('\''));
    // Runs after the apostrophes are straightened, so a curly "dog’s" also becomes "dog". "dogs'"
    // loses just its apostrophe, and a lone apostrophe becomes empty.
    if (normalized.endsWith(QLatin1String("'s")))
        normalized.chop(2);
    else if (normalized.endsWith(QLatin1Char('\'')))
        normalized.chop(1);
    return normalized;
}

QString SpellChecker::userDictionaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
         + QStringLiteral("/custom_dictionary.txt");
}

void SpellChecker::addWords(const QSet<QString> &words)
{
    // An empty set takes the list itself, shared rather than copied.
    if (m_words.isEmpty())
        m_words = words;
    else
        m_words.unite(words);
}

// Adds to the words already loaded rather than replacing them.
bool SpellChecker::loadDictionary(const QString &path)
{
    // A list compiled into the program never changes: it is read once per
    // process and shared by every checker (every editor has one).
    static QHash<QString, QSet<QString>> embeddedLists;
    // Qt resource paths begin with a colon; other files are read again on each call because they
    // may change.
    const bool embedded = path.startsWith(QLatin1Char(':'));
    if (embedded) {
        const auto it = embeddedLists.constFind(path);
        if (it != embeddedLists.constEnd()) {
            addWords(*it);
            return true;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // The first line holds the entry count, not a word.
    in.readLine();
    QSet<QString> words;
    QString line;
    while (in.readLineInto(&line)) {
        QString word = line.trimmed();
        // "walk/DGS" is stored as "walk"; the forms its tail stands for are not generated.
        const qsizetype slash = word.indexOf(QLatin1Char('/'));
        if (slash >= 0)
            word.truncate(slash);
        word = word.toLower();
        if (!word.isEmpty())
            words.insert(word);
    }
    // Stored after the whole list is read, so a failed open is not remembered and can be tried
    // again.
    if (embedded)
        embeddedLists.insert(path, words);
    addWords(words);
    return true;
}

bool SpellChecker::loadUserDictionary()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Opening a file for writing does not create missing folders.
    QDir().mkpath(folder);
    const QString path = userDictionaryPath();
    if (!QFile::exists(path)) {
        QFile create(path);
        if (create.open(QIODevice::WriteOnly))
            create.close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    // Unlike the main list, this file has no count line, so its first line is a word.
    while (in.readLineInto(&line)) {
        const QString word = line.trimmed().toLower();
        if (!word.isEmpty())
            m_userWords.insert(word);
    }
    return true;
}

bool SpellChecker::isWordCorrect(const QString &word) const
{
    const QString normalized = normalizeWord(word);
    // Neither set holds an empty string, so a word that normalizes to nothing counts as incorrect.
    return m_words.contains(normalized) || m_userWords.contains(normalized);
}

QStringList SpellChecker::getSuggestions(const QString &word) const
{
    // The possessive ending is kept here, unlike in isWordCorrect, so it takes part in the
    // comparison.
    QString w = word.toLower();
    w.replace(rightSingleQuote, QLatin1Char('\''));
    if (w.isEmpty())
        return {};

    std::vector<std::pair<int, QString>> scored;
    for (const QString &d : m_words) {
        // A larger length gap needs at least three edits, so such words are skipped before the
        // costly distance is computed.
        if (std::abs(d.size() - w.size()) <= 2)
            scored.emplace_back(suggestionScore(w, d), d);
    }
    // Equal scores come alphabetically, so the menu is the same every time.
    const size_t count = std::min<size_t>(5, scored.size());
    // Pairs compare by score first and then by word; only the first count entries are put in
    // order.
    std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(count), scored.end());
    QStringList suggestions;
    for (size_t i = 0; i < count; ++i)
        suggestions.append(scored[i].second);
    return suggestions;
}

void SpellChecker::addWordToUserDictionary(const QString &word)
{
    // "Rover's" is stored as "rover", the form isWordCorrect looks for.
    const QString normalized = normalizeWord(word.trimmed());
    // One word a line: anything that would break the file's lines is refused.
    if (normalized.isEmpty() || normalized.contains(QLatin1Char('\n'))
        || normalized.contains(QLatin1Char('\r')) || m_userWords.contains(normalized))
        return;
    // Done before the file is touched, so the word is accepted in this session even if writing
    // fails. Duplicates are recognised only among words in memory, so the user file should be
    // loaded first or a word may be written twice.
    m_userWords.insert(normalized);

    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QFile file(userDictionaryPath());
    // A hand-edited file may lack its last line end; the new word must not
    // join the last word on the same line.
    bool needsLineEnd = false;
    if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
        // Only the last byte is needed to tell whether the final line is ended.
        file.seek(file.size() - 1);
        char last = '\n';
        needsLineEnd = file.getChar(&last) && last != '\n';
    }
    // The file must be closed before it can be reopened for appending.
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    if (needsLineEnd)
        out << Qt::endl;
    out << normalized << Qt::endl;
}
