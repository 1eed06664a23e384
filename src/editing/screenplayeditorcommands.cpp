// Block insertion, retyping and removal commands of ScreenplayEditor: the
// slots behind the Ctrl shortcuts, the element rules, the Smart Palette and
// the page view's block popups.
#include "model/screenplayeditor.h"

#include "editing/blockrules.h"
#include "editing/formatruns.h"
#include "editing/sceneheadingtext.h"

#include <algorithm>

namespace {
// Edits the block list at the caret: inserts, retypes, splits, joins and removes whole blocks. A
// command first checks its block index and canModifyScreenplay(), calls pushUndoState() before it
// touches m_screenplayBlocks, then sets m_cursorBlock and m_cursorPos and ends in finishEdit().
// The helpers insertBlockAfter(), retypeBlock() and joinBlockInto() do none of these checks and
// record no undo, so their callers must. References into the list do not survive an insertion or
// removal, which is why many steps index it afresh. The constant marks where a cue's bracketed
// extension starts, its leading space included.
const QString kExtension = QStringLiteral(" (");
}

// Re-layout and the notices every edit ends with, in this order.
void ScreenplayEditor::finishEdit(int layoutFrom, bool fullLayout, bool repaint)
{
    // The layout must be rebuilt before updatePreferredCursorX(), which looks up the caret's line
    // in the current rendering. The commands here ask for the full rebuild when blocks were
    // removed; layoutFrom is ignored in that case.
    if (fullLayout)
        rebuildEntireLayout();
    else
        rebuildLayoutFromBlock(layoutFrom);
    updatePreferredCursorX();
    updateShortcutContext();
    // Sent only after layout, preferred x and shortcut context have been updated, so a connected
    // slot that reads the editor sees the finished edit.
    Q_EMIT editorChanged();
    if (repaint)
        Q_EMIT repaintRequested();
}

// Short form of finishEdit() for an edit that leaves the blocks before blockIndex as they were:
// partial layout, no repaintRequested().
void ScreenplayEditor::usualTail(int blockIndex)
{
    finishEdit(blockIndex, false, false);
}

// Returns the index the new block really got, which callers use to place the caret. The position
// is index + 1 held within 0..size: in a list of 5 blocks, index 4 appends at 5, and index -1
// inserts at the front. Caret, undo and layout are left to the caller.
int ScreenplayEditor::insertBlockAfter(int index, ScreenplayBlockType type, const QString &text)
{
    const int at = std::clamp(index + 1, 0, int(m_screenplayBlocks.size()));
    m_screenplayBlocks.insert(at, ScreenplayBlock(m_nextBlockId++, type, text));
    return at;
}

// Changes the type alone: block id, text and format runs stay, so a caller that wants an empty or
// unformatted block clears them itself. The index must be valid.
void ScreenplayEditor::retypeBlock(int index, ScreenplayBlockType type)
{
    ScreenplayBlock &block = m_screenplayBlocks[index];
    // The columns of a dual dialogue are kept in m_dualDialogues under the block's id. The block
    // keeps that id, so the entry would otherwise outlive the type it belongs to.
    if (block.type() == DualDialogue)
        m_dualDialogues.remove(block.blockId());
    block.setType(type);
}

// Removes the empty blocks right after the caret block; returns how many.
int ScreenplayEditor::removeFollowingEmptyBlocks()
{
    int removed = 0;
    // Each removal slides the next block into the same index, so the index never advances. Only
    // blocks after the caret go, which keeps m_cursorBlock valid.
    while (m_cursorBlock + 1 < m_screenplayBlocks.size()
           && isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock + 1))) {
        m_screenplayBlocks.removeAt(m_cursorBlock + 1);
        ++removed;
    }
    return removed;
}

// Appends block `source` (text and runs) to block `target` and removes it.
void ScreenplayEditor::joinBlockInto(int target, int source)
{
    ScreenplayBlock &first = m_screenplayBlocks[target];
    const ScreenplayBlock &second = m_screenplayBlocks.at(source);
    // The old length of the target text is where the joined text will begin, so it is read before
    // setText() changes it. With "AB" and "CD" the offset is 2, and a run on the "C" belongs at
    // position 2 afterwards.
    const int offset = int(first.text().size());
    FormatRuns::append(first.formatRanges(), second.formatRanges(), offset);
    first.setText(first.text() + second.text());
    // `second` refers into the list, so its id is read before removeAt() ends that reference. If
    // source stood before target, the joined block is now at target - 1.
    m_dualDialogues.remove(second.blockId());
    m_screenplayBlocks.removeAt(source);
}

// Has three outcomes: in revision mode a scene heading becomes a marker for its whole scene, any
// other block after the first is removed with the caret going to the end of the block above, and
// block 0 is reset in place.
void ScreenplayEditor::deleteCurrentBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    pushUndoState();
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (m_revisionMode && block.type() == SceneHeading) {
        // Takes out everything up to the next scene heading or the end of the list, while the
        // heading block keeps its place and id. With headings at 3 and 7 and the caret at 3,
        // blocks 4 to 6 go and the old block 7 becomes block 4.
        while (m_cursorBlock + 1 < m_screenplayBlocks.size()
               && m_screenplayBlocks.at(m_cursorBlock + 1).type() != SceneHeading) {
            m_dualDialogues.remove(m_screenplayBlocks.at(m_cursorBlock + 1).blockId());
            m_screenplayBlocks.removeAt(m_cursorBlock + 1);
        }
        m_screenplayBlocks[m_cursorBlock].setText(QStringLiteral("OMITTED"));
        // The runs were measured against the old heading text and do not fit the new one.
        m_screenplayBlocks[m_cursorBlock].formatRanges().clear();
        m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
        finishEdit(m_cursorBlock, true, true);
        return;
    }
    if (m_cursorBlock > 0) {
        // The side data goes first, because `block` is a reference into the list and is no longer
        // usable after removeAt().
        m_dualDialogues.remove(block.blockId());
        m_screenplayBlocks.removeAt(m_cursorBlock);
        --m_cursorBlock;
        m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
        finishEdit(m_cursorBlock, true, true);
        return;
    }
    // Block 0 has no block above to take the caret, so it is emptied and turned into a heading
    // even when other blocks follow. The list therefore keeps at least one block.
    retypeBlock(0, SceneHeading);
    m_screenplayBlocks[0].setText(QString());
    m_screenplayBlocks[0].formatRanges().clear();
    m_cursorPos = 0;
    finishEdit(0, false, true);
}

void ScreenplayEditor::insertSceneHeadingBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    pushUndoState();
    // An empty caret block is reused instead of being left behind above the new heading.
    if (isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock)))
        retypeBlock(m_cursorBlock, SceneHeading);
    else
        m_cursorBlock = insertBlockAfter(m_cursorBlock, SceneHeading);
    m_cursorPos = 0;
    finishEdit(m_cursorBlock, false, true);
}

// Does nothing when the caret is already in a cue, empty or not, and returns before
// pushUndoState() so that no undo step without an effect is recorded.
void ScreenplayEditor::insertCharacterBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    if (m_screenplayBlocks.at(m_cursorBlock).type() == Character)
        return;
    pushUndoState();
    if (isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock)))
        retypeBlock(m_cursorBlock, Character);
    else
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Character);
    m_cursorPos = 0;
    finishEdit(m_cursorBlock, false, false);
}

// Puts the caret in a block of `type`: the empty blocks right after the caret
// go first, then the caret steps into a following block of that type, or the
// empty caret block is retyped, or a new block is inserted after it. Leaves
// the caret where it is when it already stands in such a block. One undo step.
void ScreenplayEditor::enterBlockOfType(ScreenplayBlockType type)
{
    // Remembers whether the removal below already recorded the undo state; a second
    // pushUndoState() later would split one command into two undo steps.
    bool snapshotTaken = false;
    if (m_cursorBlock + 1 < m_screenplayBlocks.size()
        && isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock + 1))) {
        pushUndoState();
        snapshotTaken = true;
    }
    // Decides between full and partial layout further down, so the result is kept even though the
    // count itself does not matter.
    const bool removed = removeFollowingEmptyBlocks() > 0;
    const bool hasNext = m_cursorBlock + 1 < m_screenplayBlocks.size();
    // Looked up again after the removal, since another block may now follow the caret. Stepping
    // into it is plain caret motion and takes no snapshot of its own. This test comes before the
    // one on the caret block, so with two blocks of the type in a row the caret moves to the
    // second.
    if (hasNext && m_screenplayBlocks.at(m_cursorBlock + 1).type() == type) {
        ++m_cursorBlock;
        m_cursorPos = 0;
    } else if (m_screenplayBlocks.at(m_cursorBlock).type() == type) {
        // The caret stays put, but the layout still has to catch up if empty blocks were removed.
        if (removed)
            finishEdit(m_cursorBlock, true, false);
        return;
    } else {
        if (!snapshotTaken)
            pushUndoState();
        if (isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock)))
            retypeBlock(m_cursorBlock, type);
        else
            m_cursorBlock = insertBlockAfter(m_cursorBlock, type);
        m_cursorPos = 0;
    }
    finishEdit(m_cursorBlock, removed, false);
}

// The popup is requested after the caret has settled, and also when the caret already stood in a
// transition and nothing was edited.
void ScreenplayEditor::insertTransitionBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    enterBlockOfType(Transition);
    Q_EMIT transitionPopupRequested();
}

void ScreenplayEditor::insertDialogueBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    enterBlockOfType(Dialogue);
}

void ScreenplayEditor::insertActionBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    // A cue or parenthetical is followed by speech, so the action command leads to dialogue there.
    if (type == Character || type == Parenthetical) {
        insertDialogueBlock();
        return;
    }
    const bool empty = isEmptyBlock(m_screenplayBlocks.at(m_cursorBlock));
    const bool nextIsAction = m_cursorBlock + 1 < m_screenplayBlocks.size()
        && m_screenplayBlocks.at(m_cursorBlock + 1).type() == Action;
    bool removed = false;
    // An empty dialogue line does not stay above the action. If an action follows, the line is
    // removed and the unchanged caret index then points at that action; otherwise the line itself
    // becomes the action.
    if (type == Dialogue && m_screenplayBlocks.at(m_cursorBlock).text().isEmpty()) {
        pushUndoState();
        if (nextIsAction) {
            m_screenplayBlocks.removeAt(m_cursorBlock);
            removed = true;
        } else {
            retypeBlock(m_cursorBlock, Action);
        }
    } else if (nextIsAction && m_cursorPos == 0) {
        // With the caret at the start of a block and an action right below, the command only moves
        // down, so no undo state is pushed.
        ++m_cursorBlock;
    } else if (!empty) {
        pushUndoState();
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Action);
    } else {
        pushUndoState();
        retypeBlock(m_cursorBlock, Action);
    }
    m_cursorPos = 0;
    finishEdit(m_cursorBlock, removed, true);
}

// Works only from a cue or a dialogue block, and aims to leave the caret between the brackets of a
// parenthetical, whether that is a new one or a neighbour that already exists.
void ScreenplayEditor::insertParentheticalBlock()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    if (type != Character && type != Dialogue)
        return;
    pushUndoState();
    bool removed = removeFollowingEmptyBlocks() > 0;
    if (type == Character)
        commitCurrentCharacter();
    // Read after commitCurrentCharacter(), so that the tests below see the text as it stands now.
    // It is a copy and stays usable while the list changes.
    const QString text = m_screenplayBlocks.at(m_cursorBlock).text();
    const bool nextIsParenthetical = m_cursorBlock + 1 < m_screenplayBlocks.size()
        && m_screenplayBlocks.at(m_cursorBlock + 1).type() == Parenthetical;
    if (type == Dialogue && text.isEmpty()) {
        const bool previousIsParenthetical =
            m_cursorBlock > 0 && m_screenplayBlocks.at(m_cursorBlock - 1).type() == Parenthetical;
        // An empty dialogue line next to a parenthetical is dropped in favour of that neighbour.
        // If the neighbour is below, it slides into the caret's index; if it is above, the index
        // has to go down by one.
        if (nextIsParenthetical) {
            m_screenplayBlocks.removeAt(m_cursorBlock);
            removed = true;
        } else if (previousIsParenthetical) {
            m_screenplayBlocks.removeAt(m_cursorBlock);
            --m_cursorBlock;
            removed = true;
        } else {
            retypeBlock(m_cursorBlock, Parenthetical);
            m_screenplayBlocks[m_cursorBlock].setText(QStringLiteral("()"));
        }
    } else if (type == Dialogue && m_cursorPos > 0 && m_cursorPos < text.size()) {
        ScreenplayBlock &dialogue = m_screenplayBlocks[m_cursorBlock];
        // The runs after the caret are taken off before the text is cut, and handed to the new
        // dialogue block that receives the rest. "Yes no" with the caret at 4 becomes "Yes ", "()"
        // and "no".
        const QList<TextFormatRange> tail = FormatRuns::splitAt(dialogue.formatRanges(), m_cursorPos);
        dialogue.setText(text.left(m_cursorPos));
        const int parenthetical = insertBlockAfter(m_cursorBlock, Parenthetical, QStringLiteral("()"));
        const int rest = insertBlockAfter(parenthetical, Dialogue, text.mid(m_cursorPos));
        m_screenplayBlocks[rest].formatRanges() = tail;
        m_cursorBlock = parenthetical;
    } else if (nextIsParenthetical) {
        ++m_cursorBlock;
    } else {
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Parenthetical, QStringLiteral("()"));
    }
    // Position 1 lies between the brackets of "()". An existing parenthetical may have no text,
    // and then the caret stays at 0.
    m_cursorPos = std::min(1, int(m_screenplayBlocks.at(m_cursorBlock).text().size()));
    finishEdit(m_cursorBlock, removed, false);
}

void ScreenplayEditor::replaceTransition(const QString &transition)
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    // A chosen transition is an edit of its own, so undo takes it back.
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    // An empty block or an existing transition is overwritten; any other block keeps its text and
    // the transition goes in after it.
    if (isEmptyBlock(block) || block.type() == Transition) {
        retypeBlock(m_cursorBlock, Transition);
        m_screenplayBlocks[m_cursorBlock].setText(transition);
        m_screenplayBlocks[m_cursorBlock].formatRanges().clear();
    } else {
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Transition, transition);
    }
    m_cursorPos = int(transition.size());
    finishEdit(m_cursorBlock, false, false);
}

void ScreenplayEditor::replaceCharacter(const QString &name)
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    if (isEmptyBlock(block)) {
        retypeBlock(m_cursorBlock, Character);
        m_screenplayBlocks[m_cursorBlock].setText(name);
    } else if (block.type() == Character) {
        // Only the name is exchanged and the extension stays. For "ANNA (V.O.)" and the name
        // "BOB", nameEnd is 4, the text becomes "BOB (V.O.)" and the caret goes to 3. Without an
        // extension the whole text counts as the name.
        const int extension = int(block.text().indexOf(kExtension));
        const int nameEnd = extension >= 0 ? extension : int(block.text().size());
        // The runs go through the same removal and insertion as the text, so formatting on the
        // extension moves along with it.
        FormatRuns::removeText(block.formatRanges(), 0, nameEnd);
        FormatRuns::insertText(block.formatRanges(), 0, int(name.size()));
        block.setText(name + block.text().mid(nameEnd));
    } else {
        m_cursorBlock = insertBlockAfter(m_cursorBlock, Character, name);
    }
    m_cursorPos = int(name.size());
    finishEdit(m_cursorBlock, false, false);
}

// Sets or replaces the extension of a cue and leaves the caret right after the name. The suffix
// brings its own brackets: "ANNA (V.O.)" with "(O.S.)" gives "ANNA (O.S.)", caret at 4. A suffix
// without an opening bracket would not be found as an extension later.
void ScreenplayEditor::replaceCharacterSuffix(const QString &suffix)
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Character)
        return;
    QString name = m_screenplayBlocks.at(m_cursorBlock).text().trimmed();
    const int extension = int(name.indexOf(kExtension));
    if (extension >= 0)
        name.truncate(extension);
    pushUndoState();
    ScreenplayBlock &cue = m_screenplayBlocks[m_cursorBlock];
    // Called for its effect on the cue's own runs; the returned tail is dropped, so the new suffix
    // does not take over formatting from the old one.
    FormatRuns::splitAt(cue.formatRanges(), int(name.size()));
    cue.setText(name + QLatin1Char(' ') + suffix);
    m_cursorPos = int(name.size());
    finishEdit(m_cursorBlock, false, false);
}

void ScreenplayEditor::removeCharacterSuffix()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    const int extension = int(m_screenplayBlocks.at(m_cursorBlock).text().indexOf(kExtension));
    // Without an extension there is nothing to remove, so the command ends before an undo step is
    // recorded.
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Character || extension < 0)
        return;
    pushUndoState();
    ScreenplayBlock &cue = m_screenplayBlocks[m_cursorBlock];
    FormatRuns::splitAt(cue.formatRanges(), extension);
    cue.setText(cue.text().left(extension));
    m_cursorPos = extension;
    finishEdit(m_cursorBlock, false, false);
}

// Builds a new heading from the three parts, or merges the non-empty ones into the heading at the
// caret. An empty argument means "keep what is there", so this call cannot blank a part.
void ScreenplayEditor::commitSceneHeading(const QString &prefix, const QString &location,
                                          const QString &time)
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    pushUndoState();
    // A copy: the branches below change the list.
    const ScreenplayBlock block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != SceneHeading || isEmptyBlock(block)) {
        if (isEmptyBlock(block))
            retypeBlock(m_cursorBlock, SceneHeading);
        else
            m_cursorBlock = insertBlockAfter(m_cursorBlock, SceneHeading);
        const QString text = SceneHeadingText::assemble(prefix, location, time);
        m_screenplayBlocks[m_cursorBlock].setText(text);
        m_screenplayBlocks[m_cursorBlock].formatRanges().clear();
        // With a time but no location the caret goes one past the prefix, where the location is
        // still to be typed: for "INT." that is 5. Otherwise it goes to the end.
        m_cursorPos = location.isEmpty() && !time.isEmpty() ? int(prefix.size()) + 1 : int(text.size());
    } else {
        SceneHeadingText::Parts parts = SceneHeadingText::split(block.text());
        if (!prefix.isEmpty())
            parts.prefix = prefix;
        if (!location.isEmpty())
            parts.location = location;
        if (!time.isEmpty())
            parts.time = time;
        QString text;
        if (SceneHeadingText::isLocationPrefix(parts.prefix)) {
            text = SceneHeadingText::assemble(parts.prefix, parts.location, parts.time);
        } else if (!prefix.isEmpty()) {
            // A whole slug given as the prefix replaces the heading.
            text = prefix;
        } else if (location.isEmpty() && time.isEmpty()) {
            text = block.text();
        } else {
            // A heading without a known prefix keeps what it has.
            text = parts.location;
            // The time is set off by an em dash, with a space before it only if text precedes it:
            // "KITCHEN" and "DAY" give "KITCHEN — DAY".
            if (!parts.time.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral(" "))
                    + QString(QChar(0x2014)) + QLatin1Char(' ') + parts.time;
        }
        ScreenplayBlock &heading = m_screenplayBlocks[m_cursorBlock];
        // Formatting is given up only when the text really changes, so committing the same heading
        // again keeps its runs.
        if (text != heading.text()) {
            heading.setText(text);
            heading.formatRanges().clear();
        }
        m_cursorPos = int(text.size());
    }
    finishEdit(m_cursorBlock, false, true);
    Q_EMIT sceneHeadingCommitted();
}

// Both halves keep the block's type, and the caret goes to the start of the second. At the very
// start or end of the text one half is empty. A dual dialogue is refused, as its content is held
// in columns outside the block text.
void ScreenplayEditor::splitCurrentBlockAtCursor()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    if (m_screenplayBlocks.at(m_cursorBlock).type() == DualDialogue)
        return;
    pushUndoState();
    const int cut = m_cursorBlock;
    ScreenplayBlock &block = m_screenplayBlocks[cut];
    const int at = std::clamp(m_cursorPos, 0, int(block.text().size()));
    const QString text = block.text();
    const QList<TextFormatRange> tail = FormatRuns::splitAt(block.formatRanges(), at);
    block.setText(text.left(at));
    // Type and text are read out before insertBlockAfter(), which ends the use of the `block`
    // reference.
    const ScreenplayBlockType type = block.type();
    m_cursorBlock = insertBlockAfter(cut, type, text.mid(at));
    m_screenplayBlocks[m_cursorBlock].formatRanges() = tail;
    m_cursorPos = 0;
    // Layout starts at the cut block, not at the caret block, because the first half became
    // shorter too.
    finishEdit(cut, false, true);
}

void ScreenplayEditor::deleteCharacterUnit()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size() || !canModifyScreenplay())
        return;
    if (m_screenplayBlocks.at(m_cursorBlock).type() != Character)
        return;
    pushUndoState();
    const int cue = m_cursorBlock;
    m_screenplayBlocks.removeAt(cue);
    // After each removal the next block stands at the cue's old index, so the same index is tested
    // until something other than speech turns up.
    while (cue < m_screenplayBlocks.size() && isSpeechType(m_screenplayBlocks.at(cue).type()))
        m_screenplayBlocks.removeAt(cue);
    // With no block above to take the caret, an empty scene heading is put at the front. This also
    // keeps the list from being empty when the unit was all there was.
    if (cue == 0) {
        m_screenplayBlocks.insert(0, ScreenplayBlock(m_nextBlockId++, SceneHeading));
        m_cursorBlock = 0;
        m_cursorPos = 0;
    } else {
        m_cursorBlock = cue - 1;
        m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
    }
    normalizeDocument();
    // The caret was chosen before normalizeDocument() ran over the list, so block and position are
    // brought back into range before the layout uses them.
    m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    m_cursorPos = std::clamp(m_cursorPos, 0, int(m_screenplayBlocks.at(m_cursorBlock).text().size()));
    finishEdit(m_cursorBlock, true, false);
}

void ScreenplayEditor::mergeAdjacentBlocks(int first, int second)
{
    const int count = int(m_screenplayBlocks.size());
    if (first < 0 || first >= count || second < 0 || second >= count || first == second
        || !canModifyScreenplay())
        return;
    // A dual dialogue's columns cannot be joined as text.
    if (m_screenplayBlocks.at(first).type() == DualDialogue
        || m_screenplayBlocks.at(second).type() == DualDialogue)
        return;
    pushUndoState();
    // The caret ends at the seam between the two texts, so the length of the first is taken before
    // the join.
    const int join = int(m_screenplayBlocks.at(first).text().size());
    joinBlockInto(first, second);
    // Removing a block that stood before the target moves the target up by one. Joining block 2
    // into block 3 leaves the result at 2.
    m_cursorBlock = second < first ? first - 1 : first;
    m_cursorPos = join;
    finishEdit(m_cursorBlock, true, false);
}
