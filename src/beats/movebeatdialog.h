#pragma once

#include "beats/beatdata.h"

#include <QDialog>
#include <QList>

class QComboBox;

// "Move Beat": puts one beat of the board before or after another. At most
// one of the two targets is chosen at a time.
class MoveBeatDialog : public QDialog
{
    Q_OBJECT

public:
    MoveBeatDialog(const QList<BeatData> &beats, int movingBeatId, QWidget *parent);

    // The chosen target's beat id; -1 when that combo box shows its prompt.
    int beforeTargetId() const;
    int afterTargetId() const;

    // Takes the beat out of the list and puts it back just before or after
    // the target; true when the order changed. Nothing moves when either id
    // is missing or both are the same beat.
    static bool moveBeat(QList<BeatData> &beats, int beatId, int targetId, bool after);

private:
    QComboBox *m_beforeCombo = nullptr;
    QComboBox *m_afterCombo = nullptr;
};
