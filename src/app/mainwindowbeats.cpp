// Beat creation and the beat rail's settings command.
#include "app/mainwindow.h"

#include "beats/beatboard.h"
#include "beats/beateditor.h"
#include "beats/beatrail.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBeatCreation, "quillane.beats.create", QtWarningMsg)

void MainWindow::showBeatRailSettings()
{
    m_viewport->beatRail().showBeatRailSettingsDialog();
}

// The editor opens as it is built: only "None" as payoff, every act free,
// white. A cancelled editor leaves the id counter alone.
void MainWindow::createBeat(double documentY, bool buildingOnRail)
{
    BeatEditor dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    BeatData beat = dialog.beat();
    beat.id = m_nextBeatId;
    ++m_nextBeatId;
    beat.assigned = buildingOnRail;
    beat.manualTopY = buildingOnRail ? documentY : -1.0;
    qCDebug(lcBeatCreation) << "CREATE BEAT:" << "buildingOnRail =" << buildingOnRail
                            << "assigned =" << beat.assigned << "manualTopY =" << beat.manualTopY;
    // The board files it (a beat on the rail at its rail place, timed at
    // once), repaints and reports its new height.
    m_beatBoard->addBeat(beat);
    editor()->markProjectChanged();
    m_viewport->update();
}
