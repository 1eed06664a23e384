/*
 * Keeps words in two in-memory sets and lowercases both a stored user word and a looked-up one, so
 * "Hello" added by the user also matches "HELLO".
 */
#include "view/spellchecker.h"

SpellChecker::SpellChecker(QObject *parent) : QObject(parent) {}

bool SpellChecker::loadDictionary() { return false; }

bool SpellChecker::loadUserDictionary() { return false; }

bool SpellChecker::isWordCorrect(const QString &word) const
{
    const QString w = word.toLower();
    return m_words.contains(w) || m_userWords.contains(w);
}

QStringList SpellChecker::getSuggestions(const QString &) const { return {}; }

void SpellChecker::addWordToUserDictionary(const QString &word) { m_userWords.insert(word.toLower()); }
