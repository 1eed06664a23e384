#pragma once

#include <QString>
#include <QStringList>

class ScreenplayDocument;

// The manual ordering of catalogue entries in the Smart Palette: pinning an
// entry to the top or bottom group, placing it before or after another
// entry of its group, and returning it to the automatic order. Every
// command re-sorts the catalogue; names that have no entry change nothing.
class CatalogueOrdering
{
public:
    enum Catalogue { Characters, Locations };

    CatalogueOrdering(ScreenplayDocument &document, Catalogue catalogue);

    // The names of the other entries of the named entry's group, in
    // catalogue order; empty when the entry does not exist.
    QStringList otherGroupMembers(const QString &name) const;
    // The entry's sort group, or -1 when it does not exist.
    int sortGroup(const QString &name) const;

    bool moveToTop(const QString &name);
    bool moveToBottom(const QString &name);
    bool returnToAutomatic(const QString &name);
    bool moveBefore(const QString &name, const QString &target);
    bool moveAfter(const QString &name, const QString &target);

private:
    bool pinTo(const QString &name, int group);
    bool placeBeside(const QString &name, const QString &target, bool after);
    void sort();

    ScreenplayDocument &m_document;
    Catalogue m_catalogue;
};
