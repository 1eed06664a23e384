/*
 * Lets a test state a script and a run of key presses as plain strings and read the outcome back
 * in the same form. load fills the editor, keys splits a sequence into single presses, with
 * pressNamed handling the braced ones, and script turns the blocks back into lines to compare. Key
 * events are built here and handed straight to the editor, so no window or focus is needed.
 */
#pragma once

#include "model/screenplayeditor.h"

#include <QKeyEvent>
#include <QStringList>

// Shared by the editing tests: scripts written as "Type:text" lines and key
// sequences written as text with {Name} keys, e.g. "ab{Enter}{C-z}".
namespace EditorTest {

// Ids run from 1 in line order, so a test can name a block by its place in the list.
inline void load(ScreenplayEditor &editor, const QStringList &lines, int block = 0, int pos = 0)
{
    QList<ScreenplayBlock> blocks;
    int id = 1;
    for (const QString &line : lines) {
        // Only the first colon splits the line, so "Action:a: b" gives the text "a: b". Every line
        // needs its keyword and colon.
        const int colon = int(line.indexOf(QLatin1Char(':')));
        blocks.append(ScreenplayBlock(id++, blockTypeFromKeyword(line.left(colon)),
                                      line.mid(colon + 1)));
    }
    editor.setScreenplayBlocks(blocks);
    editor.setCursorPosition(block, pos);
}

// Uses the same "Type:text" form as load, but leaves out ids and formatting.
inline QStringList script(const ScreenplayEditor &editor)
{
    QStringList lines;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        lines.append(blockTypeKeyword(block.type()) + QLatin1Char(':') + block.text());
    return lines;
}

inline void press(ScreenplayEditor &editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    editor.keyPress(&event);
}

inline void release(ScreenplayEditor &editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString());
    editor.keyRelease(&event);
}

// One named key: "Enter", "S-Enter" (Shift), "C-z" (Control), "CS--".
inline void pressNamed(ScreenplayEditor &editor, const QString &name)
{
    Qt::KeyboardModifiers modifiers;
    QString key = name;
    const int dash = int(key.indexOf(QLatin1Char('-')));
    // A dash counts as a separator only with something on both sides. "-" alone stays a key, and
    // "CS--" splits at index 2 into the prefix "CS" and the key "-".
    if (dash > 0 && dash < key.size() - 1) {
        const QString prefix = key.left(dash);
        if (prefix.contains(QLatin1Char('S')))
            modifiers |= Qt::ShiftModifier;
        if (prefix.contains(QLatin1Char('C')))
            modifiers |= Qt::ControlModifier;
        if (prefix.contains(QLatin1Char('A')))
            modifiers |= Qt::AltModifier;
        key = key.mid(dash + 1);
    }
    // These keys are sent without text, so the editor has only the key code and modifiers to go
    // by.
    static const QHash<QString, int> named = {
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("Del"), Qt::Key_Delete},
        {QStringLiteral("Left"), Qt::Key_Left},    {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},    {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("-"), Qt::Key_Minus},      {QStringLiteral("_"), Qt::Key_Underscore}};
    if (named.contains(key)) {
        press(editor, named.value(key), modifiers);
        return;
    }
    const QChar c = key.at(0).toUpper();
    // For "C-z" the code is that of "Z", 90, and the text below becomes character 90 - 64 = 26.
    int code = c.unicode();
    // Control letters carry control characters as text, as a keyboard sends them.
    const QString text = (modifiers & Qt::ControlModifier) ? QString(QChar(c.unicode() - 64)) : key;
    press(editor, code, modifiers, text);
}

inline void keys(ScreenplayEditor &editor, const QString &sequence)
{
    for (int i = 0; i < sequence.size(); ++i) {
        const QChar c = sequence.at(i);
        if (c == QLatin1Char('{')) {
            const int end = int(sequence.indexOf(QLatin1Char('}'), i + 1));
            pressNamed(editor, sequence.mid(i + 1, end - i - 1));
            // Continues after the closing brace: in "{BS}!" i moves to 3 and the loop goes on with
            // "!". Each opening brace needs its closing one.
            i = end;
            continue;
        }
        // Capitals are sent without Shift; the case is carried by the text alone.
        int code = c.toUpper().unicode();
        if (c == QLatin1Char(' '))
            code = Qt::Key_Space;
        else if (c.unicode() > 127)
            code = Qt::Key_unknown;
        press(editor, code, Qt::NoModifier, QString(c));
    }
}

} // namespace EditorTest
