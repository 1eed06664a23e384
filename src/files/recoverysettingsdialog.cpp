/*
 * Builds a form for the recovery settings and uses the widgets themselves as the store: the
 * setters write into them and the getters read them back, so nothing has to be copied when the
 * dialog is accepted. The folder is translated on the way: an empty string goes in as the default
 * folder, and the default folder comes out as an empty string. Loading a snapshot also accepts the
 * dialog, so after an accepted exec() the caller has to look at selectedRecoveryFile() as well as
 * at the settings.
 */
#include "files/recoverysettingsdialog.h"

#include "files/elidedlineedit.h"
#include "files/filedialogs.h"
#include "files/recoverysnapshots.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RecoverySettingsDialog::RecoverySettingsDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Recovery Settings"));
    setMinimumWidth(520);

    auto *layout = new QVBoxLayout(this);
    m_enabledCheck = new QCheckBox(tr("Enable automatic recovery"), this);
    layout->addWidget(m_enabledCheck);
    layout->addSpacing(8);

    auto *form = new QFormLayout;
    m_intervalSpin = new QSpinBox(this);
    // The spin box holds the limits for the setter too: setRecoveryIntervalMinutes(90) shows and
    // returns 60, and 0 becomes 1.
    m_intervalSpin->setRange(1, 60);
    m_intervalSpin->setSuffix(tr(" minutes"));
    form->addRow(tr("Recovery interval:"), m_intervalSpin);
    m_recentCountSpin = new QSpinBox(this);
    // These are the bounds RecoverySnapshots::save() clamps to, so a number shown here is kept
    // unchanged when saving.
    m_recentCountSpin->setRange(RecoverySnapshots::MinimumCount, RecoverySnapshots::MaximumCount);
    form->addRow(tr("Recent recoveries to keep:"), m_recentCountSpin);
    m_workDayCountSpin = new QSpinBox(this);
    m_workDayCountSpin->setRange(RecoverySnapshots::MinimumCount, RecoverySnapshots::MaximumCount);
    form->addRow(tr("Work days to keep:"), m_workDayCountSpin);

    auto *folderRow = new QHBoxLayout;
    // A long path is shown elided in the middle, whole in the tool tip.
    m_folderEdit = new ElidedLineEdit(this);
    folderRow->addWidget(m_folderEdit, 1);
    auto *changeButton = new QPushButton(tr("Change..."), this);
    auto *defaultButton = new QPushButton(tr("Use Default"), this);
    folderRow->addWidget(changeButton);
    folderRow->addWidget(defaultButton);
    form->addRow(tr("Recovery location:"), folderRow);
    layout->addLayout(form);

    m_keepWorkDaysCheck = new QCheckBox(tr("Keep work-day recoveries"), this);
    layout->addWidget(m_keepWorkDaysCheck);
    layout->addSpacing(12);
    auto *loadButton = new QPushButton(tr("Load Recovery..."), this);
    layout->addWidget(loadButton);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(m_keepWorkDaysCheck, &QCheckBox::toggled, m_workDayCountSpin, &QWidget::setEnabled);
    connect(changeButton, &QPushButton::clicked, this, &RecoverySettingsDialog::chooseFolder);
    // Puts in the default path as ordinary text; recoveryFolder() recognises it by comparison and
    // reports it as empty.
    connect(defaultButton, &QPushButton::clicked, this,
            [this] { m_folderEdit->setFullText(RecoverySnapshots::defaultRecoveryFolder()); });
    connect(loadButton, &QPushButton::clicked, this, &RecoverySettingsDialog::loadRecovery);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Shows the default folder from the start, for a caller that sets no folder.
    setRecoveryFolder(QString());
    // toggled() has not fired yet, so the count's enabled state is matched to the check box by
    // hand.
    m_workDayCountSpin->setEnabled(m_keepWorkDaysCheck->isChecked());
}

void RecoverySettingsDialog::setRecoveryEnabled(bool enabled)
{
    m_enabledCheck->setChecked(enabled);
}

bool RecoverySettingsDialog::recoveryEnabled() const
{
    return m_enabledCheck->isChecked();
}

void RecoverySettingsDialog::setRecoveryIntervalMinutes(int minutes)
{
    m_intervalSpin->setValue(minutes);
}

int RecoverySettingsDialog::recoveryIntervalMinutes() const
{
    return m_intervalSpin->value();
}

void RecoverySettingsDialog::setRecentRecoveryCount(int count)
{
    m_recentCountSpin->setValue(count);
}

int RecoverySettingsDialog::recentRecoveryCount() const
{
    return m_recentCountSpin->value();
}

void RecoverySettingsDialog::setKeepWorkDays(bool keep)
{
    m_keepWorkDaysCheck->setChecked(keep);
    // setChecked() emits toggled() only when the state changes; setting the spin box directly
    // keeps the two in step when it does not.
    m_workDayCountSpin->setEnabled(keep);
}

bool RecoverySettingsDialog::keepWorkDays() const
{
    return m_keepWorkDaysCheck->isChecked();
}

void RecoverySettingsDialog::setWorkDayCount(int count)
{
    m_workDayCountSpin->setValue(count);
}

int RecoverySettingsDialog::workDayCount() const
{
    return m_workDayCountSpin->value();
}

void RecoverySettingsDialog::setRecoveryFolder(const QString &folder)
{
    m_folderEdit->setFullText(folder.isEmpty() ? RecoverySnapshots::defaultRecoveryFolder() : folder);
}

QString RecoverySettingsDialog::recoveryFolder() const
{
    const QString shown = m_folderEdit->fullText();
    // The comparison is by exact text: another spelling of the default folder, such as one with a
    // trailing slash, is returned as a custom folder.
    return shown == RecoverySnapshots::defaultRecoveryFolder() ? QString() : shown;
}

QString RecoverySettingsDialog::startFolder() const
{
    // Both file dialogs open at the folder being shown, even before the settings are accepted;
    // blank text falls back to the default.
    const QString shown = m_folderEdit->fullText();
    return shown.isEmpty() ? RecoverySnapshots::defaultRecoveryFolder() : shown;
}

void RecoverySettingsDialog::chooseFolder()
{
    const QString folder = FileDialogs::getExistingDirectory(this, tr("Choose Recovery Folder"), startFolder());
    // A cancelled choice gives an empty path and leaves the shown folder alone.
    if (!folder.isEmpty())
        m_folderEdit->setFullText(folder);
}

void RecoverySettingsDialog::loadRecovery()
{
    const QString file = FileDialogs::getOpenFileName(this, tr("Load Recovery"), startFolder(),
                                                      tr("Quillane Project (*.qlne)"));
    if (file.isEmpty())
        return;
    // The path is stored before accept() ends the dialog, so it is there when exec() returns.
    m_selectedRecoveryFile = file;
    accept();
}
