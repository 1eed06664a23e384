#pragma once

#include <QDialog>

class BeatRail;
class QLabel;

// The beat board's "Time Controls": whether the rail shows times, the
// estimated seconds per page and the time readout. Every change takes
// effect at once; there is no OK or Cancel.
class BeatTimeControlsDialog : public QDialog
{
    Q_OBJECT

public:
    BeatTimeControlsDialog(BeatRail &rail, QWidget *parent);

Q_SIGNALS:
    // A display option of the rail changed (user settings).
    void timesChanged();
    // The seconds per page changed; they belong to the project.
    void secondsPerPageChanged();

private:
    void stepSecondsPerPage(int step);

    BeatRail &m_rail;
    QLabel *m_secondsLabel = nullptr;
};
