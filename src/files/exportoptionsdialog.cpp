#include "files/exportoptionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

ExportOptionsDialog::ExportOptionsDialog(bool offerTitlePage, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Export PDF"));
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);

    if (offerTitlePage) {
        m_titlePageCheck = new QCheckBox(tr("Export Title Page"), this);
        m_titlePageCheck->setChecked(true);
        layout->addWidget(m_titlePageCheck);
    }

    m_watermarkCheck = new QCheckBox(tr("Include Watermark"), this);
    m_watermarkCheck->setChecked(false);
    layout->addWidget(m_watermarkCheck);

    auto *form = new QFormLayout;
    m_watermarkText = new QPlainTextEdit(this);
    m_watermarkText->setPlaceholderText(QStringLiteral("CONFIDENTIAL\nCOPY FOR ARDEN VALE"));
    m_watermarkText->setFixedHeight(60);
    m_watermarkText->setEnabled(false);
    form->addRow(tr("Text:"), m_watermarkText);
    m_placementCombo = new QComboBox(this);
    m_placementCombo->addItems({tr("Diagonal Center"), tr("Center"), tr("Bottom Center")});
    m_placementCombo->setCurrentIndex(0);
    m_placementCombo->setEnabled(false);
    form->addRow(tr("Placement:"), m_placementCombo);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_watermarkCheck, &QCheckBox::toggled, this, [this](bool on) {
        m_watermarkText->setEnabled(on);
        m_placementCombo->setEnabled(on);
    });
    connect(m_watermarkText, &QPlainTextEdit::textChanged, this,
            &ExportOptionsDialog::limitWatermarkLines);
}

// A watermark has room for two lines; whatever follows the second line
// break is dropped as soon as it is typed or pasted.
void ExportOptionsDialog::limitWatermarkLines()
{
    const QStringList lines = m_watermarkText->toPlainText().split(QLatin1Char('\n'));
    if (lines.size() <= 2)
        return;
    {
        const QSignalBlocker blocker(m_watermarkText);
        m_watermarkText->setPlainText(lines.mid(0, 2).join(QLatin1Char('\n')));
    }
    QTextCursor cursor = m_watermarkText->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_watermarkText->setTextCursor(cursor);
}

bool ExportOptionsDialog::exportTitlePage() const
{
    return m_titlePageCheck && m_titlePageCheck->isChecked();
}

ScreenplayEditor::PdfWatermarkOptions ExportOptionsDialog::watermarkOptions() const
{
    ScreenplayEditor::PdfWatermarkOptions options;
    options.text = m_watermarkText->toPlainText().trimmed();
    options.enabled = m_watermarkCheck->isChecked() && !options.text.isEmpty();
    const int index = m_placementCombo->currentIndex();
    options.placement = (index == 1 || index == 2) ? index : 0;
    return options;
}
