#pragma once

#include "beats/actmarker.h"
#include "beats/altrail.h"
#include "beats/beatdata.h"
#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayrevision.h"
#include "model/screenplayrevisionrelease.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Everything one project file holds except the production records, as plain
// values. The writer formats it, the reader fills a fresh one, and the
// editor copies it from and into its live objects, so that a file which
// cannot be read never touches the open project.
struct ProjectFileContent
{
    struct TitlePage
    {
        QString title;
        QString writtenBy;
        QString contact;
        int style = 0; // 0 plain, 1 underlined, 2 quoted
        int fontSize = 12;
        bool bold = false;
        bool italic = false;
        QString imageFormat; // empty: no image
        QByteArray imageData;
        int imageScale = 100;
        bool operator==(const TitlePage &other) const;
    };

    struct PageNote
    {
        int pageIndex = 0;
        int color = 0; // ScreenplayEditor::PageNoteColor
        QString text;
        bool operator==(const PageNote &other) const;
    };

    using CatalogueEntry = ScreenplayDocument::CatalogueEntry;

    // The parts the project has. Records of a missing part are neither
    // written nor read.
    bool hasDocument = true;
    bool hasBeatRail = true; // seconds per page and act markers
    bool hasBeatList = true; // beats (the rail's list pointer)
    bool hasAltRail = true;
    bool hasBeatIdCounter = true;

    TitlePage titlePage;
    bool scriptLocked = false;
    int nextBlockId = 2;
    int nextBeatId = 1;
    int estimatedSecondsPerPage = 60;
    bool estimatedSecondsPerPageRead = false; // the file set it
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> dualDialogues;
    QList<AltRail::AltMarker> altMarkers;
    QList<PageNote> pageNotes;
    QList<ActMarker> actMarkers;
    QList<BeatData> beats;
    // Catalogue settings by name; usage counts are not stored.
    QList<CatalogueEntry> characters;
    QList<CatalogueEntry> locations;
    QList<ScreenplayRevisionRelease> revisionReleases;
    QList<ScreenplayRevision> revisions;
    int cursorBlock = 0;
    int cursorPos = 0;
};
