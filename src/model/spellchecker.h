#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Checks words against the embedded English word list and the user's own
// word file, ranks corrections, and adds words to the user's file. It knows
// nothing of screenplay elements; callers decide which words to check.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit SpellChecker(QObject *parent = nullptr);

    // Reads a word list (by default the embedded one) into the main set:
    // the first line is a count and skipped, "/" starts an affix tail that
    // is dropped. False when the list cannot be opened.
    bool loadDictionary(const QString &path = QStringLiteral(":/dictionaries/en_US.txt"));
    // Reads "custom_dictionary.txt" in the application data folder, creating
    // it empty when missing; false when it cannot be read (the user set then
    // stays as it was).
    bool loadUserDictionary();

    bool isWordCorrect(const QString &word) const;
    // Up to five words of the main list, likeliest first; none for an empty word.
    QStringList getSuggestions(const QString &word) const;
    void addWordToUserDictionary(const QString &word);

    // Lower case, curly apostrophes made straight, one possessive ending
    // ("'s" or a trailing "'") removed.
    static QString normalizeWord(const QString &word);
    static QString userDictionaryPath();

private:
    void addWords(const QSet<QString> &words);

    QSet<QString> m_words;
    QSet<QString> m_userWords;
};
