/*
 * Builds the PDF export dialog and turns its widgets into the values an export needs. Two guards
 * keep the watermark text to two lines: the event filter stops an Enter key before the text box
 * sees it, and the textChanged handler cuts back whatever else brings in more lines, such as a
 * paste. Both show the same note, and the handler hides it again once the text is down to one
 * line. The result methods read the widgets directly, so they give the current state whenever they
 * are called.
 */
#include "files/exportoptionsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

ExportOptionsDialog::ExportOptionsDialog(bool offerTitlePage, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Export PDF"));
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);

    // When the box is not offered its pointer stays null, and exportTitlePage() then answers
    // false.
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
    // The dialog sees the text box's events first, which lets eventFilter() swallow a key before a
    // line break is inserted.
    m_watermarkText->installEventFilter(this);
    form->addRow(tr("Text:"), m_watermarkText);
    m_lineLimitNote = new QLabel(tr("A watermark has room for two lines."), this);
    m_lineLimitNote->setForegroundRole(QPalette::PlaceholderText);
    m_lineLimitNote->hide();
    form->addRow(QString(), m_lineLimitNote);
    m_placementCombo = new QComboBox(this);
    // The order of these items matters: watermarkOptions() passes the index on as the placement
    // value.
    m_placementCombo->addItems({tr("Diagonal Center"), tr("Center"), tr("Bottom Center")});
    m_placementCombo->setCurrentIndex(0);
    m_placementCombo->setEnabled(false);
    form->addRow(tr("Placement:"), m_placementCombo);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Switching the watermark off only disables the two fields; their contents stay for when it is
    // switched on again.
    connect(m_watermarkCheck, &QCheckBox::toggled, this, [this](bool on) {
        m_watermarkText->setEnabled(on);
        m_placementCombo->setEnabled(on);
    });
    connect(m_watermarkText, &QPlainTextEdit::textChanged, this,
            &ExportOptionsDialog::limitWatermarkLines);
}

// Whether a line break typed now (in place of the selection) would start
// a third line.
bool ExportOptionsDialog::refusesLineBreak() const
{
    const QString text = m_watermarkText->toPlainText();
    const QTextCursor cursor = m_watermarkText->textCursor();
    // Counting on the text as it would become lets a break replace a selected one: with "A\nB"
    // fully selected the result is "\n", one break, and is allowed. With only a caret there, it
    // would hold two and is refused.
    const QString after =
        text.left(cursor.selectionStart()) + QLatin1Char('\n') + text.mid(cursor.selectionEnd());
    return after.count(QLatin1Char('\n')) >= 2;
}

// Enter (with any modifier) on a box that holds two lines would glue the
// next typed words onto the second line once the break is dropped, or drop
// the words after the caret; the key is refused instead, and the note says why.
bool ExportOptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watermarkText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && refusesLineBreak()) {
            m_lineLimitNote->show();
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A watermark has room for two lines; a paste that brings more keeps the
// first two.
void ExportOptionsDialog::limitWatermarkLines()
{
    const QStringList lines = m_watermarkText->toPlainText().split(QLatin1Char('\n'));
    // With exactly two lines the note stays as it is, so a refusal just shown remains readable
    // until a line is removed.
    if (lines.size() < 2)
        m_lineLimitNote->hide();
    if (lines.size() <= 2)
        return;
    m_lineLimitNote->show();
    {
        // setPlainText() emits textChanged, which would call this function again from within
        // itself.
        const QSignalBlocker blocker(m_watermarkText);
        m_watermarkText->setPlainText(lines.mid(0, 2).join(QLatin1Char('\n')));
    }
    // setPlainText() puts the caret at the start, so it is moved to the end, where typing can go
    // on.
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
    // Text of nothing but blanks is empty after trimming and turns the watermark off even when the
    // box is ticked.
    options.enabled = m_watermarkCheck->isChecked() && !options.text.isEmpty();
    const int index = m_placementCombo->currentIndex();
    // An index outside the three items, such as -1 for no selection, falls back to 0, the diagonal
    // placement.
    options.placement = (index == 1 || index == 2) ? index : 0;
    return options;
}
