#pragma once

#include <QList>

// Element-wise equality of two lists of plain values. Qt 6.4 compares such
// lists with memcmp on their storage, and an empty list that never held
// anything has none: two empty lists are equal without asking Qt.
template <typename T>
bool sameElements(const QList<T> &a, const QList<T> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}
