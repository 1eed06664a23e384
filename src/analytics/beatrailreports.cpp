// The beat rail's reports: the rail hands its beats, its timing and its page
// lookup to the report builder.
#include "analytics/beatreports.h"
#include "beats/beatrail.h"

QString BeatRail::buildTimelineReport() const
{
    return BeatReports::ofRail(*this).timelineReport();
}

QString BeatRail::buildBeatAnalyticsReport() const
{
    return BeatReports::ofRail(*this).beatAnalyticsReport();
}

QString BeatRail::buildActAnalyticsReport() const
{
    return BeatReports::ofRail(*this).actAnalyticsReport();
}

QList<ActAnalyticsData> BeatRail::actAnalyticsData() const
{
    return BeatReports::ofRail(*this).actAnalyticsData();
}
