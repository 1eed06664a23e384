#pragma once

#include "beats/beatdata.h"
#include "files/titlepagedialog.h"
#include "model/screenplayblock.h"
#include "model/screenplayrevision.h"
#include "model/screenplayrevisionrelease.h"
#include "production/productiondata.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The project beside its block list: story beats, the character and
// location catalogues, the title page, the production data, the page
// revisions and releases of a locked script, and the script lock. The main
// window holds it by value; everything else points to it.
//
// Pointers handed out into a list stay valid only until that list is next
// changed (added to, sorted, removed from or cleared).
class ScreenplayDocument
{
public:
    // One entry of the character or the location catalogue. The name is the
    // key: compared exactly, case-sensitive and untrimmed.
    struct CatalogueEntry
    {
        QString name;
        QString notes;
        int usageCount = 1;  // how often the name was added; the automatic order
        bool hidden = false; // hidden from the Smart Palette
        int sortGroup = 0;   // 0 automatic, 1 pinned to the top, 2 pinned to the bottom
        int manualOrder = 0; // position inside a pinned group, ascending
    };
    using Character = CatalogueEntry;
    using SceneLocation = CatalogueEntry;

    enum SortGroup { AutomaticGroup = 0, TopGroup = 1, BottomGroup = 2 };

    ScreenplayDocument();
    ScreenplayDocument(const ScreenplayDocument &) = delete;
    ScreenplayDocument &operator=(const ScreenplayDocument &) = delete;

    QList<BeatData> *beats() { return &m_beats; }
    TitlePageDialog *titlePage() { return &m_titlePage; }
    const TitlePageDialog *titlePage() const { return &m_titlePage; }
    ProductionData *productionData() { return &m_productionData; }
    const ProductionData *productionData() const { return &m_productionData; }

    bool isScriptLocked() const { return m_scriptLocked; }
    void setScriptLocked(bool locked) { m_scriptLocked = locked; }

    // Characters.
    const QList<Character> &characters() const { return m_characters; }
    void addCharacter(const QString &name);
    Character *character(const QString &name);
    const Character *character(const QString &name) const;
    void hideCharacter(const QString &name);
    void showCharacter(const QString &name);
    void deleteCharacter(const QString &name);
    // The entry of oldName takes newName. When newName already has an entry,
    // the two merge: the usage counts add up and the existing entry keeps its
    // notes, visibility and order settings. Returns false when oldName has no
    // entry or the names are equal.
    bool renameCharacterEntry(const QString &oldName, const QString &newName);
    void clearCharacters() { m_characters.clear(); }
    void sortCharacters();
    // The catalogue that clearing it and then adding each name in order
    // gives, built with one sort instead of one per name (loading a script
    // with thousands of names).
    void rebuildCharacters(const QStringList &namesInUseOrder);
    // Visibility, notes and order settings of saved entries onto the entries
    // with the same names; saved names without an entry are dropped, a later
    // saved entry overrides an earlier one. The order is not changed.
    void applyCharacterSettings(const QList<Character> &saved);

    // Scene locations.
    const QList<SceneLocation> &sceneLocations() const { return m_sceneLocations; }
    void addSceneLocation(const QString &name);
    SceneLocation *sceneLocation(const QString &name);
    const SceneLocation *sceneLocation(const QString &name) const;
    void hideSceneLocation(const QString &name);
    void showSceneLocation(const QString &name);
    void clearSceneLocations() { m_sceneLocations.clear(); }
    void sortSceneLocations();
    void rebuildSceneLocations(const QStringList &namesInUseOrder);
    void applySceneLocationSettings(const QList<SceneLocation> &saved);

    // Revisions and releases.
    QList<ScreenplayRevision> &revisions() { return m_revisions; }
    const QList<ScreenplayRevision> &revisions() const { return m_revisions; }
    QList<ScreenplayRevisionRelease> &revisionReleases() { return m_revisionReleases; }
    const QList<ScreenplayRevisionRelease> &revisionReleases() const { return m_revisionReleases; }
    int nextRevisionId() const { return m_nextRevisionId; }
    int nextRevisionReleaseId() const { return m_nextRevisionReleaseId; }

    // Null when pageNumber is not above 0 or blocks is empty.
    ScreenplayRevision *createRevision(int pageNumber, const QList<ScreenplayBlock> &blocks,
                                       int parentRevisionId);
    ScreenplayRevision *editableRevisionForPage(int pageNumber, const QString &pageSuffix);
    bool lockRevision(int revisionId);
    ScreenplayRevisionRelease *createRevisionRelease();
    ScreenplayRevisionRelease *revisionReleaseById(int releaseId);
    const ScreenplayRevisionRelease *revisionReleaseById(int releaseId) const;
    void clearRevisions();
    // After a load: both counters one past the highest id read (at least 1).
    void finalizeRevisionLoad();

    // The default colour and name of release number n: BLUE REVISION for 1,
    // DOUBLE WHITE REVISION for 10, TRIPLE WHITE REVISION for 20, ...
    static void defaultRevisionReleaseIdentity(int number, QColor &color, QString &name);
    // Release n's colour name (Blue .. Tan, then cycles starting with White)
    // and its name with the cycle's prefix ("Double White").
    static QString defaultRevisionReleaseColorName(int number);
    static QString defaultRevisionReleaseName(int number);
    // The release colours by name, Blue first and White last, and the colour
    // of a name (white for a name that is none of them).
    static QStringList revisionReleaseColorNames();
    static QColor revisionReleaseColor(const QString &colorName);

private:
    static void addEntry(QList<CatalogueEntry> &list, const QString &name);
    static CatalogueEntry *findEntry(QList<CatalogueEntry> &list, const QString &name);
    static void sortEntries(QList<CatalogueEntry> &list);
    static QList<CatalogueEntry> entriesFromUses(const QStringList &names);
    static void applySettings(QList<CatalogueEntry> &list, const QList<CatalogueEntry> &saved);

    QList<BeatData> m_beats;
    QList<Character> m_characters;
    QList<SceneLocation> m_sceneLocations;
    TitlePageDialog m_titlePage;
    ProductionData m_productionData;
    QList<ScreenplayRevision> m_revisions;
    int m_nextRevisionId = 1;
    QList<ScreenplayRevisionRelease> m_revisionReleases;
    int m_nextRevisionReleaseId = 1;
    bool m_scriptLocked = false;
};
