#pragma once

// Stand-in for the document model until it is merged: only what the editing
// engine uses. Replaced wholesale by the real header at merge.

#include "model/screenplayblock.h"

#include <QList>
#include <QString>

#include <algorithm>

struct ScreenplayRevision
{
    int id = 0;
    int pageNumber = 0;
    bool locked = false;
};

class ScreenplayDocument
{
public:
    struct CatalogueEntry
    {
        QString name;
        QString notes;
        int usageCount = 1;
        bool hidden = false;
        int sortGroup = 0;
        int manualOrder = 0;
    };
    using Character = CatalogueEntry;
    using SceneLocation = CatalogueEntry;

    bool isScriptLocked() const { return m_scriptLocked; }
    void setScriptLocked(bool locked) { m_scriptLocked = locked; }
    const QList<Character> &characters() const { return m_characters; }
    void addCharacter(const QString &name) { addEntry(m_characters, name); }
    const QList<SceneLocation> &sceneLocations() const { return m_sceneLocations; }
    void addSceneLocation(const QString &name) { addEntry(m_sceneLocations, name); }
    const SceneLocation *sceneLocation(const QString &name) const
    {
        for (const SceneLocation &entry : m_sceneLocations) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }
    QList<ScreenplayRevision> &revisions() { return m_revisions; }
    const QList<ScreenplayRevision> &revisions() const { return m_revisions; }

private:
    static void addEntry(QList<CatalogueEntry> &list, const QString &name)
    {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const CatalogueEntry &e) { return e.name == name; });
        if (it != list.end())
            ++it->usageCount;
        else
            list.append(CatalogueEntry{name, QString(), 1, false, 0, 0});
        std::stable_sort(list.begin(), list.end(), [](const CatalogueEntry &a, const CatalogueEntry &b) {
            return a.usageCount > b.usageCount;
        });
    }

    QList<Character> m_characters;
    QList<SceneLocation> m_sceneLocations;
    QList<ScreenplayRevision> m_revisions;
    bool m_scriptLocked = false;
};
