/*
 * Offers the other beats in two combo boxes that clear each other, and separately provides the
 * list operation that carries out a move. The dialog itself changes no list: the target ids are
 * read from it, and moveBeat() works on whatever list it is given.
 */
#include "beats/movebeatdialog.h"

#include "beats/beatlistorder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

int chosenId(const QComboBox *combo)
{
    // Entry 0 is the prompt and carries no id; an index of -1 also means no choice.
    return combo->currentIndex() > 0 ? combo->currentData().toInt() : -1;
}

} // namespace

MoveBeatDialog::MoveBeatDialog(const QList<BeatData> &beats, int movingBeatId, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Move Beat"));
    m_beforeCombo = new QComboBox(this);
    m_beforeCombo->setObjectName(QStringLiteral("moveBeforeCombo"));
    m_afterCombo = new QComboBox(this);
    m_afterCombo->setObjectName(QStringLiteral("moveAfterCombo"));
    m_beforeCombo->addItem(tr("Move Beat Before"));
    m_afterCombo->addItem(tr("Move Beat After"));
    for (const BeatData &beat : beats) {
        if (beat.id == movingBeatId)
            continue;
        // A blank entry would name no beat at all.
        const QString title = beat.title.trimmed().isEmpty() ? tr("Untitled Beat") : beat.title;
        m_beforeCombo->addItem(title, beat.id);
        m_afterCombo->addItem(title, beat.id);
    }
    connect(m_beforeCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Resetting the other box fires its handler with index 0, which this test ignores, so the
        // two handlers do not keep triggering each other.
        if (index > 0)
            m_afterCombo->setCurrentIndex(0);
    });
    connect(m_afterCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0)
            m_beforeCombo->setCurrentIndex(0);
    });

    auto *form = new QFormLayout;
    form->addRow(m_beforeCombo);
    form->addRow(m_afterCombo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int MoveBeatDialog::beforeTargetId() const
{
    return chosenId(m_beforeCombo);
}

int MoveBeatDialog::afterTargetId() const
{
    return chosenId(m_afterCombo);
}

bool MoveBeatDialog::moveBeat(QList<BeatData> &beats, int beatId, int targetId, bool after)
{
    const int from = BeatListOrder::indexOf(beats, beatId);
    // Both ids are checked before anything is taken out, so a failed move leaves the list
    // untouched.
    if (from < 0 || beatId == targetId || BeatListOrder::indexOf(beats, targetId) < 0)
        return false;
    const BeatData moving = beats.takeAt(from);
    // Removing the beat may have shifted the target, so it is looked up again. Moving A after C in
    // A B C D leaves B C D with C at 1, and inserting at 2 gives B C A D.
    const int target = BeatListOrder::indexOf(beats, targetId);
    const int to = after ? target + 1 : target;
    beats.insert(to, moving);
    return to != from;
}
