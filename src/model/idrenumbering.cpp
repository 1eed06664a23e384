#include "model/idrenumbering.h"

#include <algorithm>

IdRenumbering::IdRenumbering(int lowest, int storedNext)
    : m_lowest(lowest),
      // A stored counter past the ceiling is as damaged as an id there.
      m_storedNext(storedNext >= lowest && storedNext <= Highest + 1 ? storedNext : lowest),
      m_highestSeen(lowest - 1), m_hole(lowest)
{
}

void IdRenumbering::note(int id)
{
    if (!inRange(id))
        return;
    m_highestSeen = std::max(m_highestSeen, id);
    m_named.insert(id);
}

int IdRenumbering::settle(int id)
{
    if (inRange(id) && !m_taken.contains(id)) {
        m_taken.insert(id);
        return id;
    }
    const int settled = fresh();
    if (!inRange(id) && !m_moved.contains(id))
        m_moved.insert(id, settled);
    return settled;
}

int IdRenumbering::fresh()
{
    if (!m_counting) {
        m_counting = true;
        m_next = std::max(m_storedNext, m_highestSeen + 1);
    }
    if (m_next <= Highest) {
        m_taken.insert(m_next);
        return m_next++;
    }
    // At the ceiling: the lowest id that no record holds or names.
    while (m_taken.contains(m_hole) || m_named.contains(m_hole))
        ++m_hole;
    m_taken.insert(m_hole);
    return m_hole;
}

int IdRenumbering::next() const
{
    return m_counting ? m_next : std::max(m_storedNext, m_highestSeen + 1);
}
