// The block-selection menu, Create ALT, Make Dual Dialogue, and the
// production scene offer for a selected heading of a locked script.
#include "model/screenplayeditor.h"

#include "editing/scenenumberanswer.h"
#include "production/productiondata.h"

#include <QCursor>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#if __has_include("model/screenplaydocument.h")
#include "model/screenplaydocument.h"
// Without the document header this macro stays undefined, and the two queries below then answer
// "not locked" and "no production data".
#define QUILLANE_HAS_DOCUMENT 1
#endif

namespace {

// Plain text is forced because callers put ALT names and scene numbers typed by the user into the
// message, and the message box would otherwise render text that looks like markup.
void showInformation(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

// A missing document counts as unlocked, so callers need no null check of their own before asking.
bool ScreenplayEditor::documentScriptLocked() const
{
#ifdef QUILLANE_HAS_DOCUMENT
    return m_document && m_document->isScriptLocked();
#else
    return false;
#endif
}

// The result may be null, so each caller tests it before use.
ProductionData *ScreenplayEditor::documentProductionData() const
{
#ifdef QUILLANE_HAS_DOCUMENT
    return m_document ? m_document->productionData() : nullptr;
#else
    return nullptr;
#endif
}

// An empty result means either that the block has no number or that there is no production data.
// The scene searches below treat both as unnumbered.
QString ScreenplayEditor::sceneNumberTextForBlock(int blockId) const
{
    const ProductionData *production = documentProductionData();
    return production ? production->sceneNumberTextForBlockId(blockId) : QString();
}

// Builds the menu, runs it modally at the mouse pointer and passes the chosen action to its
// command. An empty selection shows no menu.
void ScreenplayEditor::showSemanticSelectionMenu()
{
    if (m_selectedBlockIds.isEmpty())
        return;
    // This is read once, to enable the actions. The commands that edit ask again when they run,
    // because the menu runs its own event loop and the answer may have changed by then.
    const bool editable = canModifyScreenplay();
    QMenu menu;
    QAction *cut = menu.addAction(QStringLiteral("Cut"));
    QAction *copy = menu.addAction(QStringLiteral("Copy"));
    QAction *plain = menu.addAction(QStringLiteral("Copy as Plain Text"));
    menu.addSeparator();
    QAction *createAlt = menu.addAction(QStringLiteral("Create ALT"));
    menu.addSeparator();
    // Stays null when the selection cannot become dual dialogue. The comparison with the chosen
    // action further down then cannot match, because a null choice has already returned.
    QAction *dual = nullptr;
    if (semanticSelectionCanBecomeDualDialogue()) {
        dual = menu.addAction(QStringLiteral("Make Dual Dialogue"));
        dual->setEnabled(editable);
        menu.addSeparator();
    }
    QAction *remove = menu.addAction(QStringLiteral("Delete"));
    QAction *cancel = menu.addAction(QStringLiteral("Cancel"));
    // Copy and Copy as Plain Text are left out of this loop, so they stay available when the
    // script cannot be changed.
    for (QAction *action : {cut, createAlt, remove})
        action->setEnabled(editable);
    // ALTs hang beside the main script, not beside a page revision.
    createAlt->setEnabled(editable && !m_revisionMode);

    // The local menu owns the actions, so their pointers are valid for the comparisons below. A
    // dismissed menu gives null and leaves the selection alone, while the Cancel entry clears it.
    QAction *chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == cut) {
        guardedCut();
    } else if (chosen == copy) {
        performCopy();
    } else if (chosen == plain) {
        performCopyAsPlainText();
    } else if (chosen == createAlt) {
        promptCreateAlt();
    } else if (chosen == dual) {
        makeDualDialogue();
    } else if (chosen == remove) {
        if (!canModifyScreenplay())
            return;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Delete"),
                        QStringLiteral("Delete selected blocks?"),
                        QMessageBox::Yes | QMessageBox::Cancel);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::NoButton);
        if (box.exec() == QMessageBox::Yes)
            deleteSelectedBlocks(true);
    } else if (chosen == cancel) {
        m_selectedBlockIds.clear();
        Q_EMIT editorChanged();
    }
}

// Refuses to cut blocks that belong to an active ALT and tells the user which ALT is in the way.
// Otherwise it hands over to performCut.
void ScreenplayEditor::guardedCut()
{
    if (!canModifyScreenplay())
        return;
    // Filled in by the ALT rail when it finds an active ALT, and used only for the message.
    QString name;
    if (m_altRail && m_altRail->selectionContainsActiveAlt(m_selectedBlockIds, &name)) {
        showInformation(QStringLiteral("Active ALT"),
                        QStringLiteral("Please delete ALT \"%1\" to perform this action.\n\n"
                                       "Your screenplay is safe on the page.\n"
                                       "You may recreate the ALT after your cut operation.")
                            .arg(name));
        return;
    }
    performCut();
}

// Checks everything that can refuse the request before asking for a name, so the user never types
// one in vain. It does not build the ALT itself but emits a request with the anchor, the name and
// the block ids.
void ScreenplayEditor::promptCreateAlt()
{
    if (!canModifyScreenplay() || m_revisionMode)
        return;
    QString name;
    if (m_altRail && m_altRail->selectionContainsActiveAlt(m_selectedBlockIds, &name)) {
        showInformation(
            QStringLiteral("Active ALT"),
            QStringLiteral("This selection already belongs to ALT \"%1\".\n\n"
                           "A screenplay block may belong to only one active ALT.\n\n"
                           "Delete the existing ALT first, or copy the selection before "
                           "creating a new ALT.")
                .arg(name));
        return;
    }
    // A negative anchor means there is no block to hang the ALT on.
    const int anchor = anchorBlockIdForSelection();
    if (m_selectedBlockIds.isEmpty() || anchor < 0)
        return;
    bool accepted = false;
    // The answer is trimmed first, so a name made only of spaces counts as empty and creates
    // nothing.
    const QString answer = QInputDialog::getText(nullptr, QStringLiteral("Create ALT"),
                                                 QStringLiteral("ALT Name:"), QLineEdit::Normal,
                                                 QString(), &accepted)
                               .trimmed();
    if (!accepted || answer.isEmpty())
        return;
    // The request goes out while the selection still stands, since its block ids are gathered
    // here. Clearing the selection has to come afterwards.
    Q_EMIT createAltRequested(anchor, answer, liveAltBlockIdsForSelection());
    m_selectedBlockIds.clear();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

// Replaces the selected blocks with one DualDialogue block, whose two columns are kept in
// m_dualDialogues under that block's id.
void ScreenplayEditor::makeDualDialogue()
{
    if (!canModifyScreenplay())
        return;
    // Cues are collected in the order of m_selectedBlockIds. The first becomes the left column and
    // the second the right.
    QList<int> cues;
    for (int id : std::as_const(m_selectedBlockIds)) {
        for (const ScreenplayBlock &block : std::as_const(m_screenplayBlocks)) {
            if (block.blockId() == id) {
                if (block.type() == Character)
                    cues.append(id);
                break;
            }
        }
    }
    if (cues.size() != 2)
        return;
    // Both units are read before any block is removed, because they are looked up by the cue ids
    // in the script.
    DualDialogueData columns;
    columns.left = dualDialogueUnitForBlockId(cues.at(0));
    columns.right = dualDialogueUnitForBlockId(cues.at(1));
    // The snapshot comes before the new id, the columns and the removals, so undo returns to the
    // script without them.
    pushUndoState();
    const ScreenplayBlock dual(m_nextBlockId++, DualDialogue);
    // The key must be the new block's id, since undo snapshots find a block's columns by that id.
    m_dualDialogues.insert(dual.blockId(), columns);
    int firstCue = -1;
    for (int i = 0; i < m_screenplayBlocks.size() && firstCue < 0; ++i) {
        if (m_screenplayBlocks.at(i).blockId() == cues.at(0))
            firstCue = i;
    }
    // The blocks before the first cue that go with the selection shift it.
    const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
    // With the first cue at index 3 and blocks 2 to 6 selected, one removed block lies before the
    // cue, so the dual block goes in at 3 - 1 = 2.
    int removedBefore = 0;
    // Going backwards keeps the lower indices valid while blocks are removed, so i can still be
    // compared with the original firstCue.
    for (int i = int(m_screenplayBlocks.size()) - 1; i >= 0; --i) {
        if (!selected.contains(m_screenplayBlocks.at(i).blockId()))
            continue;
        if (firstCue >= 0 && i < firstCue)
            ++removedBefore;
        m_screenplayBlocks.removeAt(i);
    }
    int at = firstCue < 0 ? int(m_screenplayBlocks.size()) : firstCue - removedBefore;
    at = std::clamp(at, 0, int(m_screenplayBlocks.size()));
    m_screenplayBlocks.insert(at, dual);
    m_selectedBlockIds.clear();
    dropTextSelection();
    if (at == m_screenplayBlocks.size() - 1)
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, Action));
    // The caret goes to the block after the dual one. When the dual block is last, the Action
    // block appended above makes sure that index exists.
    m_cursorBlock = at + 1;
    m_cursorPos = 0;
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

// ---- production scene numbers ---------------------------------------------

void ScreenplayEditor::offerMarkSemanticSelectionAsScene()
{
    // Only a single selected block of a locked script gets an offer.
    if (!m_document || !documentScriptLocked() || m_selectedBlockIds.size() != 1)
        return;
    const int id = m_selectedBlockIds.first();
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() != id)
            continue;
        if (m_screenplayBlocks.at(i).type() != SceneHeading)
            return;
        // An existing number leads to the renumber dialog, and a heading without one to the mark
        // dialog.
        const QString current = sceneNumberTextForBlock(id);
        if (!current.isEmpty())
            offerRenumberScene(id, current);
        else
            offerMarkScene(i, id);
        return;
    }
}

// Asks twice, first to confirm the discouraged step and then for the number, with the current one
// filled in.
void ScreenplayEditor::offerRenumberScene(int blockId, const QString &current)
{
    ProductionData *production = documentProductionData();
    if (!production)
        return;
    const QString title = QStringLiteral("Renumber Scene");
    QMessageBox box;
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("This scene already has a committed production number."));
    box.setInformativeText(QStringLiteral("Renumbering scenes after production numbering has been "
                                          "committed is highly discouraged, but may occasionally "
                                          "be necessary."));
    QPushButton *renumber = box.addButton(title, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(renumber);
    box.exec();
    // Comparing the clicked button also covers closing the box by other means than Cancel.
    if (box.clickedButton() != renumber)
        return;
    bool accepted = false;
    const QString answer = QInputDialog::getText(nullptr, title, QStringLiteral("Scene number:"),
                                                 QLineEdit::Normal, current, &accepted);
    if (!accepted)
        return;
    const SceneNumberAnswer::Result result = SceneNumberAnswer::forRenumber(answer);
    // A refused answer may come without a message, in which case the command ends silently.
    if (!result.accepted) {
        if (!result.message.isEmpty())
            showInformation(title, result.message);
        return;
    }
    // The same number again is no change, so it neither reaches the production data nor marks the
    // script as unsaved.
    if (result.text == current)
        return;
    if (!production->renumberProductionScene(blockId, result.number, result.suffix)) {
        showInformation(title, QStringLiteral("Scene %1 is already assigned or cannot be used.")
                                   .arg(result.text));
        return;
    }
    // No undo snapshot is taken on this path, so the flag that pushUndoState would set is set
    // here.
    m_unsavedChanges = true;
    Q_EMIT repaintRequested();
}

// Returns the block id of the nearest numbered heading before blockIndex, or 0 if there is none.
int ScreenplayEditor::previousNumberedSceneId(int blockIndex) const
{
    auto search = [this](const QList<ScreenplayBlock> &blocks, int from, int &found) {
        for (int i = from; i >= 0; --i) {
            const ScreenplayBlock &block = blocks.at(i);
            if (block.type() == SceneHeading
                && !sceneNumberTextForBlock(block.blockId()).isEmpty()) {
                // A numbered heading whose id is not positive ends the search with 0 instead of
                // letting it go further back.
                found = block.blockId() > 0 ? block.blockId() : 0;
                return true;
            }
        }
        return false;
    };
    int found = 0;
    if (search(m_screenplayBlocks, blockIndex - 1, found))
        return found;
    if (!m_revisionMode)
        return 0;
    // A page revision holds only its own blocks, so the search goes on through earlier pages,
    // nearest first: from page 4 it looks at 3, 2 and 1.
    for (int page = m_revisionViewPageNumber - 1; page >= 1; --page) {
        const QList<ScreenplayBlock> blocks = latestProductionPageBlocks(page);
        if (search(blocks, int(blocks.size()) - 1, found))
            return found;
    }
    return 0;
}

// Proposes a number that fits between the numbered headings on either side. Without a numbered
// scene before it, or without a suggestion, nothing is asked.
void ScreenplayEditor::offerMarkScene(int blockIndex, int blockId)
{
    ProductionData *production = documentProductionData();
    if (!production)
        return;
    const int previous = previousNumberedSceneId(blockIndex);
    if (previous <= 0)
        return;
    // 0 stands for no numbered heading after this one. The loop stops at the first it finds, and
    // it looks only in the live block list.
    int next = 0;
    for (int i = blockIndex + 1; i < m_screenplayBlocks.size() && next == 0; ++i) {
        const ScreenplayBlock &block = m_screenplayBlocks.at(i);
        if (block.type() == SceneHeading && !sceneNumberTextForBlock(block.blockId()).isEmpty())
            next = block.blockId();
    }
    const QString suggestion = production->suggestedProductionSceneNumber(previous, next);
    if (suggestion.isEmpty())
        return;
    const QString title = QStringLiteral("Mark as Scene");
    bool accepted = false;
    const QString answer = QInputDialog::getText(nullptr, title, QStringLiteral("Scene number:"),
                                                 QLineEdit::Normal, suggestion, &accepted);
    if (!accepted)
        return;
    const SceneNumberAnswer::Result result = SceneNumberAnswer::forMark(answer);
    if (!result.accepted) {
        if (!result.message.isEmpty())
            showInformation(title, result.message);
        return;
    }
    pushUndoState();
    if (!production->addProductionSceneWithSuffix(blockId, result.number, result.suffix)) {
        showInformation(title, QStringLiteral("Scene %1 is already assigned or cannot be used.")
                                   .arg(result.text));
        return;
    }
    Q_EMIT repaintRequested();
}
