#pragma once

#include "model/textformatrange.h"

#include <QList>
#include <QtGlobal>
#include <QString>

enum ScreenplayBlockType : int {
    SceneHeading = 0,
    Action = 1,
    Character = 2,
    Dialogue = 3,
    Parenthetical = 4,
    Transition = 5,
    DualDialogue = 6
};

// One screenplay element. A DualDialogue block carries no text of its own:
// its two columns live in a DualDialogueData keyed by its block id.
class ScreenplayBlock
{
public:
    ScreenplayBlock() = default;
    ScreenplayBlock(int blockId, ScreenplayBlockType type, const QString &text = QString())
        : m_blockId(blockId), m_type(type), m_text(text)
    {
    }

    int blockId() const { return m_blockId; }
    void setBlockId(int id) { m_blockId = id; }

    ScreenplayBlockType type() const { return m_type; }
    void setType(ScreenplayBlockType type) { m_type = type; }

    const QString &text() const { return m_text; }
    // Leaves the formatting runs as they are; callers that rewrite the text
    // adjust the runs themselves.
    void setText(const QString &text) { m_text = text; }

    const QList<TextFormatRange> &formatRanges() const { return m_formatRanges; }
    QList<TextFormatRange> &formatRanges() { return m_formatRanges; }

    // Editorial colours: the text and highlight colours of the runs (bold,
    // italic, underline and sizes are not editorial).
    bool hasEditorialColors() const;
    // Clears both colours of every run and keeps the runs; true when any
    // colour was there.
    bool clearEditorialColors();

    bool operator==(const ScreenplayBlock &other) const
    {
        return m_blockId == other.m_blockId && m_type == other.m_type && m_text == other.m_text
            && m_formatRanges == other.m_formatRanges;
    }
    bool operator!=(const ScreenplayBlock &other) const { return !(*this == other); }

private:
    QList<TextFormatRange> m_formatRanges;
    int m_blockId = 0;
    ScreenplayBlockType m_type = Action;
    QString m_text;
};

// Blocks move as bytes inside lists (their members are all relocatable).
Q_DECLARE_TYPEINFO(ScreenplayBlock, Q_RELOCATABLE_TYPE);

// The keyword a block type is stored under in project files; "Unknown" for
// values outside the enumeration.
QString blockTypeKeyword(ScreenplayBlockType type);

// The type whose keyword equals the text exactly (case-sensitive, no
// trimming); anything else reads as Action.
ScreenplayBlockType blockTypeFromKeyword(const QString &keyword);
