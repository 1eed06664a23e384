#pragma once

#include "model/screenplayblock.h"

#include <QList>
#include <QString>

// Reads pasted plain text as screenplay elements: headings, transitions,
// cues with their parenthetical and dialogue line, and Action paragraphs.
// The returned blocks have id 0, trimmed text and no formatting. The text
// is read in one pass, so a huge paste costs time in proportion to its size.
class PasteRecognizer
{
public:
    static QList<ScreenplayBlock> recognize(const QString &text);
};
