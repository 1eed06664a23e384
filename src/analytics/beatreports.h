#pragma once

#include "analytics/actanalyticsdata.h"
#include "beats/beatdata.h"
#include "beats/beatrail.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The beat plan as text and as acts: the timeline, the beat analytics and
// the act analytics reports, and the acts with their beats. They read the
// beats, the rail's timing as it was last built (one entry per beat on the
// rail, in rail order) and the page of each beat.
class BeatReports
{
public:
    // The 1-based page of a beat of the list (-1 without one).
    using PageOfBeat = std::function<int(const BeatData &beat)>;

    // One timing entry that has its beat, with its running start.
    struct Visit
    {
        const BeatData *beat = nullptr;
        int startSeconds = 0;
        int endSeconds = 0;
        int durationSeconds = 0;
    };

    // beats may be null (no beat list).
    BeatReports(const QList<BeatData> *beats, const QList<BeatTimingData> &timing,
                PageOfBeat pageOfBeat);
    // The rail's beats, timing as last built and page lookup.
    static BeatReports ofRail(const BeatRail &rail);

    // The timing entries in rail order, each with the first beat of its id;
    // an entry whose beat is gone is left out and does not move the start.
    QList<Visit> visits() const;
    // The first beat of the list with the id, or null.
    const BeatData *findBeat(int beatId) const;
    // The first setup of the list whose payoff is the beat, or null.
    const BeatData *firstSetupOf(int payoffBeatId) const;
    int pageOf(const BeatData &beat) const;

    QString timelineReport() const;
    QString beatAnalyticsReport() const;
    QString actAnalyticsReport() const;
    QList<ActAnalyticsData> actAnalyticsData() const;

    // 3725 seconds as "01:02:05" and as "1h2m5s".
    static QString clockTime(int seconds);
    static QString unitsTime(int seconds);

private:
    int lastEndSeconds() const;

    const QList<BeatData> *m_beats;
    QList<BeatTimingData> m_timing;
    PageOfBeat m_pageOfBeat;
    // Indices into the beat list, so that every look-up is one step on a
    // plan of thousands of beats.
    QHash<int, qsizetype> m_firstOfId;
    QHash<int, qsizetype> m_firstSetupOf;
};
