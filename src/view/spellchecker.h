#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Spelling checks against the embedded word list and the user's own words.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit SpellChecker(QObject *parent = nullptr);

    bool loadDictionary();
    bool loadUserDictionary();
    bool isWordCorrect(const QString &word) const;
    QStringList getSuggestions(const QString &word) const;
    void addWordToUserDictionary(const QString &word);

private:
    QSet<QString> m_words;
    QSet<QString> m_userWords;
};
