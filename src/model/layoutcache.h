#pragma once

#include "model/layoutitem.h"
#include "model/paginator.h"

#include <QList>

// The cached pagination of a block list: its items and, per block, where
// each placement step began. An update after an edit re-paginates from a
// step before the edited block and stops where the pass meets the cache in
// the same state again, so the result always equals a full pass.
class LayoutCache
{
public:
    const QList<LayoutItem> &items() const { return m_items; }
    const QList<Paginator::BlockStart> &starts() const { return m_starts; }
    int blockCount() const { return int(m_starts.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    void rebuild(const Paginator &paginator);
    // After an edit of blocks[editedIndex] (and of blocks inserted right
    // there); `changedUntil` is the last block the edit may have touched.
    // Returns false when only a full rebuild can help; the cache is then
    // unchanged.
    bool update(const Paginator &paginator, const QList<ScreenplayBlock> &blocks, int editedIndex,
                int changedUntil);
    // Number of blocks the last update placed anew (for measurement).
    int lastPlacedBlocks() const { return m_lastPlaced; }

private:
    QList<LayoutItem> m_items;
    QList<Paginator::BlockStart> m_starts;
    int m_lastPlaced = 0;
};
