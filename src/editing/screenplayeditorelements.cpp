// The keyboard rules of each screenplay element: which key ends it, which
// element follows, which keys open a popup instead of typing, and where
// ghost completions are accepted.
#include "model/screenplayeditor.h"

#include "editing/blockrules.h"
#include "editing/formatruns.h"
#include "editing/sceneheadingtext.h"
#include "model/screenplaydocument.h"

#include <QKeyEvent>
#include <QLoggingCategory>

// Handles keys by the type of the caret block. A handler returns false at once for a block of
// another type, and also for keys it leaves to general deletion, motion and typing; true means the
// key is used up, even if only a popup was asked for. Edits made directly here push the undo state
// before a block is touched, and usualTail() or finishEdit() then runs from the first changed
// block. The heading rules also carry state between key presses: m_quickPrefixTyped and
// m_quickPrefixBlockId remember a prefix that is still being spelled.
Q_LOGGING_CATEGORY(lcEditorKeys, "quillane.editor.keys", QtWarningMsg)

namespace {

// Qt reports the main Return key and the keypad's Enter as different codes, so both are tested.
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isDeletion(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

} // namespace

// The completion Tab and Enter accept in the caret block: a heading's time,
// else its location; a cue's name.
QString ScreenplayEditor::acceptedGhostText() const
{
    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    if (type == Character)
        return characterGhostText();
    const QString time = sceneTimeGhostText();
    return time.isEmpty() ? locationGhostText() : time;
}

// Accepted completion text goes onto the end of the caret block, the caret
// after it. One undo step; the caller does the re-layout. False, with nothing
// changed, on a locked script.
bool ScreenplayEditor::appendToCaretBlock(const QString &ghost)
{
    if (!canModifyScreenplay())
        return false;
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    block.setText(block.text() + ghost);
    m_cursorPos = int(block.text().size());
    return true;
}

// Shift+Enter breaks the line inside the block at the caret. One undo step;
// the caller does the re-layout.
void ScreenplayEditor::insertLineBreakAtCaret()
{
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    const QString text = block.text();
    const int p = m_cursorPos;
    // The runs are stored apart from the text and must be told of the one inserted character. With
    // "ab" and the caret at 1, the text becomes "a\nb" and the caret moves to 2.
    FormatRuns::insertText(block.formatRanges(), p, 1);
    block.setText(text.left(p) + QLatin1Char('\n') + text.mid(p));
    m_cursorPos = p + 1;
}

// A writer who goes on typing the prefix after "i" or "e" became "INT. " or
// "EXT. " gets it once: letters that spell on the prefix shown are taken in,
// and letters that spell another heading prefix ("INT./EXT. ", "I/E. ",
// "EST. ") put that prefix in its place. Anything else ends it.
bool ScreenplayEditor::takeQuickPrefixContinuation(QKeyEvent *event)
{
    if (m_quickPrefixTyped.isEmpty())
        return false;
    const QString typed = m_quickPrefixTyped;
    // Cleared before the checks, so each early return below ends the continuation; it is set again
    // only when the letters match a prefix but do not yet complete it.
    m_quickPrefixTyped.clear();
    static const QStringList prefixes{QStringLiteral("INT. "), QStringLiteral("EXT. "),
                                      QStringLiteral("INT./EXT. "), QStringLiteral("I/E. "),
                                      QStringLiteral("EST. ")};
    const QString shown = m_screenplayBlocks.at(m_cursorBlock).text();
    // The block is recognised by its id, since an index may point to another block after an
    // insertion or removal. The text must still be exactly a prefix with the caret at its end, so
    // an edited or already continued heading is left alone.
    if (m_screenplayBlocks.at(m_cursorBlock).blockId() != m_quickPrefixBlockId || !prefixes.contains(shown)
        || m_cursorPos != shown.size() || !typesText(event)
        || event->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // With "I" remembered, "n" gives "IN", which fits the "INT. " already shown, so the text stays
    // as it is. "/" gives "I/" instead, which fits only "I/E. " and replaces the shown prefix. The
    // first fit wins, so "INT. " has to stand before "INT./EXT. " in the list: "INT" fits both,
    // and only "INT./" moves on to the longer one.
    const QString candidate = typed + event->text().toUpper();
    for (const QString &prefix : prefixes) {
        if (!prefix.startsWith(candidate))
            continue;
        // Letters that agree with the shown prefix change no text and so add no undo step.
        if (prefix != shown) {
            pushUndoState();
            m_screenplayBlocks[m_cursorBlock].setText(prefix);
            m_cursorPos = int(prefix.size());
            usualTail(m_cursorBlock);
        }
        // A fully spelled prefix, its closing space included, leaves the memory empty, and the
        // next key is handled as an ordinary one.
        if (candidate != prefix)
            m_quickPrefixTyped = candidate;
        return true;
    }
    return false;
}

// The continuation is asked first because the popup check further down claims typed keys near the
// prefix and would interrupt a writer still spelling it. Keys that match no rule return false and
// reach the general stages of keyPress().
bool ScreenplayEditor::handleSceneHeadingKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != SceneHeading)
        return false;
    if (takeQuickPrefixContinuation(event))
        return true;
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int p = m_cursorPos;
    const int prefixLength = SceneHeadingText::prefixLength(text);

    if (text.isEmpty() && p == 0 && !event->text().isEmpty()) {
        const QString key = event->text().toUpper();
        if (key == QLatin1String("I") || key == QLatin1String("E")) {
            pushUndoState();
            m_screenplayBlocks[m_cursorBlock].setText(key == QLatin1String("I") ? QStringLiteral("INT. ")
                                                                               : QStringLiteral("EXT. "));
            // Both prefixes are five characters long, so 5 is the end of the text in either case.
            m_cursorPos = 5;
            m_quickPrefixTyped = key;
            m_quickPrefixBlockId = m_screenplayBlocks.at(m_cursorBlock).blockId();
            usualTail(m_cursorBlock);
            return true;
        }
    }
    // A space typed after " -" turns the hyphen into an em dash. For "INT. HOUSE -" with the caret
    // at 12, the first 11 characters are kept, the dash and a space follow, and the caret lands on
    // 13. The dash replaces the hyphen one for one, so the runs are told only of the added space.
    if (event->text() == QLatin1String(" ") && p > 1 && p <= text.size()
        && text.mid(p - 2, 2) == QLatin1String(" -")) {
        pushUndoState();
        ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
        FormatRuns::insertText(block.formatRanges(), p, 1);
        block.setText(text.left(p - 1) + QChar(0x2014) + QLatin1Char(' ') + text.mid(p));
        m_cursorPos = p + 1;
        usualTail(m_cursorBlock);
        return true;
    }
    // Up to and including prefixLength, typing and deleting ask for the prefix popup and leave the
    // text unchanged, so the prefix is not taken apart letter by letter. With a length of 0, only
    // a caret at the very start qualifies.
    if ((isDeletion(event) || typesText(event)) && p <= prefixLength
        && (prefixLength > 0 || p == 0)) {
        Q_EMIT sceneHeadingPrefixPopupRequested();
        return true;
    }
    if (event->key() == Qt::Key_Tab) {
        const QString ghost = acceptedGhostText();
        if (!ghost.isEmpty() && appendToCaretBlock(ghost))
            usualTail(m_cursorBlock);
        // Tab is used up whether or not a completion was taken, so no later stage sees it.
        return true;
    }
    if (!isEnter(event))
        return false;

    // Enter ends the heading: completion, location catalogue, then the
    // action that opens the scene.
    pushUndoState();
    const QString ghost = acceptedGhostText();
    // The text is set here and not through appendToCaretBlock(), which would push a second undo
    // state; completion and new action thus share one step.
    if (!ghost.isEmpty())
        m_screenplayBlocks[m_cursorBlock].setText(text + ghost);
    const QString heading = m_screenplayBlocks.at(m_cursorBlock).text();
    m_cursorPos = int(heading.size());
    const QString location = extractSceneHeadingLocation(heading);
    if (m_document && !location.isEmpty())
        m_document->addSceneLocation(location);
    const int next = m_cursorBlock + 1;
    // An empty action already waiting below is reused, so repeated Enter on a heading does not
    // pile up empty blocks.
    if (next < m_screenplayBlocks.size() && m_screenplayBlocks.at(next).type() == Action
        && m_screenplayBlocks.at(next).text().isEmpty()) {
        m_cursorBlock = next;
    } else {
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Action);
    }
    m_cursorPos = 0;
    // The index is one back, at the heading, because its text may have changed too.
    usualTail(m_cursorBlock - 1);
    return true;
}

// The text of a transition is picked from the popup: typing and deleting only ask for it. Enter at
// the end starts the next scene heading, while Enter further left opens the popup. Other keys,
// such as arrows, return false and go on to the motion stage.
bool ScreenplayEditor::handleTransitionKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Transition)
        return false;
    if (isEnter(event)) {
        if (m_cursorPos >= m_screenplayBlocks.at(m_cursorBlock).text().size())
            insertSceneHeadingBlock();
        else
            Q_EMIT transitionPopupRequested();
        return true;
    }
    if (isDeletion(event) || typesText(event)) {
        Q_EMIT transitionPopupRequested();
        return true;
    }
    return false;
}

bool ScreenplayEditor::handleCharacterKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Character)
        return false;
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int p = m_cursorPos;

    // Tested first, so that deleting in an empty cue takes the unit away before the completion and
    // suffix rules are reached.
    if (text.isEmpty() && isDeletion(event)) {
        deleteCharacterUnit();
        return true;
    }
    if (event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier)) {
        insertParentheticalBlock();
        return true;
    }
    if (event->key() == Qt::Key_Tab) {
        const QString ghost = characterGhostText();
        if (!ghost.isEmpty() && appendToCaretBlock(ghost))
            usualTail(m_cursorBlock);
        return true;
    }
    if (isEnter(event)) {
        const QString ghost = characterGhostText();
        // The completion goes in before commitCurrentCharacter() runs, so the block then holds the
        // completed name. appendToCaretBlock() does no layout, hence the rebuild here.
        if (!ghost.isEmpty() && appendToCaretBlock(ghost)) {
            rebuildLayoutFromBlock(m_cursorBlock);
            updatePreferredCursorX();
            updateShortcutContext();
        }
        // Enter anywhere in the cue counts as Enter at its end, so the name is not split.
        m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
        if (m_document)
            commitCurrentCharacter();
        insertDialogueBlock();
        return true;
    }
    const int extension = int(text.indexOf(QLatin1String(" (")));
    if (extension >= 0) {
        // In "ANNA (V.O.)" the extension starts at 4. A caret beyond 4 sends the key to the suffix
        // popup, and so does Space at 4; other keys at or before 4 fall through, which keeps the
        // name editable.
        if (p > extension || (p == extension && event->key() == Qt::Key_Space)) {
            Q_EMIT characterSuffixPopupRequested();
            return true;
        }
        return false;
    }
    // After a trailing space, a second space or a parenthesis is read as the start of a suffix and
    // opens the popup instead of being typed.
    if (text.endsWith(QLatin1Char(' '))
        && (event->key() == Qt::Key_Space || event->text() == QLatin1String("(")
            || event->text() == QLatin1String(")"))) {
        Q_EMIT characterSuffixPopupRequested();
        return true;
    }
    return false;
}

// Removes the empty caret block of a speech and puts the caret at the end
// of the block before it (or on the block that followed the first block).
void ScreenplayEditor::removeEmptySpeechBlock()
{
    pushUndoState();
    m_screenplayBlocks.removeAt(m_cursorBlock);
    if (m_screenplayBlocks.isEmpty()) {
        // The list is not left empty: the key handlers read the block at m_cursorBlock without a
        // check. The replacement heading gets a fresh id.
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
        m_cursorBlock = 0;
        m_cursorPos = 0;
    } else if (m_cursorBlock > 0) {
        --m_cursorBlock;
        m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
    } else {
        m_cursorPos = 0;
    }
    normalizeDocument();
    // Runs after normalizeDocument(), so the caret and selection are checked against the final
    // list of blocks.
    clampCaretAndSelection();
    finishEdit(m_cursorBlock, true, false);
}

bool ScreenplayEditor::handleDialogueKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Dialogue)
        return false;
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int p = m_cursorPos;

    // Must come before the plain Enter rules, as isEnter() ignores modifiers and would end the
    // speech.
    if (isEnter(event) && (event->modifiers() & Qt::ShiftModifier)) {
        insertLineBreakAtCaret();
        qCDebug(lcEditorKeys) << "SHIFT ENTER AFTER - dialog" << "blockIndex:" << m_cursorBlock
                              << "cursorIndex:" << m_cursorPos;
        finishEdit(m_cursorBlock, false, true);
        return true;
    }
    if (text.isEmpty() && event->key() == Qt::Key_Backspace) {
        // Backspace in an empty first block is left to the general deletion stage. Delete has no
        // such exception, since removeEmptySpeechBlock() also copes with the first block.
        if (m_cursorBlock == 0)
            return false;
        removeEmptySpeechBlock();
        return true;
    }
    if (text.isEmpty() && event->key() == Qt::Key_Delete) {
        removeEmptySpeechBlock();
        return true;
    }
    if (event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier)) {
        insertParentheticalBlock();
        return true;
    }
    if (!isEnter(event))
        return false;
    // Enter inside the speech moves the rest into a new action. "Hello there" split at 5 leaves
    // "Hello" as dialogue and gives " there" to the action, together with the runs that splitAt()
    // returns for the tail.
    if (p > 0 && p < text.size()) {
        pushUndoState();
        ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
        const QList<TextFormatRange> tail = FormatRuns::splitAt(block.formatRanges(), p);
        block.setText(text.left(p));
        const int dialogue = m_cursorBlock;
        m_cursorBlock = insertBlockAfter(dialogue, Action, text.mid(p));
        m_screenplayBlocks[m_cursorBlock].formatRanges() = tail;
        m_cursorPos = 0;
        finishEdit(dialogue, false, true);
    } else if (p == 0 && !text.isEmpty()) {
        // The speech stays whole; an empty action follows it.
        pushUndoState();
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Action);
        m_cursorPos = 0;
        finishEdit(m_cursorBlock - 1, false, true);
    } else {
        insertActionBlock();
    }
    return true;
}

bool ScreenplayEditor::handleParentheticalKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Parenthetical)
        return false;
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int p = m_cursorPos;
    // Lone or paired brackets count as empty, so one deletion removes the whole block and not a
    // single bracket.
    const bool empty = text.isEmpty() || text == QLatin1String("()") || text == QLatin1String("(")
        || text == QLatin1String(")");

    if (empty && isDeletion(event)) {
        // As the first block, an empty parenthetical stays; the key is still used up.
        if (m_cursorBlock > 0) {
            removeEmptySpeechBlock();
            Q_EMIT repaintRequested();
        }
        return true;
    }
    // True swallows the key, which protects the brackets. In "(softly)", eight characters long,
    // Backspace does nothing at 0 or 1 and Delete does nothing from 7 on; elsewhere the general
    // deletion stage acts.
    if (event->key() == Qt::Key_Backspace)
        return p <= 1;
    if (event->key() == Qt::Key_Delete)
        return p >= text.size() - 1;
    if (!isEnter(event))
        return false;
    m_cursorPos = int(text.size());
    const int next = m_cursorBlock + 1;
    // An existing speech below is entered at its start instead of getting a second one in front.
    // Only the caret moves, so no undo state is pushed.
    if (next < m_screenplayBlocks.size() && m_screenplayBlocks.at(next).type() == Dialogue) {
        m_cursorBlock = next;
        m_cursorPos = 0;
        usualTail(m_cursorBlock);
    } else {
        insertDialogueBlock();
    }
    return true;
}

bool ScreenplayEditor::handleActionKeyRules(QKeyEvent *event)
{
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Action)
        return false;
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int p = m_cursorPos;

    // Backspace at the start depends on the block above: an empty action vanishes, two actions
    // merge, and text below a speech joins it. Below a heading, transition or dual dialogue, a
    // non-empty action returns false and is left to handleDeletionKey().
    if (event->key() == Qt::Key_Backspace && p == 0 && m_cursorBlock > 0) {
        const int previous = m_cursorBlock - 1;
        const ScreenplayBlockType previousType = m_screenplayBlocks.at(previous).type();
        if (text.isEmpty()) {
            pushUndoState();
            m_screenplayBlocks.removeAt(m_cursorBlock);
            m_cursorBlock = previous;
            m_cursorPos = int(m_screenplayBlocks.at(previous).text().size());
            finishEdit(previous, true, false);
            return true;
        }
        if (previousType == Action) {
            mergeAdjacentBlocks(previous, m_cursorBlock);
            return true;
        }
        if (previousType == Dialogue) {
            pushUndoState();
            // Measured before the join, because afterwards the old end can't be told from the
            // text. Joining "There" to "Hi" puts the caret at 2, on the seam.
            const int join = int(m_screenplayBlocks.at(previous).text().size());
            joinBlockInto(previous, m_cursorBlock);
            m_cursorBlock = previous;
            m_cursorPos = join;
            finishEdit(previous, true, false);
            return true;
        }
        if (previousType == Character || previousType == Parenthetical) {
            pushUndoState();
            // Below a cue or parenthetical the text becomes the speech itself; only the type
            // changes, and the caret stays at its start.
            m_screenplayBlocks[m_cursorBlock].setType(Dialogue);
            finishEdit(m_cursorBlock, false, false);
            return true;
        }
        return false;
    }
    if (!isEnter(event))
        return false;
    if (event->modifiers() & Qt::ShiftModifier) {
        insertLineBreakAtCaret();
        finishEdit(m_cursorBlock, false, false);
        return true;
    }
    // Splitting at 0 would leave an empty action above the text, so the caret goes to the end
    // first and the new action follows the whole paragraph.
    if (p == 0 && !text.isEmpty()) {
        m_cursorPos = int(text.size());
        insertActionBlock();
    } else if (p < text.size()) {
        splitCurrentBlockAtCursor();
    } else {
        insertActionBlock();
    }
    return true;
}
