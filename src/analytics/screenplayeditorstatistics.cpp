// The editor's statistics over its live block list, for the Smart Palette's
// details dialogs and the analytics windows.
#include "model/screenplayeditor.h"

ScreenplayEditor::CharacterStatistics
ScreenplayEditor::buildCharacterStatistics(const QString &name) const
{
    ScriptStatistics::HeadingRules rules;
    rules.isQualified = [this](const QString &text) { return isQualifiedSceneHeading(text); };
    rules.location = [this](const QString &text) { return extractSceneHeadingLocation(text); };
    return ScriptStatistics(m_screenplayBlocks, m_dualDialogues, layoutItems(), rules)
        .characterStatistics(name);
}

ScreenplayEditor::LocationStatistics
ScreenplayEditor::buildLocationStatistics(const QString &name) const
{
    ScriptStatistics::HeadingRules rules;
    rules.isQualified = [this](const QString &text) { return isQualifiedSceneHeading(text); };
    rules.location = [this](const QString &text) { return extractSceneHeadingLocation(text); };
    return ScriptStatistics(m_screenplayBlocks, m_dualDialogues, layoutItems(), rules)
        .locationStatistics(name);
}
