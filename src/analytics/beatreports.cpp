/*
 * Turns a beat list and its timing entries into text reports and into acts. The constructor
 * indexes the list by id, visits() uses that index to join each timing entry with its beat, and
 * the reports and the act split walk the result. The timing is copied, but the beats are borrowed
 * through a pointer and addressed by position. An object is therefore valid as long as the list
 * stays alive and unchanged, and so are the beat pointers it hands out.
 */
#include "analytics/beatreports.h"

#include <algorithm>

namespace {

const QString DoubleRule = QString(50, QLatin1Char('=')) + QLatin1Char('\n');
const QString SingleRule = QString(50, QLatin1Char('-')) + QLatin1Char('\n');
const QString Untitled = QStringLiteral("Untitled Beat");

// Tests the title as it stands, so one made of spaces is printed as it is by the timeline and beat
// analytics reports. The act data uses trimmedTitle, which replaces it.
QString titleOrUntitled(const QString &title)
{
    return title.isEmpty() ? Untitled : title;
}

QString trimmedTitle(const QString &title)
{
    return titleOrUntitled(title.trimmed());
}

} // namespace

BeatReports::BeatReports(const QList<BeatData> *beats, const QList<BeatTimingData> &timing,
                         PageOfBeat pageOfBeat)
    : m_beats(beats), m_timing(timing), m_pageOfBeat(std::move(pageOfBeat))
{
    // Both hashes stay empty without a list, so the look-ups return null before they could touch
    // m_beats.
    if (!m_beats)
        return;
    m_firstOfId.reserve(m_beats->size());
    for (qsizetype i = 0; i < m_beats->size(); ++i) {
        const BeatData &beat = m_beats->at(i);
        // Writing back the stored index keeps the first beat of a repeated id. With ids 7, 9, 7
        // the third step finds 0 for id 7 and stores 0 again.
        m_firstOfId.insert(beat.id, m_firstOfId.value(beat.id, i));
        if (beat.isSetup && !m_firstSetupOf.contains(beat.payoffBeatId))
            m_firstSetupOf.insert(beat.payoffBeatId, i);
    }
}

// The page callback refers to the rail itself, so the rail has to outlive the returned object.
BeatReports BeatReports::ofRail(const BeatRail &rail)
{
    return BeatReports(rail.beats(), rail.timingData(),
                       [&rail](const BeatData &beat) { return rail.pageNumberOf(beat); });
}

QString BeatReports::clockTime(int seconds)
{
    // Negative times show as zero. The width of two digits is a minimum, so 360000 seconds gives
    // "100:00:00".
    const int s = std::max(0, seconds);
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, zero)
        .arg(s % 3600 / 60, 2, 10, zero)
        .arg(s % 60, 2, 10, zero);
}

QString BeatReports::unitsTime(int seconds)
{
    // The clamp drops a negative value altogether; callers with a signed adjustment pass its
    // magnitude and write the sign themselves.
    const int s = std::max(0, seconds);
    return QStringLiteral("%1h%2m%3s").arg(s / 3600).arg(s % 3600 / 60).arg(s % 60);
}

const BeatData *BeatReports::findBeat(int beatId) const
{
    const qsizetype index = m_firstOfId.value(beatId, -1);
    return index >= 0 ? &m_beats->at(index) : nullptr;
}

const BeatData *BeatReports::firstSetupOf(int payoffBeatId) const
{
    const qsizetype index = m_firstSetupOf.value(payoffBeatId, -1);
    return index >= 0 ? &m_beats->at(index) : nullptr;
}

int BeatReports::pageOf(const BeatData &beat) const
{
    return m_pageOfBeat ? m_pageOfBeat(beat) : -1;
}

int BeatReports::lastEndSeconds() const
{
    // Taken from the last timing entry even when its beat is gone, so the total runtime can lie
    // beyond the end of the last visit.
    return m_timing.isEmpty() ? 0 : m_timing.last().endSeconds;
}

QList<BeatReports::Visit> BeatReports::visits() const
{
    QList<Visit> visits;
    int start = 0;
    for (const BeatTimingData &entry : m_timing) {
        const BeatData *beat = findBeat(entry.beatId);
        if (!beat)
            continue;
        // The start is the end of the previous entry that was kept. If one beat ends at 60, a
        // missing one at 90 and the next at 150 with a duration of 60, that last visit runs from
        // 60 to 150 but still reports 60. End minus start is thus not always the duration.
        visits.append({beat, start, entry.endSeconds, entry.durationSeconds});
        start = entry.endSeconds;
    }
    return visits;
}

QString BeatReports::timelineReport() const
{
    QString report = QStringLiteral("TIMELINE REPORT\n") + DoubleRule + QLatin1Char('\n');
    if (!m_beats || m_beats->isEmpty())
        return report + QStringLiteral("No beats found.\n");
    // Counts timing entries, including those whose beat is gone and which the loop below leaves
    // out.
    report += QStringLiteral("Total Beats: ") + QString::number(m_timing.size()) + QLatin1Char('\n');
    report += QStringLiteral("Total Runtime: ") + clockTime(lastEndSeconds()) + QStringLiteral("\n\n");
    report += DoubleRule + QLatin1Char('\n');
    for (const Visit &visit : visits()) {
        report += clockTime(visit.startSeconds) + QStringLiteral(" - ") + clockTime(visit.endSeconds)
            + QLatin1Char('\n');
        report += titleOrUntitled(visit.beat->title) + QLatin1Char('\n');
        report += QLatin1Char('\n') + SingleRule + QLatin1Char('\n');
    }
    return report;
}

QString BeatReports::beatAnalyticsReport() const
{
    QString report = QStringLiteral("BEAT ANALYTICS\n") + DoubleRule + QLatin1Char('\n');
    if (!m_beats || m_beats->isEmpty())
        return report + QStringLiteral("No beats found.\n");
    // Counts the assigned beats of the list, not the timing entries as the timeline report does,
    // so the two totals can differ.
    const qsizetype onRail = std::count_if(m_beats->cbegin(), m_beats->cend(),
                                           [](const BeatData &beat) { return beat.assigned; });
    report += QStringLiteral("Total Beats: ") + QString::number(onRail) + QLatin1Char('\n');
    report += QStringLiteral("Total Runtime: ") + unitsTime(lastEndSeconds()) + QStringLiteral("\n\n");
    report += DoubleRule + QLatin1Char('\n');

    for (const Visit &visit : visits()) {
        const BeatData &beat = *visit.beat;
        report += titleOrUntitled(beat.title);
        const int page = pageOf(beat);
        if (page >= 1)
            report += QStringLiteral(" (pg. ") + QString::number(page) + QLatin1Char(')');
        report += QStringLiteral("\n\n");

        report += QStringLiteral("Description\n");
        // Trimming serves just to detect a blank description; the text itself is printed with its
        // spacing.
        report += beat.description.trimmed().isEmpty() ? QStringLiteral("None\n")
                                                        : beat.description + QLatin1Char('\n');
        report += QLatin1Char('\n');

        // The adjustment appears twice: as plain seconds when it is not zero, and further down as
        // a section that is always there. For -75 these read "-75 seconds time adjustment" and
        // "-0h1m15s". QString::number supplies the minus itself, so just the plus is added.
        const int adjustment = beat.timeAdjustmentSeconds;
        if (adjustment != 0)
            report += (adjustment > 0 ? QStringLiteral("+") : QString()) + QString::number(adjustment)
                + QStringLiteral(" seconds time adjustment\n\n");
        report += QStringLiteral("Runtime\n") + unitsTime(visit.startSeconds) + QStringLiteral(" - ")
            + unitsTime(visit.endSeconds) + QStringLiteral("\n\n");
        report += QStringLiteral("Estimated Length\n") + unitsTime(visit.durationSeconds)
            + QStringLiteral("\n\n");
        const QString sign = adjustment > 0 ? QStringLiteral("+")
            : adjustment < 0                ? QStringLiteral("-")
                                            : QString();
        // The magnitude of INT_MIN does not fit an int; no real adjustment
        // comes near it.
        const int magnitude = adjustment == INT_MIN ? INT_MAX : std::abs(adjustment);
        report += QStringLiteral("Time Adjustment\n") + sign + unitsTime(magnitude)
            + QStringLiteral("\n\n");

        if (beat.endsAct > 0)
            report += QStringLiteral("Ends Act ") + QString::number(beat.endsAct) + QStringLiteral("\n\n");
        if (beat.isSetup) {
            report += QStringLiteral("Setup Beat\n\n");
            // If the payoff has no id or is not in the list, its section is dropped while the
            // setup mark stays.
            const BeatData *payoff = beat.payoffBeatId >= 0 ? findBeat(beat.payoffBeatId) : nullptr;
            if (payoff)
                report += QStringLiteral("Payoff\n") + titleOrUntitled(payoff->title)
                    + QStringLiteral("\n\n");
        }
        report += DoubleRule + QLatin1Char('\n');
    }
    return report;
}

QList<ActAnalyticsData> BeatReports::actAnalyticsData() const
{
    QList<ActAnalyticsData> acts;
    if (!m_beats || m_timing.isEmpty())
        return acts;
    // If none of the timing entries has a beat, this is empty and so is the result.
    const QList<Visit> all = visits();
    // One act is open at a time and collects beats until it is closed. If act 1 is open and the
    // beats' endsAct values are 0, 1, 0, 3, 2, 0, act 1 takes the first two beats. The 3 is
    // ignored because act 2 is open, the 2 closes that act after the fifth beat, and the last beat
    // forms act 3.
    ActAnalyticsData act;
    for (int i = 0; i < all.size(); ++i) {
        const Visit &visit = all.at(i);
        act.beats.append({visit.beat->id, pageOf(*visit.beat), trimmedTitle(visit.beat->title)});
        // A beat closes only the act it names. The last beat closes the act
        // that is open, even when timing entries whose beats are gone follow.
        if (i == all.size() - 1 || visit.beat->endsAct == act.actNumber) {
            act.endSeconds = visit.endSeconds;
            acts.append(act);
            ActAnalyticsData next;
            next.actNumber = act.actNumber + 1;
            // Each act starts where the one before ended, so the acts leave no gap in the running
            // time.
            next.startSeconds = act.endSeconds;
            act = next;
        }
    }
    return acts;
}

QString BeatReports::actAnalyticsReport() const
{
    QString report = QStringLiteral("ACT ANALYTICS\n") + DoubleRule + QLatin1Char('\n');
    if (!m_beats || m_timing.isEmpty())
        return report + QStringLiteral("No beat data found.\n");
    // Without an act end on an assigned beat, the split would put everything into a single act, so
    // the report gives the totals instead.
    const bool anyActEnd = std::any_of(m_beats->cbegin(), m_beats->cend(), [](const BeatData &beat) {
        return beat.assigned && beat.endsAct > 0;
    });
    if (!anyActEnd) {
        report += QStringLiteral("NO BEAT DATA CONTAINS ACT MARKERS\n\n");
        report += QStringLiteral("Total Beats: ") + QString::number(m_timing.size()) + QLatin1Char('\n');
        report += QStringLiteral("Total Runtime: ") + unitsTime(lastEndSeconds()) + QLatin1Char('\n');
        return report;
    }

    const QList<Visit> all = visits();
    const QList<ActAnalyticsData> acts = actAnalyticsData();
    // Runs on across the acts without a reset. This works because actAnalyticsData puts every
    // visit into exactly one act, in the order of visits(), so the n-th beat printed is the n-th
    // visit. A change that skips or reorders beats there would pair titles with the wrong
    // durations.
    int v = 0;
    for (const ActAnalyticsData &act : acts) {
        report += QStringLiteral("ACT ") + QString::number(act.actNumber) + QLatin1Char('\n')
            + SingleRule + QLatin1Char('\n');
        report += QStringLiteral("Runtime:\n") + unitsTime(act.startSeconds) + QStringLiteral(" - ")
            + unitsTime(act.endSeconds) + QStringLiteral("\n\n");
        // The span of the act, not the sum of its beats' durations; the two differ when entries
        // without a beat lie inside it.
        report += QStringLiteral("Estimated Length:\n") + unitsTime(act.endSeconds - act.startSeconds)
            + QStringLiteral("\n\n");
        report += QStringLiteral("Beat Count:\n") + QString::number(act.beats.size())
            + QStringLiteral("\n\n");
        report += QStringLiteral("Beats\n");
        for (const ActAnalyticsBeat &beat : act.beats) {
            report += QStringLiteral("  \u2022 ") + beat.title + QStringLiteral(" \u2014 ")
                + unitsTime(all.at(v++).durationSeconds);
            if (beat.pageNumber > 0)
                report += QStringLiteral(" \u2014 pg. ") + QString::number(beat.pageNumber);
            report += QLatin1Char('\n');
        }
        report += QLatin1Char('\n') + DoubleRule + QLatin1Char('\n');
    }
    return report;
}
