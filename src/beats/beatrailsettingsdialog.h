#pragma once

#include <QDialog>

class BeatRail;
class QLabel;

// The beat rail's width, time display, seconds per page and time readout.
// Every control acts at once and repaints the page view; there is no OK or
// Cancel, and closing keeps what was changed. Width, time display and
// readout are user settings; the seconds per page belong to the project.
class BeatRailSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    BeatRailSettingsDialog(BeatRail &rail, QWidget *parent);

private:
    void stepWidth(int delta);
    void stepSeconds(int delta);
    void showValues();
    void repaintPageView();

    BeatRail &m_rail;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_secondsLabel = nullptr;
};
