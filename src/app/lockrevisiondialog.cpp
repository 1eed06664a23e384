/*
 * Builds a dialog with two modes, told apart by m_newRelease: filing into a listed release, or
 * describing a new one. In the first, the form fields exist but stay hidden, and the answer is the
 * id stored with the selected list item. In the second, the list holds one placeholder with id 0
 * and the form carries the answer. An empty release list starts the second mode at once; otherwise
 * the create button switches to it, and nothing switches back.
 */
#include "app/lockrevisiondialog.h"

#include "model/clock.h"
#include "model/screenplaydocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The next number is the count of releases plus one, so three releases offer #4. This relies on
// releases being numbered from 1 without gaps.
LockRevisionDialog::LockRevisionDialog(const QList<ScreenplayRevisionRelease> &releases,
                                       QWidget *parent)
    : QDialog(parent), m_nextNumber(int(releases.size()) + 1)
{
    setWindowTitle(tr("Lock Revision"));
    auto *layout = new QVBoxLayout(this);

    auto *releaseRow = new QHBoxLayout;
    m_releaseChoice = new QComboBox(this);
    for (const ScreenplayRevisionRelease &release : releases)
        m_releaseChoice->addItem(tr("Release #%1").arg(release.number), release.id);
    if (m_releaseChoice->count() > 0)
        m_releaseChoice->setCurrentIndex(m_releaseChoice->count() - 1);
    m_createButton = new QPushButton(tr("+ Create Release #%1").arg(m_nextNumber), this);
    // Push buttons in a QDialog are auto-default, so without this Enter could start a new release
    // instead of accepting the dialog.
    m_createButton->setAutoDefault(false);
    releaseRow->addWidget(m_releaseChoice, 1);
    releaseRow->addWidget(m_createButton);
    layout->addLayout(releaseRow);

    auto *form = new QFormLayout;
    m_colorChoice = new QComboBox(this);
    m_colorChoice->addItems(ScreenplayDocument::revisionReleaseColorNames());
    m_showDate = new QCheckBox(tr("Show Date"), this);
    m_showDate->setChecked(true);
    m_date = new QDateEdit(Clock::currentDate(), this);
    m_date->setCalendarPopup(true);
    m_dateFormat = new QComboBox(this);
    m_dateFormat->addItems({QStringLiteral("MM/dd/yyyy"), QStringLiteral("dd/MM/yyyy"),
                            QStringLiteral("yyyy-MM-dd")});
    m_label = new QLineEdit(this);
    // Collects each field, and its label where there is one, in m_formWidgets. A row added without
    // this helper would stay visible when setReleaseFormVisible(false) hides the form.
    auto addRow = [&](const QString &text, QWidget *field) {
        if (text.isEmpty()) {
            form->addRow(field);
        } else {
            auto *label = new QLabel(text, this);
            form->addRow(label, field);
            m_formWidgets.append(label);
        }
        m_formWidgets.append(field);
    };
    addRow(tr("Color:"), m_colorChoice);
    addRow(QString(), m_showDate);
    addRow(tr("Date:"), m_date);
    addRow(tr("Date Format:"), m_dateFormat);
    addRow(tr("Revision Label:"), m_label);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Lock Revision"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_createButton, &QPushButton::clicked, this, &LockRevisionDialog::beginNewRevisionRelease);

    // With nothing to file into, the dialog starts in the state that beginNewRevisionRelease()
    // would reach, here with number 1.
    if (releases.isEmpty()) {
        m_newRelease = true;
        m_releaseChoice->clear();
        m_releaseChoice->addItem(tr("Release #1"), 0);
        m_createButton->hide();
        setReleaseFormVisible(true);
        applyReleaseIdentityDefaults(1);
    } else {
        setReleaseFormVisible(false);
    }
}

int LockRevisionDialog::chosenReleaseId() const
{
    // The flag decides, not the list: 0 means that no existing release was chosen.
    return m_newRelease ? 0 : m_releaseChoice->currentData().toInt();
}

void LockRevisionDialog::fillNewRelease(ScreenplayRevisionRelease &release) const
{
    release.color = ScreenplayDocument::revisionReleaseColor(m_colorChoice->currentText());
    release.showDate = m_showDate->isChecked();
    release.date = m_date->date();
    release.dateFormat = m_dateFormat->currentText();
    release.name = m_label->text().trimmed();
}

void LockRevisionDialog::applyReleaseIdentityDefaults(int number)
{
    // On a list that is not editable, setCurrentText() selects a matching entry and otherwise
    // changes nothing, so the default name must be among those the constructor added.
    m_colorChoice->setCurrentText(ScreenplayDocument::defaultRevisionReleaseColorName(number));
    m_label->setText(ScreenplayDocument::defaultRevisionReleaseName(number).toUpper()
                     + QStringLiteral(" REVISION"));
    m_showDate->setChecked(true);
    m_date->setDate(Clock::currentDate());
    m_dateFormat->setCurrentText(QStringLiteral("MM/dd/yyyy"));
}

void LockRevisionDialog::setReleaseFormVisible(bool visible)
{
    for (QWidget *widget : std::as_const(m_formWidgets))
        widget->setVisible(visible);
}

void LockRevisionDialog::beginNewRevisionRelease()
{
    // Another call would put the defaults back over whatever was typed into the form.
    m_newRelease = true;
    m_releaseChoice->clear();
    m_releaseChoice->addItem(tr("Release #%1").arg(m_nextNumber), 0);
    m_releaseChoice->setEnabled(false);
    m_createButton->hide();
    setReleaseFormVisible(true);
    applyReleaseIdentityDefaults(m_nextNumber);
}
