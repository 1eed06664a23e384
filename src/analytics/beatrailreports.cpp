// The beat rail's reports: the rail hands its beats, its timing and its page
// lookup to the report builder.
#include "analytics/beatreports.h"
#include "beats/beatrail.h"

namespace {

BeatReports reportsOf(const BeatRail &rail)
{
    return BeatReports(rail.beats(), rail.timingData(),
                       [&rail](int beatId) { return rail.pageNumberForBeat(beatId); });
}

} // namespace

QString BeatRail::buildTimelineReport() const
{
    return reportsOf(*this).timelineReport();
}

QString BeatRail::buildBeatAnalyticsReport() const
{
    return reportsOf(*this).beatAnalyticsReport();
}

QString BeatRail::buildActAnalyticsReport() const
{
    return reportsOf(*this).actAnalyticsReport();
}

QList<ActAnalyticsData> BeatRail::actAnalyticsData() const
{
    return reportsOf(*this).actAnalyticsData();
}
