// Key dispatch of ScreenplayEditor: the fixed order in which a key press is
// offered to the Alt-code buffer, the lock, the block selection, the Ctrl
// shortcuts, the completions, the element rules, deletion, motion and
// typing.
#include "model/screenplayeditor.h"

#include "editing/blockrules.h"
#include "editing/formatruns.h"
#include "model/screenplaydocument.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Passes each key press down a chain in which the first stage to claim it ends the work, so moving
// a stage changes what a key does. keyRelease() turns digits collected under Alt into a dash and
// sends it back through keyPress(), where it meets the same lock and element rules as a typed
// letter. cycleCompletion() stores its choice in the m_completion fields, and smartPaste() picks
// between plain text and recognised blocks.
const QChar kEmDash(0x2014);
const QChar kEnDash(0x2013);

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R;
}

// On many layouts Shift with the minus key arrives as an underscore, so the en dash chord needs
// both codes.
bool isDashKey(int key)
{
    return key == Qt::Key_Minus || key == Qt::Key_Underscore;
}

// Drops flags such as the keypad modifier, so exact comparisons also hold for the keypad's Enter
// and minus.
Qt::KeyboardModifiers relevantModifiers(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

void ScreenplayEditor::keyPress(QKeyEvent *event)
{
    if (!event || m_screenplayBlocks.isEmpty())
        return;
    // The stages below index the block list with m_cursorBlock directly, so a stale caret is
    // brought into range first.
    m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = relevantModifiers(event);

    // Digits under Alt are only collected; keyRelease() evaluates them when Alt is let go.
    if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        m_altCodeBuffer.append(QChar(QLatin1Char('0' + (key - Qt::Key_0))));
        return;
    }
    // A modifier pressed on its own is the start of a chord, not a command.
    if (isModifierKey(key))
        return;

    // Stays empty unless Ctrl and the dash key are held, alone for an em dash or with Shift for an
    // en dash. The lock check needs the result already; the typing stage uses it at the very end.
    QString dash;
    if (isDashKey(key) && modifiers == Qt::ControlModifier)
        dash = QString(kEmDash);
    else if (isDashKey(key) && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        dash = QString(kEnDash);

    // On a locked script an editing key asks for a revision instead of changing text. This stands
    // before the shortcuts, because several of them edit.
    if (!canModifyScreenplay() && isEditingKey(event, dash)) {
        requestRevisionForCaret();
        return;
    }
    if (!m_selectedBlockIds.isEmpty()) {
        showSemanticSelectionMenu();
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z
        && runControlShortcut(event))
        return;

    const ScreenplayBlockType type = m_screenplayBlocks.at(m_cursorBlock).type();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Plain Enter in an empty block of these types offers the popup, so their own Enter rules
    // don't see it. Empty dialogue and parentheticals are not listed and go on to their handlers.
    if (enter && modifiers == Qt::NoModifier && m_screenplayBlocks.at(m_cursorBlock).text().isEmpty()
        && (type == Action || type == Transition || type == Character || type == SceneHeading)) {
        Q_EMIT emptyBlockPopupRequested();
        return;
    }
    // Comes before the motion stage, which would otherwise take Shift+Up and Shift+Down for
    // itself.
    if (cycleCompletion(event))
        return;
    // A locked script is read, not written: the keys left over (Tab among
    // them, which would accept a completion) only move the caret.
    if (!canModifyScreenplay()) {
        handleMotionKey(event);
        return;
    }
    // Columns of a dual dialogue are edited through their own menus.
    if (type == DualDialogue && dash.isEmpty()
        && (typesText(event) || enter || key == Qt::Key_Tab))
        return;
    // The chain stops at the first true. That matters because a handler may move the caret into a
    // block of another type, whose handler would then act on the same key.
    if (handleSceneHeadingKeyRules(event) || handleTransitionKeyRules(event)
        || handleCharacterKeyRules(event) || handleDialogueKeyRules(event)
        || handleParentheticalKeyRules(event) || handleActionKeyRules(event))
        return;
    if (handleDeletionKey(event) || handleMotionKey(event))
        return;
    // The dash goes first, since the event of a Ctrl chord does not carry the dash as its text.
    if (!dash.isEmpty())
        typeText(dash);
    else if (typesText(event))
        typeText(event->text());
}

void ScreenplayEditor::keyRelease(QKeyEvent *event)
{
    if (!event || event->key() != Qt::Key_Alt || m_altCodeBuffer.isEmpty())
        return;
    const QString code = m_altCodeBuffer;
    // Emptied before the code is looked at, so an unknown code is dropped and does not run into
    // the next one.
    m_altCodeBuffer.clear();
    QString dash;
    // The code must match with its leading zero: 0, 1, 5, 1 under Alt gives an em dash, while 151
    // gives nothing.
    if (code == QLatin1String("0150"))
        dash = QString(kEnDash);
    else if (code == QLatin1String("0151"))
        dash = QString(kEmDash);
    if (dash.isEmpty())
        return;
    // Built without modifiers or a known key, so keyPress() sees plain text and not another Alt or
    // Ctrl chord.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, dash, false, 1);
    keyPress(&typed);
}

// Tells which keys the lock stops. Ctrl chords are judged by the letter list and the dash alone,
// so Ctrl+C, Ctrl+O and Ctrl+S still work on a locked script, while undo and redo count as edits.
// A new shortcut that changes text has to be added to this list.
bool ScreenplayEditor::isEditingKey(const QKeyEvent *event, const QString &dash) const
{
    const int key = event->key();
    if (event->modifiers() & Qt::ControlModifier) {
        static const QList<int> editingLetters = {Qt::Key_A, Qt::Key_B, Qt::Key_D, Qt::Key_H,
                                                  Qt::Key_I, Qt::Key_P, Qt::Key_T, Qt::Key_U,
                                                  Qt::Key_V, Qt::Key_X, Qt::Key_Y, Qt::Key_Z};
        return editingLetters.contains(key) || !dash.isEmpty();
    }
    return key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Delete || typesText(event);
}

// Layout pages count from 0, the reported page number from 1. Outside revision mode a caret on
// page index 4 sends 5 and 0. In revision mode the index 4 goes out as the source page, and the
// number comes from the active revision. If the block or revision isn't found, the starting values
// 1 and 0 stand.
void ScreenplayEditor::requestRevisionForCaret()
{
    int pageNumber = 1;
    int sourcePageIndex = 0;
    const QList<LayoutItem> &items = layoutItems();
    const auto item = std::find_if(items.cbegin(), items.cend(), [this](const LayoutItem &i) {
        return i.blockIndex == m_cursorBlock;
    });
    if (!m_revisionMode || !m_document) {
        if (item != items.cend())
            pageNumber = item->page + 1;
    } else {
        if (item != items.cend())
            sourcePageIndex = item->page;
        for (const auto &revision : m_document->revisions()) {
            if (revision.id == m_activeRevisionId) {
                pageNumber = revision.pageNumber;
                break;
            }
        }
    }
    Q_EMIT revisionRequested(pageNumber, sourcePageIndex);
}

bool ScreenplayEditor::runControlShortcut(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_A:
        insertActionBlock();
        return true;
    case Qt::Key_B:
        toggleBoldSelection();
        return true;
    case Qt::Key_C:
        // A text selection goes before selected blocks. With neither, the shortcut is still used
        // up and does nothing.
        if (hasTextSelection())
            performTextCopy();
        else if (!m_selectedBlockIds.isEmpty())
            performCopy();
        return true;
    case Qt::Key_D:
        insertCharacterBlock();
        return true;
    case Qt::Key_H:
        insertSceneHeadingBlock();
        return true;
    case Qt::Key_I:
        toggleItalicSelection();
        return true;
    case Qt::Key_O:
        openProject();
        return true;
    case Qt::Key_P:
        insertParentheticalBlock();
        return true;
    case Qt::Key_S:
        saveProject();
        return true;
    case Qt::Key_T:
        insertTransitionBlock();
        return true;
    case Qt::Key_U:
        toggleUnderlineSelection();
        return true;
    case Qt::Key_V:
        smartPaste();
        return true;
    case Qt::Key_X:
        if (hasTextSelection())
            performTextCut();
        else if (!m_selectedBlockIds.isEmpty())
            performCut();
        return true;
    case Qt::Key_Y:
        performRedo();
        return true;
    case Qt::Key_Z:
        performUndo();
        return true;
    // Letters without a command return false, and keyPress() carries on with its later stages.
    default:
        return false;
    }
}

void ScreenplayEditor::smartPaste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QList<ScreenplayBlock> blocks = recognizePastedScreenplay(text);
    const bool allAction = std::all_of(blocks.cbegin(), blocks.cend(),
                                       [](const ScreenplayBlock &b) { return b.type() == Action; });
    // A single block, or text recognised as nothing but action, gains nothing from the question
    // and is pasted as text. An empty result counts as all action too.
    if (allAction || blocks.size() == 1) {
        performTextPaste();
        return;
    }
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Smart Paste"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("Screenplay elements were detected."));
    box.setInformativeText(QStringLiteral("How would you like to paste this text?"));
    QPushButton *asScreenplay = box.addButton(QStringLiteral("Paste as Screenplay"), QMessageBox::AcceptRole);
    QPushButton *asPlainText = box.addButton(QStringLiteral("Paste as Plain Text"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(asScreenplay);
    box.exec();
    // Cancelling or closing the box matches neither button, so the script is left unchanged.
    if (box.clickedButton() == asScreenplay)
        insertPastedScreenplay(blocks);
    else if (box.clickedButton() == asPlainText)
        performTextPaste();
}

// Shift+Up and Shift+Down step through the completions of a cue or a
// heading's location while more than one is offered.
bool ScreenplayEditor::cycleCompletion(QKeyEvent *event)
{
    if (relevantModifiers(event) != Qt::ShiftModifier
        || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down))
        return false;
    QString prefix;
    const int kind = completionAtCaret(&prefix);
    // A heading's time completion is not stepped through, so the keys keep their usual meaning
    // while one is shown.
    if (kind < 0 || !sceneTimeGhostText().isEmpty())
        return false;
    const QStringList candidates = completionCandidates(kind, prefix);
    // No completion shown: the key selects as usual.
    if (candidates.isEmpty() || (candidates.size() == 1 && candidates.first().isEmpty()))
        return false;
    const int n = int(candidates.size());
    // With one completion there is nothing to step to, but the key is used up so that it does not
    // start a selection.
    if (n == 1)
        return true;
    const int current = completionIndexFor(kind, prefix);
    // The index is stored along with the block, prefix and kind it was chosen for, since it means
    // nothing for another list of candidates.
    m_completionBlock = m_cursorBlock;
    m_completionPrefix = prefix;
    m_completionKind = kind;
    // Wraps at both ends; n is added for Up so the value stays non-negative. With three
    // candidates, Down from 2 gives 0 and Up from 0 gives 2.
    m_completionIndex = event->key() == Qt::Key_Down ? (current + 1) % n : (n + current - 1) % n;
    Q_EMIT repaintRequested();
    return true;
}
