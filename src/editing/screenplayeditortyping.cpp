// Typing, single-character deletion and caret motion of ScreenplayEditor.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"
#include "model/textunits.h"

#include <QKeyEvent>

#include <algorithm>

// Consecutive typing (or consecutive Backspace, or Delete) at the caret
// forms one undo step: its first key snapshots the state before it. A caret
// moved elsewhere, another kind of edit, or a typing checkpoint starts a new
// step.
void ScreenplayEditor::beginEditRun(EditRun run)
{
    // Every change of the text starts the completions again at their first
    // candidate.
    m_completionBlock = -1;
    // A run continues only if its kind, block and caret position all match. Typing at caret 5
    // takes a snapshot and leaves m_editRunPos at 6, so the next key at 6 takes none.
    m_completionIndex = 0;
    const int blockId = m_screenplayBlocks.at(m_cursorBlock).blockId();
    if (m_editRun != run || m_editRunBlockId != blockId || m_editRunPos != m_cursorPos)
        pushUndoState();
    // These are set after pushUndoState, which resets the run to NoRun. The caller must store
    // m_editRunPos once its edit has moved the caret.
    m_editRun = run;
    m_editRunBlockId = blockId;
}

// Puts typed text in at the caret, after replacing a selection or using up a backtick, and applies
// the block type's capitals, the format ranges and the undo run.
void ScreenplayEditor::typeText(const QString &typed)
{
    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    const bool prose = type == Action || type == Dialogue;
    QString input = typed;
    bool suppressCapital = false;
    // A backtick directly before the caret is a one-time escape: it is removed, and the next
    // letter is not capitalized as a sentence start.
    const bool afterBacktick = m_cursorPos > 0
        && m_cursorPos <= m_screenplayBlocks.at(m_cursorBlock).text().size()
        && m_screenplayBlocks.at(m_cursorBlock).text().at(m_cursorPos - 1) == QLatin1Char('`');

    if (prose && hasTextSelection()) {
        deleteSelectedText();
        // The typed text replaces the selection in the same undo step. A
        // selection over other elements stays; the text goes in at the caret.
        if (!hasTextSelection()) {
            // Making the run match the current caret keeps the beginEditRun call below from taking
            // a second snapshot.
            m_editRun = TypingRun;
            m_editRunBlockId = m_screenplayBlocks.at(m_cursorBlock).blockId();
            m_editRunPos = m_cursorPos;
        }
    } else if (afterBacktick) {
        // The run starts before the backtick goes, so the snapshot still contains it. Typing w
        // after a lone backtick leaves a lowercase w at position 0.
        beginEditRun(TypingRun);
        ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
        FormatRuns::removeText(block.formatRanges(), m_cursorPos - 1, 1);
        block.setText(block.text().left(m_cursorPos - 1) + block.text().mid(m_cursorPos));
        --m_cursorPos;
        // Follows the caret back by one, so the second beginEditRun call sees the same run and
        // takes no further snapshot.
        m_editRunPos = m_cursorPos;
        suppressCapital = true;
    }
    beginEditRun(TypingRun);

    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    QString text = block.text();
    // Moves a caret that stands inside a two-unit character to a valid boundary, since inserting
    // there would split the character.
    m_cursorPos = TextUnits::snapped(text, m_cursorPos);
    // Uppercasing can change the length, as when ß becomes SS, so the code below measures input
    // and not typed.
    if (type == SceneHeading || type == Transition || type == Character)
        input = input.toUpper();
    if (prose && !suppressCapital && !input.isEmpty() && input.at(0).isLetter()) {
        // Skips spaces back to the last other character. In "Go. " with the caret at 4 that is the
        // full stop at 2, so w becomes W; in "Go " it is the o, and w stays.
        int i = m_cursorPos - 1;
        while (i >= 0 && text.at(i) == QLatin1Char(' '))
            --i;
        const bool sentenceStart = m_cursorPos == 0
            || (i >= 0
                && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char('!')
                    || text.at(i) == QLatin1Char('?') || text.at(i) == QLatin1Char('\n')));
        if (sentenceStart)
            input = input.at(0).toUpper() + input.mid(1);
    }
    handleStandaloneIAutoCap(input, text);
    text.insert(m_cursorPos, input);
    // The ranges are shifted by the same position and length as the text, or the formatting after
    // the caret would slide off its characters.
    FormatRuns::insertText(block.formatRanges(), m_cursorPos, int(input.size()));
    m_cursorPos += int(input.size());
    block.setText(text);
    if (m_pendingBold || m_pendingItalic || m_pendingUnderline || m_pendingPointSize != 0) {
        TextFormatRange run;
        // The caret has already moved past the input, so its length is taken off again: one letter
        // typed at 5 leaves the caret at 6 and gives a run at 5 of length 1.
        run.start = m_cursorPos - int(input.size());
        run.length = int(input.size());
        run.bold = m_pendingBold;
        run.italic = m_pendingItalic;
        run.underline = m_pendingUnderline;
        run.pointSize = m_pendingPointSize;
        block.formatRanges().append(run);
    }
    m_editRunPos = m_cursorPos;
    m_unsavedChanges = true;
    // This may close the run that was just recorded, so it comes after the bookkeeping. After "one
    // two three " the word count is 3, and the next key starts a new undo step.
    maybePushTypingUndo(type, text, input);
    usualTail(m_cursorBlock);
}

// Returns false only for keys other than Backspace and Delete. Those two count as handled even
// where nothing can be deleted.
bool ScreenplayEditor::handleDeletionKey(QKeyEvent *event)
{
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!backspace && event->key() != Qt::Key_Delete)
        return false;
    // Values, not a reference: the branches below take undo snapshots.
    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    const int length = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
    const int count = int(m_screenplayBlocks.size());
    if ((type == Action || type == Dialogue) && hasTextSelection()) {
        deleteSelectedText();
        return true;
    }
    // A dual-dialogue block keeps its words in its columns, so there is no block text to delete
    // from here.
    if (type == DualDialogue)
        return true;
    if (backspace && m_cursorPos > 0) {
        beginEditRun(BackspaceRun);
        // A character outside the Basic Multilingual Plane goes whole.
        ScreenplayBlock &edited = m_screenplayBlocks[m_cursorBlock];
        // Snapping first makes the span cover whole characters. For a character at units 3 and 4
        // with the caret at 5, the span runs from 3 to 5 and both units go.
        const int end = TextUnits::snapped(edited.text(), m_cursorPos);
        const int at = TextUnits::previousPosition(edited.text(), end);
        FormatRuns::removeText(edited.formatRanges(), at, end - at);
        edited.setText(edited.text().left(at) + edited.text().mid(end));
        m_cursorPos = at;
        // The next Backspace is expected at this new caret, which keeps repeated presses in one
        // undo step.
        m_editRunPos = m_cursorPos;
        m_unsavedChanges = true;
        usualTail(m_cursorBlock);
    } else if (backspace) {
        // At the start of a block, Backspace joins it to the one before only if both have the same
        // type.
        if (m_cursorBlock > 0 && m_screenplayBlocks.at(m_cursorBlock - 1).type() == type)
            mergeAdjacentBlocks(m_cursorBlock - 1, m_cursorBlock);
    } else if (m_cursorPos < length) {
        beginEditRun(DeleteRun);
        ScreenplayBlock &edited = m_screenplayBlocks[m_cursorBlock];
        m_cursorPos = TextUnits::snapped(edited.text(), m_cursorPos);
        const int end = TextUnits::nextPosition(edited.text(), m_cursorPos);
        FormatRuns::removeText(edited.formatRanges(), m_cursorPos, end - m_cursorPos);
        edited.setText(edited.text().left(m_cursorPos) + edited.text().mid(end));
        // Delete leaves the caret where it is, so repeated presses match this position and stay in
        // one undo step.
        m_editRunPos = m_cursorPos;
        m_unsavedChanges = true;
        usualTail(m_cursorBlock);
    } else if (m_cursorBlock + 1 < count) {
        const ScreenplayBlockType nextType = m_screenplayBlocks.at(m_cursorBlock + 1).type();
        // At the end of a block an empty Action block after it is removed whatever the current
        // type. This test comes first, so such a block is not merged even into another Action.
        if (nextType == Action && m_screenplayBlocks.at(m_cursorBlock + 1).text().isEmpty()) {
            pushUndoState();
            m_screenplayBlocks.removeAt(m_cursorBlock + 1);
            normalizeDocument();
            clampCaretAndSelection();
            finishEdit(m_cursorBlock, true, false);
        } else if (nextType == type) {
            mergeAdjacentBlocks(m_cursorBlock, m_cursorBlock + 1);
        }
    }
    return true;
}

// Moves the caret within a block and across block borders. Handled keys return true even at the
// ends of the script, where the caret stays put.
bool ScreenplayEditor::handleMotionKey(QKeyEvent *event)
{
    const int key = event->key();
    const QString &text = m_screenplayBlocks.at(m_cursorBlock).text();
    const int length = int(text.size());
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End go to the ends of the whole block text, not of the visible line.
        m_cursorPos = normalizeParentheticalCursorIndex(key == Qt::Key_Home ? 0 : length);
        updatePreferredCursorX();
        Q_EMIT editorChanged();
        return true;
    case Qt::Key_Left:
        if (m_cursorPos > 0) {
            m_cursorPos = normalizeParentheticalCursorIndex(TextUnits::previousPosition(text, m_cursorPos));
            updatePreferredCursorX();
            Q_EMIT editorChanged();
        } else if (m_cursorBlock > 0) {
            --m_cursorBlock;
            // The text is read again because the reference above still belongs to the block just
            // left.
            m_cursorPos = normalizeParentheticalCursorIndex(
                int(m_screenplayBlocks.at(m_cursorBlock).text().size()));
            updatePreferredCursorX();
            updateShortcutContext();
            Q_EMIT editorChanged();
        }
        return true;
    case Qt::Key_Right:
        if (m_cursorPos < length) {
            m_cursorPos = normalizeParentheticalCursorIndex(TextUnits::nextPosition(text, m_cursorPos));
            updatePreferredCursorX();
            Q_EMIT editorChanged();
        } else if (m_cursorBlock + 1 < m_screenplayBlocks.size()) {
            ++m_cursorBlock;
            m_cursorPos = normalizeParentheticalCursorIndex(0);
            updatePreferredCursorX();
            updateShortcutContext();
            Q_EMIT editorChanged();
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // A negative value means no column is remembered yet. Up and Down do not update it
        // afterwards, so several steps in a row aim at the same column even across short lines.
        if (m_preferredCursorX < 0)
            updatePreferredCursorX();
        const int delta = key == Qt::Key_Up ? -1 : 1;
        const int q = moveCursorVertically(delta);
        // An unchanged position means there is no further line in that direction inside this
        // block, so the caret goes on to the neighbouring block.
        if (q != m_cursorPos) {
            m_cursorPos = normalizeParentheticalCursorIndex(q);
            Q_EMIT editorChanged();
            return true;
        }
        const int target = m_cursorBlock + delta;
        if (target < 0 || target >= m_screenplayBlocks.size())
            return true;
        const int position = cursorPositionForX(target, delta < 0);
        m_cursorBlock = target;
        m_cursorPos = normalizeParentheticalCursorIndex(position);
        updateShortcutContext();
        Q_EMIT editorChanged();
        return true;
    }
    default:
        return false;
    }
}
