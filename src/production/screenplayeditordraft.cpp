// Unlocking: the open production project becomes a new, unlocked writing
// draft made from the script as it was locked or as it now reads.
#include "model/screenplayeditor.h"

#include "model/listequality.h"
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

// Appends the piece of a dual-dialogue column on the next page: a speech
// the break cut runs on in one block.
void joinColumn(QList<ScreenplayBlock> &whole, const QList<ScreenplayBlock> &piece)
{
    for (const ScreenplayBlock &block : piece) {
        if (!whole.isEmpty() && whole.last().blockId() == block.blockId() && whole.last().type() == block.type())
            joinPiece(whole.last(), block);
        else
            whole.append(block);
    }
}

} // namespace

// The columns of each dual dialogue of `blocks`, in order. The latest
// revisions hold a pair taller than a page once per page it reaches, each
// time with its columns as far as they stand on that page; any other list
// holds its pairs whole.
QList<DualDialogueData> ScreenplayEditor::draftColumns(const QList<ScreenplayBlock> &blocks)
{
    QList<int> pairs;
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() == DualDialogue)
            pairs.append(block.blockId());
    }
    QList<int> pieceIds;
    QList<DualDialogueData> pieces;
    if (isScriptLocked()) {
        rebuildLatestRevisionPageUnits();
        for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits)) {
            for (const ScreenplayBlock &block : unit.blocks) {
                if (block.type() == DualDialogue) {
                    pieceIds.append(block.blockId());
                    pieces.append(unit.dualDialogues.value(block.blockId()));
                }
            }
        }
    }
    if (sameElements(pairs, pieceIds))
        return pieces;
    QList<DualDialogueData> whole;
    for (int id : std::as_const(pairs))
        whole.append(m_dualDialogues.value(id));
    return whole;
}

// The latest revisions hold a block that page breaks split once per page it
// reaches, all pieces under one id: pieces that follow each other are
// joined again (a pair's columns too), and a piece that turns up apart from
// the others of its block gets an id of its own, its columns as well, so
// every id stays unique in the draft.
QList<ScreenplayBlock> ScreenplayEditor::joinedDraftBlocks(const QList<ScreenplayBlock> &blocks,
                                                           int &nextBlockId)
{
    const QList<DualDialogueData> columns = draftColumns(blocks);
    QList<ScreenplayBlock> draft;
    QList<DualDialogueData> draftPairs; // beside `draft`, empty for other blocks
    int pairIndex = 0;
    for (const ScreenplayBlock &block : blocks) {
        const bool dual = block.type() == DualDialogue;
        const DualDialogueData piece = dual ? columns.value(pairIndex++) : DualDialogueData();
        if (!draft.isEmpty() && draft.last().blockId() == block.blockId()
            && draft.last().type() == block.type()) {
            if (dual) {
                joinColumn(draftPairs.last().left, piece.left);
                joinColumn(draftPairs.last().right, piece.right);
            } else {
                joinPiece(draft.last(), block);
            }
            continue;
        }
        draft.append(block);
        draftPairs.append(piece);
    }
    QSet<int> used;
    for (int i = 0; i < draft.size(); ++i) {
        ScreenplayBlock &block = draft[i];
        DualDialogueData &pair = draftPairs[i];
        if (used.contains(block.blockId())) {
            block.setBlockId(nextBlockId++);
            for (QList<ScreenplayBlock> *column : {&pair.left, &pair.right}) {
                for (ScreenplayBlock &speech : *column)
                    speech.setBlockId(nextBlockId++);
            }
        }
        used.insert(block.blockId());
        if (block.type() == DualDialogue)
            m_dualDialogues.insert(block.blockId(), pair);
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
    // Only the draft's pairs stay: those of the revisions go with them (the
    // undo history keeps its own).
    m_dualDialogues = ownDualDialogues(draft);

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
