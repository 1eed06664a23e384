#pragma once

#include <QDialog>

class BeatRail;

// A narrow window listing the beats of the rail from top to bottom as
// coloured buttons with their times and titles; a click asks for the beat's
// page. The list is built once, when the window opens.
class BeatTimelineDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BeatTimelineDialog(BeatRail *beatRail, QWidget *parent = nullptr);

    void buildBeatList();

Q_SIGNALS:
    void pageRequested(int pageNumber);

private:
    BeatRail *m_beatRail = nullptr;
};
