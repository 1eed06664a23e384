/*
 * Asks before a beat is deleted and deletes nothing itself; any answer but Yes, the default No
 * included, means refusal.
 */
#include "beats/beatdeletion.h"

#include <QMessageBox>

bool BeatDeletion::confirm(QWidget *parent)
{
    return QMessageBox::question(parent, QStringLiteral("Delete Beat"),
                                 QStringLiteral("Delete this Beat?\n\nThis action cannot be undone."),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
