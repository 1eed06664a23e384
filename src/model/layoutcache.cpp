#include "model/layoutcache.h"

#include <algorithm>

void LayoutCache::rebuild(const Paginator &paginator)
{
    m_items = paginator.buildLayoutItems(&m_starts);
    m_lastPlaced = int(m_starts.size());
}

bool LayoutCache::update(const Paginator &paginator, const QList<ScreenplayBlock> &blocks,
                         int editedIndex, int changedUntil)
{
    const int count = int(blocks.size());
    const int oldCount = int(m_starts.size());
    const int delta = count - oldCount;
    if (editedIndex < 0 || editedIndex >= count || m_items.isEmpty() || delta < 0 || oldCount == 0
        || m_items.last().blockIndex >= count)
        return false;

    auto sameStep = [&](int oldIndex, int newIndex) {
        const Paginator::BlockStart &b = m_starts.at(oldIndex);
        return b.valid && b.blockId == blocks.at(newIndex).blockId();
    };

    // Begin at the step of the cached pass that placed the edited block: its
    // unit's cue, or the heading it was kept with. A step placed from its
    // recorded state comes out exactly as before up to the edit.
    int start = std::max(0, paginator.characterUnitStartForBlock(editedIndex));
    start = std::min(start, oldCount - 1);
    while (start > 0 && !sameStep(start, start))
        --start;
    if (!sameStep(start, start))
        return false;

    const Paginator::BlockStart &anchor = m_starts.at(start);
    // The top of a list that continues a speech (or did) is laid out by the
    // full pass only: it decides whether the line for the repeated cue stays.
    if (start == 0 && (paginator.continuesASpeech() || anchor.used != 0.0))
        return false;
    PaginationState state;
    state.y = anchor.y;
    state.used = anchor.used;
    state.page = anchor.page;
    state.altRail = paginator.altRail();

    const int lastChanged = std::max(changedUntil, editedIndex) + std::max(0, delta);
    int convergedOld = -1;
    auto meetsCache = [&](int next, const PaginationState &s) {
        const int old = next - delta;
        if (next <= lastChanged || old < 0 || old >= oldCount || !sameStep(old, next))
            return false;
        const Paginator::BlockStart &b = m_starts.at(old);
        if (b.page != s.page || b.used != s.used || b.y != s.y)
            return false;
        convergedOld = old;
        return true;
    };
    QList<Paginator::BlockStart> windowStarts;
    auto record = [&](int index, const PaginationState &s) {
        windowStarts.resize(index - start);
        windowStarts.append({true, blocks.at(index).blockId(), s.page, s.used, s.y});
    };

    QList<LayoutItem> fresh;
    const int next = paginator.paginate(start, state, fresh, meetsCache, record);
    windowStarts.resize(next - start);
    m_lastPlaced = next - start;

    auto firstItemAtOrAfter = [this](int block) {
        return int(std::lower_bound(m_items.cbegin(), m_items.cend(), block,
                                    [](const LayoutItem &item, int b) { return item.blockIndex < b; })
                   - m_items.cbegin());
    };
    const int replaceFrom = firstItemAtOrAfter(start);
    const int replaceTo = convergedOld >= 0 ? firstItemAtOrAfter(convergedOld) : int(m_items.size());

    // Typing usually keeps the item count: then the items are replaced in
    // place and nothing after the window is touched.
    if (replaceTo - replaceFrom != fresh.size()) {
        m_items.remove(replaceFrom, replaceTo - replaceFrom);
        m_items.insert(replaceFrom, fresh.size(), LayoutItem());
    }
    std::copy(fresh.cbegin(), fresh.cend(), m_items.begin() + replaceFrom);
    if (delta != 0) {
        for (int i = replaceFrom + int(fresh.size()); i < m_items.size(); ++i)
            m_items[i].blockIndex += delta;
    }

    if (delta == 0 && next - start == windowStarts.size()) {
        std::copy(windowStarts.cbegin(), windowStarts.cend(), m_starts.begin() + start);
    } else {
        QList<Paginator::BlockStart> starts = m_starts.mid(0, start);
        starts += windowStarts;
        if (convergedOld >= 0)
            starts += m_starts.mid(convergedOld);
        starts.resize(count);
        m_starts = starts;
    }
    return true;
}
