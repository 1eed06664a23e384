#pragma once

#include <QString>

// Checks of a production scene number typed into the Mark as Scene and
// Renumber Scene prompts: a number with an optional suffix of capital
// letters, at most 5 characters in all.
class SceneNumberAnswer
{
public:
    struct Result
    {
        bool accepted = false; // passes every check
        QString message;       // why not, when refused with a message
        QString text;          // the answer trimmed and upper-cased
        int number = 0;
        QString suffix;
    };

    // A blank answer is refused without a message.
    static Result forRenumber(const QString &answer);
    static Result forMark(const QString &answer);

    // "0".."9" or a non-ASCII decimal digit.
    static bool isDigit(QChar c);
};
