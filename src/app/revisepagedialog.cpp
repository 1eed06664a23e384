/*
 * Builds a modal-style form whose page number and revision list are alternatives, read back
 * through two getters. Changing the page drops any revision choice, while choosing a revision
 * leaves the page number as it was.
 */
#include "app/revisepagedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

RevisePageDialog::RevisePageDialog(const QList<Entry> &revisions, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Revise a Page"));
    auto *form = new QFormLayout(this);
    m_page = new QSpinBox(this);
    m_page->setRange(1, 9999);
    m_page->setValue(1);
    m_revision = new QComboBox(this);
    // Added without item data, so it must stay at index 0, which the reset selects.
    m_revision->addItem(tr("Select finished revision..."));
    for (const Entry &entry : revisions)
        m_revision->addItem(entry.text, entry.revisionId);
    form->addRow(tr("Page number:"), m_page);
    form->addRow(tr("Finished revision:"), m_revision);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    connect(m_page, &QSpinBox::valueChanged, this, &RevisePageDialog::resetFinishedRevisionChoice);
}

int RevisePageDialog::pageNumber() const
{
    return m_page->value();
}

int RevisePageDialog::chosenRevisionId() const
{
    // The placeholder's invalid QVariant converts to 0, so a real entry with id 0 could not be
    // told apart from it.
    return m_revision->currentData().toInt();
}

void RevisePageDialog::resetFinishedRevisionChoice(int)
{
    if (m_revision->currentIndex() != 0)
        m_revision->setCurrentIndex(0);
}
