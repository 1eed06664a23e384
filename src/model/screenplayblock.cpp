/*
 * Converts block types to and from their stored keywords and finds or clears the colours on a
 * block's formatting runs. Both conversions go by position in one table, so its order must match
 * the values of ScreenplayBlockType.
 */
#include "model/screenplayblock.h"

#include <array>

namespace {
const std::array<const char *, 7> kKeywords = {
    "SceneHeading", "Action", "Character", "Dialogue", "Parenthetical", "Transition", "DualDialogue"};
}

bool ScreenplayBlock::hasEditorialColors() const
{
    for (const TextFormatRange &run : m_formatRanges) {
        if (run.textColor.isValid() || run.highlightColor.isValid())
            return true;
    }
    return false;
}

bool ScreenplayBlock::clearEditorialColors()
{
    // Looking first through the const method leaves the run list untouched when there is nothing
    // to clear, so a list shared with a copy is not detached.
    if (!hasEditorialColors())
        return false;
    for (TextFormatRange &run : m_formatRanges) {
        run.textColor = QColor();
        run.highlightColor = QColor();
    }
    return true;
}

QString blockTypeKeyword(ScreenplayBlockType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kKeywords.size()))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(kKeywords[static_cast<size_t>(index)]);
}

ScreenplayBlockType blockTypeFromKeyword(const QString &keyword)
{
    for (size_t i = 0; i < kKeywords.size(); ++i) {
        if (keyword == QLatin1String(kKeywords[i]))
            return static_cast<ScreenplayBlockType>(i);
    }
    return Action;
}
