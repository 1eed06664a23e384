#include "files/loadedprojectids.h"

#include "model/idrenumbering.h"
#include "production/productiondata.h"

#include <QSet>

#include <algorithm>

namespace {

using Blocks = QList<ScreenplayBlock>;
using Columns = QHash<int, DualDialogueData>;
using Markers = QList<AltRail::AltMarker>;
// The ids the DualDialogue blocks of some lists settled on, by the id they
// were read with, in settling order.
using DualIds = QHash<int, QList<int>>;

void noteBlocks(const Blocks &blocks, IdRenumbering &ids)
{
    for (const ScreenplayBlock &block : blocks)
        ids.note(block.blockId());
}

void noteColumns(const Columns &table, IdRenumbering &ids)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        ids.note(it.key());
        noteBlocks(it.value().left, ids);
        noteBlocks(it.value().right, ids);
    }
}

void settleBlocks(Blocks &blocks, IdRenumbering &ids, DualIds *duals = nullptr)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        ScreenplayBlock &block = blocks[i];
        const int read = block.blockId();
        block.setBlockId(ids.settle(read));
        if (duals && block.type() == DualDialogue)
            (*duals)[read].append(block.blockId());
    }
}

Blocks freshCopy(Blocks blocks, IdRenumbering &ids)
{
    for (qsizetype i = 0; i < blocks.size(); ++i)
        blocks[i].setBlockId(ids.fresh());
    return blocks;
}

// The columns follow their DualDialogue blocks: the first block read with a
// key keeps its columns, a later one with the same key gets a copy under
// fresh ids. Columns that no DualDialogue block has stay where their key
// still names a block, so that they save as they were read.
Columns settleColumns(const Columns &table, IdRenumbering &ids, const DualIds &duals)
{
    QList<int> keys = table.keys();
    std::sort(keys.begin(), keys.end());
    Columns settled;
    for (const int key : std::as_const(keys)) {
        DualDialogueData columns = table.value(key);
        settleBlocks(columns.left, ids);
        settleBlocks(columns.right, ids);
        const QList<int> owners = duals.value(key);
        if (owners.isEmpty()) {
            if (ids.names(key))
                settled.insert(ids.reference(key), columns);
            continue;
        }
        settled.insert(owners.first(), columns);
        for (qsizetype i = 1; i < owners.size(); ++i)
            settled.insert(owners.at(i), {freshCopy(columns.left, ids), freshCopy(columns.right, ids)});
    }
    return settled;
}

// A page always has a block the writer can type into.
void keepOneBlock(Blocks &blocks, IdRenumbering &ids)
{
    if (blocks.isEmpty())
        blocks.append(ScreenplayBlock(ids.fresh(), SceneHeading));
}

// An active ALT names live blocks and a hidden one stores its passage; what
// a file gives either beside that is never saved, and is dropped.
void keepWhatEachAltSaves(Markers &markers)
{
    for (qsizetype m = 0; m < markers.size(); ++m) {
        for (qsizetype a = 0; a < markers[m].alts.size(); ++a) {
            AltRail::Alt &alt = markers[m].alts[a];
            if (alt.active) {
                alt.blocks.clear();
                alt.dualDialogues.clear();
            } else {
                alt.blockIds.clear();
            }
        }
    }
}

void noteAltBlocks(const Markers &markers, IdRenumbering &ids)
{
    for (const AltRail::AltMarker &marker : markers) {
        ids.note(marker.anchorBlockId);
        for (const AltRail::Alt &alt : marker.alts) {
            for (const int id : alt.blockIds)
                ids.note(id);
            noteBlocks(alt.blocks, ids);
            noteColumns(alt.dualDialogues, ids);
        }
    }
}

void settleStoredPassages(Markers &markers, IdRenumbering &ids)
{
    for (qsizetype m = 0; m < markers.size(); ++m) {
        for (qsizetype a = 0; a < markers[m].alts.size(); ++a) {
            AltRail::Alt &alt = markers[m].alts[a];
            DualIds duals;
            settleBlocks(alt.blocks, ids, &duals);
            alt.dualDialogues = settleColumns(alt.dualDialogues, ids, duals);
        }
    }
}

// Anchors and live blocks named again after the settling; a block belongs
// to one active ALT at most, and an anchor that names no block is the top
// of the script.
void settleAltReferences(Markers &markers, const IdRenumbering &ids)
{
    QSet<int> inActiveAlt;
    for (qsizetype m = 0; m < markers.size(); ++m) {
        AltRail::AltMarker &marker = markers[m];
        marker.anchorBlockId = ids.referenceOr(marker.anchorBlockId, -1);
        for (qsizetype a = 0; a < marker.alts.size(); ++a) {
            AltRail::Alt &alt = marker.alts[a];
            QList<int> named;
            for (const int id : std::as_const(alt.blockIds)) {
                const int block = ids.reference(id);
                if (ids.names(id) && !inActiveAlt.contains(block)) {
                    inActiveAlt.insert(block);
                    named.append(block);
                }
            }
            alt.blockIds = named;
        }
    }
}

// Every ALT of one spot hangs on one marker, the first one of that anchor.
void joinMarkersOfOneAnchor(Markers &markers)
{
    for (qsizetype i = 0; i < markers.size(); ++i) {
        for (qsizetype j = markers.size() - 1; j > i; --j) {
            if (markers.at(j).anchorBlockId != markers.at(i).anchorBlockId)
                continue;
            const QList<AltRail::Alt> moved = markers.at(j).alts;
            markers.removeAt(j);
            markers[i].alts += moved;
        }
    }
}

void settleAltIds(Markers &markers)
{
    IdRenumbering ids(0, 0);
    for (const AltRail::AltMarker &marker : std::as_const(markers)) {
        for (const AltRail::Alt &alt : marker.alts)
            ids.note(alt.id);
    }
    for (qsizetype m = 0; m < markers.size(); ++m) {
        for (qsizetype a = 0; a < markers[m].alts.size(); ++a) {
            AltRail::Alt &alt = markers[m].alts[a];
            alt.id = ids.settle(alt.id);
        }
    }
}

void settleBlockIds(ProjectFileContent &c, ProductionData *production)
{
    keepWhatEachAltSaves(c.altMarkers);
    IdRenumbering ids(1, c.nextBlockId);
    noteBlocks(c.blocks, ids);
    for (const ScreenplayRevision &revision : std::as_const(c.revisions))
        noteBlocks(revision.blocks, ids);
    noteColumns(c.dualDialogues, ids);
    noteAltBlocks(c.altMarkers, ids);
    if (production)
        production->noteLoadedBlockReferences(ids);

    // The order decides which record keeps a repeated id: the main script
    // first, then the revisions, the columns and the hidden passages.
    DualIds duals;
    settleBlocks(c.blocks, ids, &duals);
    for (qsizetype i = 0; i < c.revisions.size(); ++i)
        settleBlocks(c.revisions[i].blocks, ids, &duals);
    c.dualDialogues = settleColumns(c.dualDialogues, ids, duals);
    settleStoredPassages(c.altMarkers, ids);
    settleAltReferences(c.altMarkers, ids);
    joinMarkersOfOneAnchor(c.altMarkers);
    if (production)
        production->settleLoadedBlockReferences(ids);

    keepOneBlock(c.blocks, ids);
    for (qsizetype i = 0; i < c.revisions.size(); ++i)
        keepOneBlock(c.revisions[i].blocks, ids);
    c.nextBlockId = ids.next();
}

void settleRevisionIds(QList<ScreenplayRevision> &revisions, QList<ScreenplayRevisionRelease> &releases)
{
    IdRenumbering revisionIds(1, 1);
    IdRenumbering releaseIds(1, 1);
    for (const ScreenplayRevision &revision : std::as_const(revisions)) {
        revisionIds.note(revision.id);
        revisionIds.note(revision.parentRevisionId);
        releaseIds.note(revision.releaseId);
    }
    for (const ScreenplayRevisionRelease &release : std::as_const(releases))
        releaseIds.note(release.id);
    for (qsizetype i = 0; i < revisions.size(); ++i)
        revisions[i].id = revisionIds.settle(revisions.at(i).id);
    for (qsizetype i = 0; i < releases.size(); ++i)
        releases[i].id = releaseIds.settle(releases.at(i).id);
    // 0 is the main script and no release.
    for (qsizetype i = 0; i < revisions.size(); ++i) {
        ScreenplayRevision &revision = revisions[i];
        revision.parentRevisionId = revisionIds.referenceOr(revision.parentRevisionId, 0);
        revision.releaseId = releaseIds.referenceOr(revision.releaseId, 0);
    }
}

int settleBeatIds(QList<BeatData> &beats, int storedNext)
{
    IdRenumbering ids(0, storedNext);
    for (const BeatData &beat : std::as_const(beats)) {
        ids.note(beat.id);
        ids.note(beat.payoffBeatId);
    }
    for (qsizetype i = 0; i < beats.size(); ++i)
        beats[i].id = ids.settle(beats.at(i).id);
    for (qsizetype i = 0; i < beats.size(); ++i)
        beats[i].payoffBeatId = ids.referenceOr(beats.at(i).payoffBeatId, -1);
    return ids.next();
}

} // namespace

void LoadedProjectIds::settle(ProjectFileContent &content, ProductionData *production)
{
    settleBlockIds(content, production);
    settleAltIds(content.altMarkers);
    settleRevisionIds(content.revisions, content.revisionReleases);
    content.nextBeatId = settleBeatIds(content.beats, content.nextBeatId);
}
