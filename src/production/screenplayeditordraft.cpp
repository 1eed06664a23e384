// Unlocking: the open production project becomes a new, unlocked writing
// draft made from the script as it was locked or as it now reads.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// Appends `piece` to `whole`: the text runs on, its runs move with it, and a
// run cut by the page break becomes one run again.
void joinPiece(ScreenplayBlock &whole, const ScreenplayBlock &piece)
{
    const int offset = int(whole.text().size());
    whole.setText(whole.text() + piece.text());
    for (TextFormatRange run : piece.formatRanges()) {
        run.start += offset;
        QList<TextFormatRange> &runs = whole.formatRanges();
        if (!runs.isEmpty()) {
            TextFormatRange &last = runs.last();
            TextFormatRange shifted = run;
            shifted.start = last.start;
            shifted.length = last.length;
            if (last.start + last.length == run.start && shifted == last) {
                last.length += run.length;
                continue;
            }
        }
        runs.append(run);
    }
}

} // namespace

// The latest revisions hold a block that page breaks split once per page it
// reaches, all pieces under one id: pieces that follow each other are
// joined again, and a piece that turns up apart from the others of its
// block gets an id of its own, so every id stays unique in the draft.
QList<ScreenplayBlock> ScreenplayEditor::joinedDraftBlocks(const QList<ScreenplayBlock> &blocks,
                                                           int &nextBlockId)
{
    QList<ScreenplayBlock> draft;
    QSet<int> used;
    for (const ScreenplayBlock &block : blocks) {
        if (!draft.isEmpty() && draft.last().blockId() == block.blockId()
            && draft.last().type() == block.type()) {
            // A dual dialogue's pieces are the one block with its columns.
            if (block.type() != DualDialogue)
                joinPiece(draft.last(), block);
            continue;
        }
        ScreenplayBlock copy = block;
        if (used.contains(copy.blockId())) {
            copy.setBlockId(nextBlockId++);
            // The copy's columns are blocks of their own, under ids of their own.
            if (copy.type() == DualDialogue) {
                DualDialogueData columns = m_dualDialogues.value(block.blockId());
                for (QList<ScreenplayBlock> *column : {&columns.left, &columns.right}) {
                    for (ScreenplayBlock &piece : *column)
                        piece.setBlockId(nextBlockId++);
                }
                m_dualDialogues.insert(copy.blockId(), columns);
            }
        }
        used.insert(copy.blockId());
        draft.append(copy);
    }
    return draft;
}

bool ScreenplayEditor::createNewWritingDraft(const QList<ScreenplayBlock> &blocks, bool carryOverTags)
{
    if (!m_document || blocks.isEmpty())
        return false;
    // Ids never go back: the undo history and the dual-dialogue columns may
    // still hold ids above those of the draft's blocks.
    int nextBlockId = m_nextBlockId;
    for (const ScreenplayBlock &block : blocks)
        nextBlockId = std::max(nextBlockId, block.blockId() < INT_MAX ? block.blockId() + 1 : INT_MAX);
    const QList<ScreenplayBlock> draft = joinedDraftBlocks(blocks, nextBlockId);
    m_nextBlockId = std::max(1, nextBlockId);

    // Tags and scene notes follow their scene to the heading that stands for
    // it in the draft, while the headings still carry their numbers.
    ProductionData *production = m_document->productionData();
    QList<int> headings;
    for (const ScreenplayBlock &block : draft) {
        if (block.type() == SceneHeading)
            headings.append(block.blockId());
    }
    production->moveScenesTo(headings);
    m_document->setScriptLocked(false);
    m_document->clearRevisions();
    production->resetForNewWritingDraft(carryOverTags);
    m_pageNotes.clear();
    if (m_altRail)
        m_altRail->clearMarkers();
    clearRevisionState();
    m_currentFilePath.clear();
    m_unsavedChanges = true;
    // The draft is the main script now: it takes up the main script's undo
    // history; the revisions' histories go with the revisions.
    installLiveBlockList(draft, kMainScriptList, RevisionView(), {0, 0, 0});
    m_parkedUndoHistories.clear();
    // The catalogues are the draft's own, as they read when it is opened
    // again: its names, with the settings the production gave them.
    const QList<ScreenplayDocument::Character> characters = m_document->characters();
    const QList<ScreenplayDocument::SceneLocation> locations = m_document->sceneLocations();
    rebuildCataloguesFromBlocks();
    m_document->applyCharacterSettings(characters);
    m_document->applySceneLocationSettings(locations);
    m_document->sortCharacters();
    m_document->sortSceneLocations();
    Q_EMIT editorChanged();
    return true;
}
