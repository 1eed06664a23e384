#pragma once

#include "model/screenplayblock.h"

#include <QList>
#include <QString>
#include <QStringList>

// How often each word of a script occurs, and in which kind of block; which
// words belong to character names or scene locations.
class WordUsage
{
public:
    struct Statistics
    {
        QString word; // lower-case
        int totalCount = 0;
        int actionCount = 0;
        int dialogueCount = 0;
        int parentheticalCount = 0;
        int characterCount = 0;
        int locationCount = 0;
        bool isCharacterWord = false;
        bool isLocationWord = false;
    };

    // One record per distinct word: most used first, then by word.
    static QList<Statistics> build(const QList<ScreenplayBlock> &blocks);

    // The words of a text, lower-cased: runs of ASCII letters, joined by
    // single apostrophes (' or U+2019) or hyphens that a letter follows.
    static QStringList words(const QString &text);
};
