#pragma once

#include "analytics/scriptstatistics.h"

#include <QString>

// The plain-text character and location reports: every character with its
// dialogue units, locations and scene partners; every location with its
// scenes, times of day and speakers.
class AnalyticsReports
{
public:
    // Characters with more dialogue units first, then by name ignoring case.
    static QString characterReport(const ScriptStatistics &statistics);
    // Locations with more scenes first (then by name ignoring case) when
    // sortByWeight, else by name ignoring case.
    static QString locationReport(const ScriptStatistics &statistics, bool sortByWeight);
};
