#pragma once

#include <QString>

// The units a block's text is edited in. Positions are UTF-16 offsets, but a
// character outside the Basic Multilingual Plane (an emoji, a rare CJK
// character) takes two of them: the caret, deletions, selections and
// formatting runs step over such a pair whole, never into its middle. Line
// breaks inside a block are always "\n".
class TextUnits
{
public:
    // The position one character before (after) pos, clamped to the text.
    static int previousPosition(const QString &text, int pos);
    static int nextPosition(const QString &text, int pos);

    // pos clamped to the text and moved back off the middle of a pair.
    static int snapped(const QString &text, int pos);

    // The character that ends at (starts at) pos, or 0 at the text's edge.
    static char32_t codePointBefore(const QString &text, int pos);
    static char32_t codePointAt(const QString &text, int pos);

    // True when the text holds half of a pair without its other half.
    static bool hasLoneSurrogate(const QString &text);

    // Line breaks of any platform ("\r\n", "\r") as "\n".
    static QString normalizeLineBreaks(const QString &text);

    // Text from outside (the clipboard, another program's file) as block
    // text: line breaks as "\n", and no control characters but tab and line
    // break (a NUL would make the saved project unreadable).
    static QString plainText(const QString &text);
};
