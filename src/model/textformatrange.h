#pragma once

#include <QColor>
#include <QtGlobal>

// One run of character formatting inside a block's text. Positions count
// UTF-16 code units over the whole block text, newlines included. A run is
// stored as given; the layout clips it to each paragraph.
struct TextFormatRange
{
    int start = 0;
    int length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int pointSize = 0;     // 0 or less: the screenplay size
    QColor textColor;      // invalid: no colour of its own
    QColor highlightColor; // invalid: no highlight

    bool operator==(const TextFormatRange &other) const
    {
        return start == other.start && length == other.length && bold == other.bold
            && italic == other.italic && underline == other.underline
            && pointSize == other.pointSize && textColor == other.textColor
            && highlightColor == other.highlightColor;
    }
    bool operator!=(const TextFormatRange &other) const { return !(*this == other); }
};

Q_DECLARE_TYPEINFO(TextFormatRange, Q_RELOCATABLE_TYPE);
