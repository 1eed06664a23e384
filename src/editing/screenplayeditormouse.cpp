// Mouse presses, drags and releases in document coordinates, and the menus a
// press opens (placement, dual dialogue, text selection, dashes, spelling,
// paste).
#include "model/mnemonictext.h"
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineF>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>

namespace {

// Decides which blocks a drag may select character by character. A drag that reaches another type
// selects whole blocks instead, except in tag mode.
bool isTextSelectable(ScreenplayBlockType type)
{
    return type == Action || type == Dialogue;
}

// Hyphen, en dash and em dash are the same three characters that offerDashMenu swaps for one
// another.
bool isDash(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014);
}

// The word pattern of the spelling underline, so that a right click offers
// suggestions exactly for the words drawn as misspelled.
const QRegularExpression &spellingWordPattern()
{
    // The pattern is compiled once, on first use. A word starts with a letter and may hold
    // apostrophes, so "don't" is one word, while "B12" gives no match because no word boundary
    // lies between the B and the 1.
    static const QRegularExpression pattern(QStringLiteral("\\b\\p{L}[\\p{L}']*\\b"));
    return pattern;
}

// The layout item a document y falls in: the first whose bottom lies below
// it, else the last.
int hitItemIndex(const QList<LayoutItem> &items, double y)
{
    // The comparison is strict, so a y in the gap between two items belongs to the lower one. With
    // items at 0 to 12 and 24 to 36, y = 12 and y = 15 both give index 1, and a y above the first
    // item gives 0.
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).y + items.at(i).height > y)
            return i;
    }
    // An empty list gives -1 here, so callers test for an empty layout before using the index.
    return int(items.size()) - 1;
}

} // namespace

// Presses and drags hit what is painted: the cached layout, not a new pass
// over the whole script.
int ScreenplayEditor::hitBlockIndex(const QPointF &point) const
{
    const QList<LayoutItem> items = liveLayoutItems();
    if (items.isEmpty())
        return -1;
    return items.at(hitItemIndex(items, point.y())).blockIndex;
}

// Turns a document point into a block and a caret position without moving the caret. The block
// list must not be empty, since the clamp of the block index needs an upper bound of at least 0;
// mousePress and mouseMove both check this first.
bool ScreenplayEditor::hitTest(const QPointF &point, MouseHit &hit)
{
    const QList<LayoutItem> items = liveLayoutItems();
    if (items.isEmpty())
        return false;
    const LayoutItem &item = items.at(hitItemIndex(items, point.y()));
    hit = MouseHit();
    hit.point = point;
    hit.blockIndex = std::clamp(item.blockIndex, 0, int(m_screenplayBlocks.size()) - 1);
    // A dual dialogue is hit as a whole: the positions keep their MouseHit defaults, so callers
    // must look at this flag before they use them.
    hit.dualDialogue = item.isDualDialogue;
    if (item.isDualDialogue)
        return true;
    const ScreenplayLayout::RenderedBlock &rendered = item.rendered;
    // A block can be laid out in several items, each showing some of its lines. Line bottoms are
    // therefore measured from the top of this item's first line, to be comparable with dy, which
    // is measured from the item's own top.
    const double top = renderedLineTop(rendered, item.startLine);
    const double dy = point.y() - item.y;
    // Starts from the item's last line, so a point below every line still lands on a real one. The
    // loop then picks the first line whose bottom lies under the point.
    int line = item.lineCount > 0 ? item.startLine + item.lineCount - 1 : item.startLine;
    for (int i = 0; i < item.lineCount; ++i) {
        if (renderedLineBottom(rendered, item.startLine + i) - top > dy) {
            line = item.startLine + i;
            break;
        }
    }
    const ScreenplayBlock &block = m_screenplayBlocks.at(hit.blockIndex);
    // cursorForX expects an x relative to the block's left edge, not to the document.
    const double x = point.x() - m_screenplayLayout.blockRect(block).x();
    int position = rendered.lines.isEmpty() ? 0 : m_screenplayLayout.cursorForX(rendered, line, x);
    position = std::clamp(position, 0, int(block.text().size()));
    // The cue and parenthetical rules read the caret's block.
    const int savedBlock = m_cursorBlock;
    // The caret is moved to the hit block just for the two normalize calls and put back before
    // returning, which is why this method cannot be const.
    m_cursorBlock = hit.blockIndex;
    // The raw position has had only the cue rule applied. The dash and spelling menus use it to
    // find the character under the pointer, while hit.position also obeys the parenthetical rule
    // and is where the caret may stand.
    hit.rawPosition = normalizeCursorIndex(position);
    hit.position = std::clamp(normalizeParentheticalCursorIndex(hit.rawPosition), 0,
                              int(block.text().size()));
    m_cursorBlock = savedBlock;
    return true;
}

void ScreenplayEditor::showCaretAfterPress()
{
    updatePreferredCursorX();
    m_caretVisible = true;
    // Restarting the timer together with the visible flag gives the caret a full interval on
    // screen after the press.
    m_caretTimer.start();
    Q_EMIT editorChanged();
}

// Serves both the press and the drag. The first call, with m_mousePressed still false, fixes the
// anchor and the selection start; later calls during the same drag move just the selection end.
// Callers must have set m_cursorBlock to the hit block beforehand.
void ScreenplayEditor::placeCaretFromPress(const MouseHit &hit)
{
    m_cursorPos = hit.position;
    if (!m_mousePressed) {
        m_dragAnchorBlock = m_cursorBlock;
        m_dragAnchorPos = m_cursorPos;
        m_selectionStartBlock = m_cursorBlock;
        m_selectionStartPos = m_cursorPos;
        // The drag mode is 1 while characters are being selected, 2 while whole blocks are, and 0
        // when no drag is under way.
        m_dragSelectionMode = 1;
        m_mousePressPoint = hit.point;
        m_mousePressed = true;
    }
    m_selectionEndBlock = m_cursorBlock;
    m_selectionEndPos = m_cursorPos;
    showCaretAfterPress();
}

// Cases are tried in a fixed order: pending clipboard blocks, shift click, dual dialogue, right
// button, plain click. Each of the first four returns, so a press with blocks waiting to be placed
// does nothing but deal with them.
void ScreenplayEditor::mousePress(const QPointF &documentPoint, bool shiftHeld,
                                  Qt::MouseButton button)
{
    MouseHit hit;
    if (m_screenplayBlocks.isEmpty() || !hitTest(documentPoint, hit))
        return;
    // An ALT insert that was ended elsewhere (the ALT deleted, the markers
    // replaced) leaves nothing to place.
    if (clipboardHoldsAltInsert() && (!m_altRail || m_altRail->pendingInsertAltId() < 0))
        clearBlockClipboard();
    if (m_clipboardMode != 0) {
        if (!canModifyScreenplay())
            refusePendingPlacement();
        else
            showPlacementMenu(hit.blockIndex);
        return;
    }
    if (shiftHeld) {
        // Until the release clears this flag, mouseMove ignores the pointer, so a small movement
        // cannot undo the block selection made here.
        m_shiftClickSelecting = true;
        m_highlightingAlt = false;
        Q_EMIT repaintRequested();
        // The range runs from the block the caret was in to the block clicked, so it has to be
        // computed before m_cursorBlock is overwritten below.
        const int from = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
        setSelectedBlockIds(semanticBlockIdsForBlock(from, hit.blockIndex));
        m_cursorBlock = hit.blockIndex;
        m_cursorPos = hit.position;
        m_mousePressed = false;
        dropTextSelection();
        updatePreferredCursorX();
        updateShortcutContext();
        Q_EMIT editorChanged();
        return;
    }
    // A click only moves the caret: it takes no undo snapshot and leaves
    // the document unmodified.
    if (hit.blockIndex != m_cursorBlock) {
        m_cursorBlock = hit.blockIndex;
        updateShortcutContext();
    }
    // The old offset may lie beyond the end of the newly entered block. It is limited here because
    // some branches below open a menu without setting a position of their own.
    m_cursorPos = std::clamp(m_cursorPos, 0, int(m_screenplayBlocks.at(m_cursorBlock).text().size()));
    if (hit.dualDialogue) {
        // The block becomes the sole selection before the menu opens, so the menu's commands start
        // with it selected.
        m_selectedBlockIds = {m_screenplayBlocks.at(hit.blockIndex).blockId()};
        Q_EMIT repaintRequested();
        showDualDialogueMenu(hit.blockIndex);
        return;
    }
    // Has to come before the block selection is cleared, because handleRightPress chooses its menu
    // by whether the click fell inside that selection.
    if (button == Qt::RightButton) {
        handleRightPress(hit);
        return;
    }
    if (!m_selectedBlockIds.isEmpty()) {
        m_selectedBlockIds.clear();
        updateShortcutContext();
        Q_EMIT editorChanged();
    }
    placeCaretFromPress(hit);
}

void ScreenplayEditor::mouseMove(const QPointF &documentPoint)
{
    if (m_shiftClickSelecting || m_screenplayBlocks.isEmpty())
        return;
    // Until the pointer is far enough from the press point, the movement counts as part of a click
    // and selects nothing.
    if (m_mousePressed
        && QLineF(m_mousePressPoint, documentPoint).length() < QApplication::startDragDistance())
        return;
    // A block drag can turn back into a text drag. That happens as soon as every block between the
    // anchor and the pointer is Action or Dialogue, for example when the pointer leaves a cue and
    // returns to the Action block where the drag began.
    if (m_dragSelectionMode == 2) {
        const int hovered = hitBlockIndex(documentPoint);
        if (hovered >= 0 && m_dragAnchorBlock >= 0 && m_dragAnchorBlock < m_screenplayBlocks.size()) {
            bool allText = true;
            for (int i = std::min(m_dragAnchorBlock, hovered);
                 i <= std::max(m_dragAnchorBlock, hovered) && allText; ++i)
                allText = isTextSelectable(m_screenplayBlocks.at(i).type());
            if (allText) {
                m_dragSelectionMode = 1;
                m_selectedBlockIds.clear();
                // Keeps placeCaretFromPress from taking the current pointer position as a new
                // anchor when it runs further down.
                m_mousePressed = true;
                // Text selection restarts empty at the original anchor; the rest of this call then
                // stretches it to the pointer.
                setTextSelection(m_dragAnchorBlock, m_dragAnchorPos, m_dragAnchorBlock,
                                 m_dragAnchorPos);
            }
        }
        if (m_dragSelectionMode == 2) {
            const int again = hitBlockIndex(documentPoint);
            if (again >= 0 && m_dragAnchorBlock >= 0 && m_dragAnchorBlock < m_screenplayBlocks.size())
                setSelectedBlockIds(semanticBlockIdsForBlock(m_dragAnchorBlock, again));
            return;
        }
    }
    if (m_dragSelectionMode == 1 && !m_selectedBlockIds.isEmpty()) {
        m_selectedBlockIds.clear();
        m_highlightingAlt = false;
        Q_EMIT repaintRequested();
    }
    // A move never opens a menu: only the caret and the selection end follow
    // the pointer.
    MouseHit hit;
    if (!hitTest(documentPoint, hit))
        return;
    if (hit.blockIndex != m_cursorBlock) {
        m_cursorBlock = hit.blockIndex;
        updateShortcutContext();
    }
    if (hit.dualDialogue) {
        // A dual dialogue has no text position of its own to offer, so the caret waits at offset 0
        // and the selection end stays where it was.
        m_cursorPos = 0;
    } else {
        placeCaretFromPress(hit);
    }
    if (m_dragSelectionMode == 1 && m_dragAnchorBlock >= 0) {
        // Pins the start to the anchor again, so the selection keeps growing from where the drag
        // began, whichever way the pointer goes.
        m_selectionStartBlock = m_dragAnchorBlock;
        m_selectionStartPos = m_dragAnchorPos;
    }
    // In tag mode a drag selects the words to tag, in any kind of block.
    if (!m_tagMode && m_dragAnchorBlock >= 0 && m_dragAnchorBlock < m_screenplayBlocks.size()
        && !isTextSelectable(m_screenplayBlocks.at(m_cursorBlock).type())) {
        // The block now under the pointer is neither Action nor Dialogue, so the drag switches to
        // whole blocks. Dragging from an Action block onto the cue below it selects the Action,
        // the cue and the speech that follows.
        m_dragSelectionMode = 2;
        dropTextSelection();
        setSelectedBlockIds(semanticBlockIdsForBlock(m_dragAnchorBlock, m_cursorBlock));
    }
}

void ScreenplayEditor::mouseRelease(const QPointF &)
{
    // The tag is completed before the drag mode is reset, since the condition reads it. The text
    // selection itself is not cleared here, so a later right click can still act on it.
    if (m_shiftClickSelecting)
        m_shiftClickSelecting = false;
    else if (m_tagMode && m_dragSelectionMode == 1 && textSelectionCounts())
        completeTagSelection();
    m_mousePressed = false;
    m_dragSelectionMode = 0;
    m_dragAnchorBlock = -1;
    offerMarkSemanticSelectionAsScene();
}

void ScreenplayEditor::completeTagSelection()
{
    // A revision still being written is no place to tag: its text moves
    // under the places a tag would record.
    if (m_revisionMode && canModifyScreenplay())
        return;
    // Widening comes first because every offset reported below is read from the selection it
    // adjusts.
    normalizeTagSelectionToWordBoundaries();
    const int anchor = m_selectionStartBlock;
    if (anchor < 0 || anchor >= m_screenplayBlocks.size())
        return;
    const ScreenplayBlock &block = m_screenplayBlocks.at(anchor);
    // A drag over several blocks is reported against its anchor block.
    const int length = int(block.text().size());
    // A drag towards the start of the text leaves the end before the start, so the two are ordered
    // here, then held within the block's text.
    const int lo = std::clamp(std::min(m_selectionStartPos, m_selectionEndPos), 0, length);
    const int hi = std::clamp(std::max(m_selectionStartPos, m_selectionEndPos), lo, length);
    const QString text = block.text().mid(lo, hi - lo);

    int sceneId = 0;
    QString heading;
    // The scene is the nearest one opened at or above the anchor block. If none is found, or its
    // id is not positive, the revision's starting scene is asked for instead.
    for (int i = anchor; i >= 0; --i) {
        const ScreenplayBlock &candidate = m_screenplayBlocks.at(i);
        if (opensProductionScene(candidate)) {
            sceneId = sceneInForce(candidate, 0);
            heading = candidate.text();
            break;
        }
    }
    if (sceneId <= 0)
        resolveRevisionStartingProductionScene(sceneId, heading);

    int pageIndex = 0;
    const QList<LayoutItem> items = liveLayoutItems();
    // A block split over pages appears in several layout items; the first one counts, so the tag
    // is labelled with the page where the block begins.
    for (const LayoutItem &item : items) {
        if (item.blockIndex == anchor) {
            pageIndex = item.page;
            break;
        }
    }
    // Page indexes count from 0, so index 2 is shown as "3" outside revision mode.
    const QString label = m_revisionMode ? revisionPageLabel(m_revisionViewPageNumber, pageIndex)
                                         : QString::number(pageIndex + 1);
    // A browsed page may begin inside a block: its place counts from the
    // start of the whole block.
    const int start = lo + (m_revisionBrowsingPage ? m_browsedPageStarts.value(anchor, 0) : 0);
    Q_EMIT tagSelectionCompleted(text, sceneId, heading, label, block.blockId(), start, hi - lo);
}

// ---- placement of pending clipboard blocks --------------------------------

void ScreenplayEditor::refusePendingPlacement()
{
    // The pending cut is put back before the layout is rebuilt, so that the restored blocks are
    // laid out too.
    putBackPendingCut();
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT altInsertCancelled();
}

void ScreenplayEditor::showPlacementMenu(int blockIndex)
{
    QMenu menu;
    QAction *above = menu.addAction(QStringLiteral("Place Above This Block"));
    QAction *below = menu.addAction(QStringLiteral("Place Below This Block"));
    menu.addSeparator();
    QAction *cancel = menu.addAction(QStringLiteral("Cancel"));
    // Closing the menu without a choice returns null and matches no branch: the blocks stay
    // pending and the next press offers the menu again. Only Cancel gives the placement up.
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == above || chosen == below) {
        performPendingInsertion(blockIndex, chosen == above);
    } else if (chosen == cancel) {
        putBackPendingCut();
        rebuildEntireLayout();
        updateShortcutContext();
        Q_EMIT editorChanged();
        Q_EMIT altInsertCancelled();
    }
}

// ---- dual-dialogue menu ---------------------------------------------------

void ScreenplayEditor::unpackDualDialogue(int blockIndex)
{
    // The id is the key to the stored columns. A block without an entry, or a script that cannot
    // be modified, is left alone and no undo snapshot is taken.
    const int id = m_screenplayBlocks.at(blockIndex).blockId();
    if (!m_dualDialogues.contains(id) || !canModifyScreenplay())
        return;
    pushUndoState();
    // take() removes the stored entry and hands back its columns, which the loops below still need
    // after the block itself is gone.
    const DualDialogueData columns = m_dualDialogues.take(id);
    m_screenplayBlocks.removeAt(blockIndex);
    // The left column goes in first, then the right, in one continuous run. At index 4, with two
    // blocks on the left and three on the right, they become blocks 4 to 5 and 6 to 8.
    int at = blockIndex;
    for (const ScreenplayBlock &block : columns.left)
        m_screenplayBlocks.insert(at++, block);
    for (const ScreenplayBlock &block : columns.right)
        m_screenplayBlocks.insert(at++, block);
    // The script must keep at least one block for the caret to stand in, so two empty columns in
    // an otherwise empty script leave a blank scene heading.
    if (m_screenplayBlocks.isEmpty())
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
    m_cursorBlock = std::min(blockIndex, int(m_screenplayBlocks.size()) - 1);
    m_cursorPos = 0;
    m_selectedBlockIds.clear();
    dropTextSelection();
    rebuildEntireLayout();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

void ScreenplayEditor::deleteDualDialogue(int blockIndex)
{
    if (!canModifyScreenplay())
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Delete Dual Dialogue"),
                    QStringLiteral("Delete this Dual Dialogue?\n\nThis action cannot be undone."),
                    QMessageBox::Yes | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::NoButton);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The message box runs its own event loop, so the block list may have become shorter since the
    // press.
    if (blockIndex >= m_screenplayBlocks.size())
        return;
    pushUndoState();
    // The stored columns are removed while the block can still be read for its id; after the
    // removal below, this index belongs to the next block.
    m_dualDialogues.remove(m_screenplayBlocks.at(blockIndex).blockId());
    m_screenplayBlocks.removeAt(blockIndex);
    m_selectedBlockIds.clear();
    dropTextSelection();
    if (m_screenplayBlocks.isEmpty()) {
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
        m_cursorBlock = 0;
    } else {
        // The caret goes to the block that moved up into the gap, or to the new last block when
        // the deleted one was at the end.
        m_cursorBlock = std::min(blockIndex, int(m_screenplayBlocks.size()) - 1);
    }
    m_cursorPos = 0;
    rebuildEntireLayout();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

void ScreenplayEditor::showDualDialogueMenu(int blockIndex)
{
    const bool editable = canModifyScreenplay();
    QMenu menu;
    QAction *unpack = menu.addAction(QStringLiteral("Undo|Edit Dual Dialogue"));
    menu.addSeparator();
    QAction *createAlt = menu.addAction(QStringLiteral("Create ALT"));
    QAction *cut = menu.addAction(QStringLiteral("Cut"));
    QAction *copy = menu.addAction(QStringLiteral("Copy"));
    menu.addSeparator();
    QAction *remove = menu.addAction(QStringLiteral("Delete Dual Dialogue"));
    QAction *cancel = menu.addAction(QStringLiteral("Cancel"));
    // Copy and Cancel change nothing in the script, so they stay enabled when it is read-only.
    for (QAction *action : {unpack, createAlt, cut, remove})
        action->setEnabled(editable);
    // Must follow the loop, which has just enabled this action by the general rule; creating an
    // ALT is also ruled out in revision mode.
    createAlt->setEnabled(editable && !m_revisionMode);
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == unpack) {
        unpackDualDialogue(blockIndex);
    } else if (chosen == createAlt) {
        promptCreateAlt();
        rebuildLayoutFromBlock(m_cursorBlock);
    } else if (chosen == cut) {
        guardedCut();
    } else if (chosen == copy) {
        performCopy();
    } else if (chosen == remove) {
        deleteDualDialogue(blockIndex);
    } else if (chosen == cancel) {
        // Cancel drops the selection the press made. Closing the menu by clicking elsewhere keeps
        // it.
        m_selectedBlockIds.clear();
        Q_EMIT editorChanged();
    }
}

// ---- right clicks ---------------------------------------------------------

void ScreenplayEditor::handleRightPress(const MouseHit &hit)
{
    // A click inside the block selection opens that selection's menu. A click outside drops it,
    // then opens the text menu if text is still selected, or else just places the caret.
    if (!m_selectedBlockIds.isEmpty()) {
        if (m_selectedBlockIds.contains(m_screenplayBlocks.at(hit.blockIndex).blockId())) {
            showSemanticSelectionMenu();
            return;
        }
        m_selectedBlockIds.clear();
        updateShortcutContext();
        Q_EMIT editorChanged();
        if (textSelectionCounts())
            showTextSelectionMenu();
        else
            placeCaretFromPress(hit);
        return;
    }
    if (textSelectionCounts()) {
        showTextSelectionMenu();
        return;
    }
    showNoSelectionMenus(hit);
}

void ScreenplayEditor::showTextSelectionMenu()
{
    // Cut and Delete need a script that can be modified; both copy entries work on a read-only
    // one.
    const bool editable = canModifyScreenplay();
    QMenu menu;
    QAction *cut = menu.addAction(QStringLiteral("Cut"));
    QAction *copy = menu.addAction(QStringLiteral("Copy"));
    QAction *plain = menu.addAction(QStringLiteral("Copy as Plain Text"));
    menu.addSeparator();
    QAction *remove = menu.addAction(QStringLiteral("Delete"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    cut->setEnabled(editable);
    remove->setEnabled(editable);
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == cut)
        performTextCut();
    else if (chosen == copy || chosen == plain)
        performTextCopy();
    else if (chosen == remove && canModifyScreenplay())
        deleteSelectedText();
}

// Tries the menus from the most specific to the most general: dashes, spelling, the character
// request for a cue, then Paste. The first that applies ends the search, even if the user
// dismisses it.
void ScreenplayEditor::showNoSelectionMenus(const MouseHit &hit)
{
    const ScreenplayBlockType type = m_screenplayBlocks.at(hit.blockIndex).type();
    if (type == SceneHeading || type == Action || type == Dialogue || type == Parenthetical) {
        const int p = hit.rawPosition;
        m_cursorPos = hit.position;
        // Start and end are equal, so this leaves an empty selection at the click.
        setTextSelection(m_cursorBlock, m_cursorPos, m_cursorBlock, m_cursorPos);
        if (type != Parenthetical && offerDashMenu(hit.blockIndex, p))
            return;
        showCaretAfterPress();
        if (offerSpellingMenu(hit.blockIndex, p))
            return;
    }
    // Also reached by the text types above when neither the dash nor the spelling menu applied.
    m_cursorPos = hit.position;
    setTextSelection(m_cursorBlock, m_cursorPos, m_cursorBlock, m_cursorPos);
    showCaretAfterPress();
    if (type == Character) {
        Q_EMIT characterManagementRequested(m_screenplayBlocks.at(hit.blockIndex).text());
        return;
    }
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return;
    QMenu menu;
    QAction *paste = menu.addAction(QStringLiteral("Paste"));
    paste->setEnabled(canModifyScreenplay());
    if (menu.exec(QCursor::pos()) == paste)
        performTextPaste();
}

// Returns true when a menu was shown, whatever was chosen, which tells the caller to offer nothing
// more for this click.
bool ScreenplayEditor::offerDashMenu(int blockIndex, int position)
{
    const QString text = m_screenplayBlocks.at(blockIndex).text();
    // Prefers the dash after the position, then the one before it, so a click on either side
    // works. In "a-b", positions 1 and 2 both find the dash at index 1, while position 0 gives -1
    // and no menu.
    int k = (position >= 0 && position < text.size() && isDash(text.at(position))) ? position
                                                                                    : position - 1;
    if (k < 0 || k >= text.size() || !isDash(text.at(k)))
        return false;
    const QChar current = text.at(k);
    struct Choice
    {
        QChar dash;
        const char *label;
    };
    const Choice choices[] = {{QLatin1Char('-'), "Make Hyphen (-)"},
                              {QChar(0x2013), "Make En Dash (\u2013)"},
                              {QChar(0x2014), "Make Em Dash (\u2014)"}};
    QMenu menu;
    QHash<QAction *, QChar> writes;
    for (const Choice &choice : choices) {
        if (choice.dash == current)
            continue;
        QAction *action = menu.addAction(QString::fromUtf8(choice.label));
        action->setEnabled(canModifyScreenplay());
        writes.insert(action, choice.dash);
    }
    QAction *chosen = menu.exec(QCursor::pos());
    // The script may have become read-only while the menu was open, so the right to modify it is
    // asked again.
    if (chosen && writes.contains(chosen) && canModifyScreenplay()) {
        pushUndoState();
        ScreenplayBlock &block = m_screenplayBlocks[blockIndex];
        QString changed = block.text();
        // One character replaces one, so the text keeps its length and no format range has to
        // shift.
        changed[k] = writes.value(chosen);
        block.setText(changed);
        m_cursorPos = k + 1;
        rebuildEntireLayout();
        updatePreferredCursorX();
        updateShortcutContext();
        Q_EMIT editorChanged();
    }
    return true;
}

bool ScreenplayEditor::offerSpellingMenu(int blockIndex, int position)
{
    const QString text = m_screenplayBlocks.at(blockIndex).text();
    QRegularExpressionMatchIterator it = spellingWordPattern().globalMatch(text);
    QRegularExpressionMatch found;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Matches come from left to right, so once a word starts past the position, no later one
        // can contain it.
        if (match.capturedStart() > position)
            break;
        // The end is inclusive, so a click just after the last letter still counts. In "the cat",
        // position 3 finds "the" and position 4 finds "cat".
        if (match.capturedEnd() >= position) {
            found = match;
            break;
        }
    }
    if (!found.hasMatch())
        return false;
    const QString word = found.captured(0);
    const QString upper = word.toUpper();
    // INT and EXT are scene heading abbreviations, passed over in any letter case before the spell
    // checker is asked.
    if (upper == QLatin1String("INT") || upper == QLatin1String("EXT")
        || m_spellChecker.isWordCorrect(word))
        return false;
    const int start = int(found.capturedStart());
    const int length = int(found.capturedLength());

    QMenu menu;
    const QStringList suggestions = m_spellChecker.getSuggestions(word).mid(0, 5);
    QList<QAction *> suggestionActions;
    for (const QString &suggestion : suggestions) {
        QAction *action = menu.addAction(MnemonicText::asTyped(suggestion));
        action->setEnabled(canModifyScreenplay());
        suggestionActions.append(action);
    }
    if (!suggestions.isEmpty())
        menu.addSeparator();
    QAction *add = menu.addAction(QStringLiteral("Add to Dictionary"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    QAction *chosen = menu.exec(QCursor::pos());
    // Adding a word changes the user dictionary and not the script, so it needs neither an undo
    // snapshot nor permission to modify.
    if (chosen == add) {
        m_spellChecker.addWordToUserDictionary(word);
        Q_EMIT editorChanged();
    } else if (const int i = int(suggestionActions.indexOf(chosen)); i >= 0
               && canModifyScreenplay()) {
        pushUndoState();
        ScreenplayBlock &block = m_screenplayBlocks[blockIndex];
        // Read from the list by index rather than from the menu label, which went through asTyped
        // for display.
        const QString &suggestion = suggestions.at(i);
        block.setText(QString(block.text()).replace(start, length, suggestion));
        // Text and format ranges have to change by the same amount, or formatting after the word
        // would sit on the wrong characters. Replacing three letters at 4 with five moves what
        // follows by two and leaves the caret at 9.
        FormatRuns::replaceText(block.formatRanges(), start, length, int(suggestion.size()));
        m_cursorPos = start + int(suggestion.size());
        rebuildLayoutFromBlock(m_cursorBlock);
        updatePreferredCursorX();
        Q_EMIT editorChanged();
    }
    return true;
}
