#pragma once

#include "model/screenplayblock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// A production tag that stood on a page when a revision of it was started,
// offered again inside the revision.
struct RevisionTagCarryover
{
    QString text;
    QList<int> departmentIds;
    int tagId = 0; // the tag it stands for
};

// An editable copy of one page of the locked script. Once finished it is
// locked and belongs to a release.
struct ScreenplayRevision
{
    int id = 0;
    int pageNumber = 0;                    // 1-based page of the main script it replaces
    QString pageSuffix;                    // empty for a main-script page
    QHash<int, QString> customPageSuffixes; // user page-number texts, by page index in the revision
    int revisionNumber = 1;                // sequence among revisions of the same page number
    int parentRevisionId = 0;              // 0: made from the main script
    int releaseId = 0;                     // 0 until locked into a release
    QString extraText1;                    // only stored and loaded
    QString extraText2;                    // only stored and loaded
    QDateTime createdAt;
    QDateTime lockedAt;
    bool locked = false;
    QList<RevisionTagCarryover> tagCarryovers; // not stored in the project file
    QList<ScreenplayBlock> blocks;
};
