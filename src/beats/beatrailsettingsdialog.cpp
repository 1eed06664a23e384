/*
 * Builds a modal dialog whose controls write straight into a BeatRail held by reference, so the
 * rail must outlive the dialog. The two step rows share one builder, which hands a direction of -1
 * or 1 to a callback. Each step sets the rail's value, then reads it back for the label, so the
 * text shows what the rail accepted and not what was asked for. The parent widget serves as the
 * page view to repaint.
 */
#include "beats/beatrailsettingsdialog.h"

#include "beats/beatrail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <functional>

namespace {

// A "-" label "+" row; the buttons never answer Return, so that Return
// cannot step a value behind the writer's back.
QLabel *addStepRow(QDialog *dialog, QVBoxLayout *layout, const QString &name,
                   const std::function<void(int)> &step)
{
    auto *row = new QHBoxLayout;
    auto *down = new QPushButton(QStringLiteral("-"), dialog);
    auto *label = new QLabel(dialog);
    auto *up = new QPushButton(QStringLiteral("+"), dialog);
    down->setObjectName(name + QStringLiteral("Down"));
    label->setObjectName(name + QStringLiteral("Label"));
    up->setObjectName(name + QStringLiteral("Up"));
    for (QPushButton *button : {down, up})
        button->setAutoDefault(false);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(down);
    row->addWidget(label, 1);
    row->addWidget(up);
    layout->addLayout(row);
    // The callback is captured by copy, because the reference passed in may be gone by the time a
    // button is clicked. With the dialog as context, the connection ends when the dialog is
    // destroyed.
    QObject::connect(down, &QPushButton::clicked, dialog, [step] { step(-1); });
    QObject::connect(up, &QPushButton::clicked, dialog, [step] { step(1); });
    return label;
}

} // namespace

BeatRailSettingsDialog::BeatRailSettingsDialog(BeatRail &rail, QWidget *parent)
    : QDialog(parent), m_rail(rail)
{
    setWindowTitle(QStringLiteral("Beat Rail Settings"));
    setModal(true);
    setFixedSize(220, 240);
    auto *layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(QStringLiteral("Beat Rail Width"), this));
    m_widthLabel = addStepRow(this, layout, QStringLiteral("width"),
                              [this](int direction) { stepWidth(5 * direction); });

    auto *showTimes = new QCheckBox(QStringLiteral("Show Times"), this);
    // Set before the connection below, so that showing the current state does not write it back to
    // the rail.
    showTimes->setChecked(m_rail.showingTimes());
    layout->addWidget(showTimes);
    connect(showTimes, &QCheckBox::toggled, this, [this](bool on) {
        m_rail.setShowTimes(on);
        repaintPageView();
    });

    layout->addWidget(new QLabel(QStringLiteral("Estimated Time / Page"), this));
    m_secondsLabel = addStepRow(this, layout, QStringLiteral("seconds"),
                                [this](int direction) { stepSeconds(direction); });

    layout->addWidget(new QLabel(QStringLiteral("Time Readout"), this));
    auto *readout = new QComboBox(this);
    readout->addItem(QStringLiteral("HH:MM:SS"));
    readout->addItem(QStringLiteral("1h 23m 45s"));
    readout->setCurrentIndex(m_rail.beatTimeFormat() == BeatTimeFormat::Clock ? 0 : 1);
    layout->addWidget(readout);
    // Connected only after the items are in and the index is set. Adding the first item to an
    // empty box already moves its index from -1 to 0, which would switch a rail using Units to
    // Clock before its format was read.
    connect(readout, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_rail.setBeatTimeFormat(index == 1 ? BeatTimeFormat::Units : BeatTimeFormat::Clock);
        repaintPageView();
    });

    // Both labels are still empty here and must exist before this call.
    showValues();
}

void BeatRailSettingsDialog::stepWidth(int delta)
{
    // The rail clamps to its range and stores the result, also when it
    // stays the same.
    m_rail.setRailWidth(m_rail.railWidthValue() + delta);
    showValues();
    repaintPageView();
}

void BeatRailSettingsDialog::stepSeconds(int delta)
{
    const int before = m_rail.estimatedSecondsPerPage();
    const int after = delta > 0 ? (before < INT_MAX ? before + 1 : before) : before - 1;
    // The rail keeps at least one second and rebuilds the timing either way.
    m_rail.setEstimatedSecondsPerPage(after);
    showValues();
    // Compared with the value read back: stepping down from 1 asks for 0, the rail stays at 1, and
    // the project is not marked as changed.
    if (m_rail.estimatedSecondsPerPage() != before)
        m_rail.noteProjectChanged();
    repaintPageView();
}

void BeatRailSettingsDialog::showValues()
{
    m_widthLabel->setText(QStringLiteral("%1 px").arg(m_rail.railWidthValue()));
    m_secondsLabel->setText(QStringLiteral("%1 sec").arg(m_rail.estimatedSecondsPerPage()));
}

void BeatRailSettingsDialog::repaintPageView()
{
    // Without a parent there is no view to repaint, and the settings still take effect.
    if (QWidget *view = parentWidget())
        view->update();
}
