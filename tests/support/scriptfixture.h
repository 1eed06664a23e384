#pragma once

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QString>

// Builds scripts for tests with predictable wrapping: every word is ten
// letters, so an Action line holds five words and six plus (60 characters)
// never fit, a Dialogue line holds three words.
class ScriptFixture
{
public:
    static QString words(int count, QChar letter = QLatin1Char('w'));
    // Text that wraps to exactly `lines` lines in the given block type.
    static QString linesOf(ScreenplayBlockType type, int lines);

    ScriptFixture &heading(const QString &text = QStringLiteral("INT. HOUSE - DAY"));
    ScriptFixture &action(int lines);
    ScriptFixture &actionText(const QString &text);
    ScriptFixture &cue(const QString &name);
    ScriptFixture &dialogue(int lines);
    ScriptFixture &parenthetical(const QString &text = QStringLiteral("(quietly)"));
    ScriptFixture &transition(const QString &text = QStringLiteral("CUT TO:"));
    ScriptFixture &dual(const QString &left, int leftLines, const QString &right, int rightLines);
    ScriptFixture &block(ScreenplayBlockType type, const QString &text);

    const QList<ScreenplayBlock> &blocks() const { return m_blocks; }
    const QHash<int, DualDialogueData> &dualDialogues() const { return m_dual; }
    int nextId() const { return m_nextId; }

private:
    QList<ScreenplayBlock> m_blocks;
    QHash<int, DualDialogueData> m_dual;
    int m_nextId = 1;
};
