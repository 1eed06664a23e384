#pragma once

#include <QDialog>

class BeatRail;
struct ActAnalyticsData;
class QComboBox;
class QSizeGrip;
class QVBoxLayout;
class ScreenplayEditor;

// The acts of the beat plan: an "Overview" with the act analytics report,
// and one view per act with the scenes whose pages fall in it and its
// beats. A scene click asks for the scene, a beat click for its page.
class ActAnalyticsDialog : public QDialog
{
    Q_OBJECT

public:
    ActAnalyticsDialog(ScreenplayEditor *editor, BeatRail *beatRail, QWidget *parent = nullptr);

    void populateActSelector();
    void rebuildContents();

Q_SIGNALS:
    void sceneRequested(int sceneHeadingBlockId);
    void beatPageRequested(int pageNumber);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildOverview();
    void buildAct(int actNumber);
    void addSceneList(int actNumber, int firstPage, int lastPage, bool lastAct);
    void addBeatList(const ActAnalyticsData &act);
    QWidget *listArea(const QString &background, const QString &itemHeader, int pageWidth, QVBoxLayout **rows);
    void keepGripInCorner();

    QSizeGrip *m_sizeGrip = nullptr;
    ScreenplayEditor *m_editor = nullptr;
    BeatRail *m_beatRail = nullptr;
    QComboBox *m_actSelector = nullptr;
    QWidget *m_contentWidget = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
};
