/*
 * Edits the time settings of a BeatRail from a modal dialog and leaves the reaction to whoever
 * listens to its signals. Each control writes to the rail first and emits afterwards, so a
 * listener that reads the rail sees the new value. A changed number of seconds per page has its
 * own signal; every other action, including a step that changes nothing, emits timesChanged. The
 * rail is held by reference and must outlive the dialog.
 */
#include "beats/beattimecontrolsdialog.h"

#include "beats/beatrail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString secondsText(int seconds)
{
    return QStringLiteral("%1 sec").arg(seconds);
}

} // namespace

BeatTimeControlsDialog::BeatTimeControlsDialog(BeatRail &rail, QWidget *parent)
    : QDialog(parent)
    , m_rail(rail)
{
    setWindowTitle(tr("Time Controls"));
    setModal(true);
    setFixedSize(220, 170);
    auto *layout = new QVBoxLayout(this);

    auto *showTimes = new QCheckBox(tr("Show Times"), this);
    showTimes->setChecked(m_rail.showingTimes());
    // Connected after the box has its state, so opening the dialog emits nothing.
    connect(showTimes, &QCheckBox::toggled, this, [this](bool checked) {
        m_rail.setShowTimes(checked);
        Q_EMIT timesChanged();
    });
    layout->addWidget(showTimes);

    layout->addWidget(new QLabel(tr("Estimated Time / Page"), this));
    auto *row = new QHBoxLayout;
    auto *fewer = new QPushButton(QStringLiteral("-"), this);
    m_secondsLabel = new QLabel(secondsText(m_rail.estimatedSecondsPerPage()), this);
    m_secondsLabel->setObjectName(QStringLiteral("secondsPerPageLabel"));
    m_secondsLabel->setAlignment(Qt::AlignCenter);
    auto *more = new QPushButton(QStringLiteral("+"), this);
    // Enter or Return must not step the value: the dialog has no OK.
    fewer->setAutoDefault(false);
    more->setAutoDefault(false);
    connect(fewer, &QPushButton::clicked, this, [this] { stepSecondsPerPage(-1); });
    connect(more, &QPushButton::clicked, this, [this] { stepSecondsPerPage(1); });
    row->addWidget(fewer);
    row->addWidget(m_secondsLabel, 1);
    row->addWidget(more);
    layout->addLayout(row);

    layout->addWidget(new QLabel(tr("Time Readout"), this));
    auto *readout = new QComboBox(this);
    readout->addItems({QStringLiteral("HH:MM:SS"), QStringLiteral("1h 23m 45s")});
    readout->setCurrentIndex(m_rail.beatTimeFormat() == BeatTimeFormat::Clock ? 0 : 1);
    connect(readout, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0 is Clock and 1 is Units, matching the order in which the items were added; an
        // index of -1 would also give Clock.
        m_rail.setBeatTimeFormat(index == 1 ? BeatTimeFormat::Units : BeatTimeFormat::Clock);
        Q_EMIT timesChanged();
    });
    layout->addWidget(readout);
}

// The rail keeps the value at least 1 and times its beats again.
void BeatTimeControlsDialog::stepSecondsPerPage(int step)
{
    const int before = m_rail.estimatedSecondsPerPage();
    m_rail.setEstimatedSecondsPerPage(before + step);
    m_secondsLabel->setText(secondsText(m_rail.estimatedSecondsPerPage()));
    // Exactly one signal goes out per click. From 60 a step of 1 gives 61 and
    // secondsPerPageChanged; from 1 a step of -1 is held at 1 and gives timesChanged.
    if (m_rail.estimatedSecondsPerPage() != before)
        Q_EMIT secondsPerPageChanged();
    else
        Q_EMIT timesChanged();
}
