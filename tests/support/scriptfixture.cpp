/*
 * Appends blocks of made-up text to a growing script, numbering them from one running id. The
 * calls return the fixture itself, so they chain in script order, and the text is sized by word
 * count to give a known number of lines.
 */
#include "support/scriptfixture.h"

QString ScriptFixture::words(int count, QChar letter)
{
    QStringList list;
    // Nine letters and one digit keep each word at ten characters; the digit starts again at 0
    // after the tenth word.
    for (int i = 0; i < count; ++i)
        list.append(QString(9, letter) + QString::number(i % 10));
    return list.join(QLatin1Char(' '));
}

QString ScriptFixture::linesOf(ScreenplayBlockType type, int lines)
{
    // Words per line: Action 6.0 in (60 characters: five words and their
    // blanks, 54, since six need 65), Dialogue 3.5 in (35: three words, 32).
    int perLine = 5;
    if (type == Dialogue)
        perLine = 3;
    else if (type == Parenthetical)
        perLine = 2;
    return words(lines * perLine);
}

ScriptFixture &ScriptFixture::block(ScreenplayBlockType type, const QString &text)
{
    m_blocks.append(ScreenplayBlock(m_nextId++, type, text));
    return *this;
}

ScriptFixture &ScriptFixture::heading(const QString &text) { return block(SceneHeading, text); }
ScriptFixture &ScriptFixture::action(int lines) { return block(Action, linesOf(Action, lines)); }
ScriptFixture &ScriptFixture::actionText(const QString &text) { return block(Action, text); }
ScriptFixture &ScriptFixture::cue(const QString &name) { return block(Character, name); }
ScriptFixture &ScriptFixture::dialogue(int lines) { return block(Dialogue, linesOf(Dialogue, lines)); }
ScriptFixture &ScriptFixture::parenthetical(const QString &text) { return block(Parenthetical, text); }
ScriptFixture &ScriptFixture::transition(const QString &text) { return block(Transition, text); }

ScriptFixture &ScriptFixture::dual(const QString &left, int leftLines, const QString &right,
                                   int rightLines)
{
    // The dual block takes its id before its columns do: in an empty fixture it is 1, the left cue
    // and speech 2 and 3, the right ones 4 and 5. The column blocks go into m_dual under id 1 and
    // not into m_blocks.
    const int id = m_nextId++;
    m_blocks.append(ScreenplayBlock(id, DualDialogue));
    DualDialogueData data;
    data.left = {ScreenplayBlock(m_nextId++, Character, left)};
    // A column line is counted as two words, 21 characters with the blank.
    data.left.append(ScreenplayBlock(m_nextId++, Dialogue, words(leftLines * 2)));
    data.right = {ScreenplayBlock(m_nextId++, Character, right)};
    data.right.append(ScreenplayBlock(m_nextId++, Dialogue, words(rightLines * 2)));
    m_dual.insert(id, data);
    return *this;
}
