#pragma once

#include <QList>
#include <QString>

// One beat of an act of the beat plan.
struct ActAnalyticsBeat
{
    int beatId = -1;
    int pageNumber = -1; // 1-based page of the beat's top; -1 none
    QString title;       // trimmed, or "Untitled Beat"
};

// One act of the beat plan: from the previous act's end to the end of its
// last beat, in whole seconds.
struct ActAnalyticsData
{
    int actNumber = 1;
    int startSeconds = 0;
    int endSeconds = 0;
    QList<ActAnalyticsBeat> beats;
};
