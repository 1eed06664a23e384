#pragma once

#include <QList>
#include <QString>

// Case-insensitive search and whole-word replacement over one text.
class TextSearch
{
public:
    // One replacement made in a text, in the order made: `position` counts
    // in the text as it was when this replacement was made.
    struct Edit
    {
        int position = 0;
        int removed = 0;
        int inserted = 0;
    };

    // Letters and digits of ASCII, and every non-ASCII letter or number.
    // The underscore is not a word character.
    static bool isWordCharacter(QChar c);

    // The replacement in the case form of the matched text: all capitals
    // for an all-capital match, capitalised for a capitalised match,
    // otherwise as given.
    static QString adaptCase(const QString &match, const QString &replacement);

    // First match at or after `from`; -1 when none.
    static int findForward(const QString &text, const QString &needle, int from);

    // Last match starting at or before `limit`; -1 when none or limit < 0.
    static int findBackward(const QString &text, const QString &needle, int limit);

    // Replaces every whole-word match of `needle` in `text`, adapting the
    // case of each replacement; returns the number made.
    static int replaceWholeWords(QString &text, const QString &needle, const QString &replacement,
                                 QList<Edit> *edits = nullptr);
};
