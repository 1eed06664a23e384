#pragma once

#include <QHash>
#include <QSet>

// Makes the ids of one kind read from a file sound: every record keeps an id
// of its own within [lowest, Highest], and the counter ends past all of them.
//
// Two passes over the same records in the same order: first note() every
// record's id and every id that other records name, then
// settle() every record's id in that order. The first record with an id in
// range keeps it; a repeated id or one out of range gets a fresh id from the
// counter. References are then read through reference(): an id that only one
// record had out of range follows that record to its fresh id; a repeated id
// keeps naming its first record.
//
// The ceiling stays far below INT_MAX, so that what a session hands out on
// top of the ids read never reaches it. Once the counter has passed the
// ceiling, fresh ids are the lowest that no record holds or names.
class IdRenumbering
{
public:
    static constexpr int Highest = 999'999'999;

    // `storedNext` is the counter the file (or the open project) gives; it
    // is raised past every id kept or named, and ignored past the ceiling.
    IdRenumbering(int lowest, int storedNext);

    static bool inRange(int id, int lowest) { return id >= lowest && id <= Highest; }
    bool inRange(int id) const { return inRange(id, m_lowest); }

    void note(int id);

    // The id the record settles on.
    int settle(int id);
    // An id for a record the repair adds (a copy, a missing block).
    int fresh();

    // What a reference to `id` names after the settling; an id out of range
    // that no record had comes back unchanged (and names nothing).
    int reference(int id) const { return m_moved.value(id, id); }
    // True when a reference to `id` names a record or may name a later one.
    bool names(int id) const { return inRange(id) || m_moved.contains(id); }
    // What a reference to `id` names, or `none` when it names nothing.
    int referenceOr(int id, int none) const { return names(id) ? reference(id) : none; }

    // One past every id kept, named or handed out.
    int next() const;

private:
    int m_lowest;
    int m_storedNext;
    int m_highestSeen;
    bool m_counting = false;
    int m_next = 0;
    int m_hole = 0;
    QSet<int> m_named; // in range, by any record
    QSet<int> m_taken; // settled on
    QHash<int, int> m_moved;
};
