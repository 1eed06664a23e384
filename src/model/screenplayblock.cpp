#include "model/screenplayblock.h"

#include <array>

namespace {
const std::array<const char *, 7> kKeywords = {
    "SceneHeading", "Action", "Character", "Dialogue", "Parenthetical", "Transition", "DualDialogue"};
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
