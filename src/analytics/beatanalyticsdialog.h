#pragma once

#include <QDialog>
#include <QHash>

class BeatRail;
class BeatReports;
struct BeatData;
class QComboBox;
class QScrollArea;

// Two views of the rail's beats: "Interactive", a column of beat cards with
// their setup and payoff links, and "Overview", the beat analytics report
// with Print and Export PDF. A click on a card asks for the beat's page.
class BeatAnalyticsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BeatAnalyticsDialog(BeatRail *beatRail, QWidget *parent = nullptr);

    void rebuildView();
    void buildBeatList();
    void scrollToBeat(int beatId);

Q_SIGNALS:
    void pageRequested(int pageNumber);

private:
    void buildOverview();
    QWidget *linkRow(const BeatReports &reports, const BeatData &linked, bool setupAbove, QWidget *parent);

    QComboBox *m_viewSelector = nullptr;
    BeatRail *m_beatRail = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QHash<int, QWidget *> m_beatWidgets;
};
