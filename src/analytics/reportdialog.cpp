/*
 * Shows a finished report above a row of output buttons; printing and export read the text back
 * from the view, so they put out what it displays.
 */
#include "analytics/reportdialog.h"

#include "analytics/reportoutput.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    resize(700, 800);
    auto *layout = new QVBoxLayout(this);
    m_textEdit = new QTextEdit(this);
    m_textEdit->setReadOnly(true);
    m_textEdit->setPlainText(text);
    layout->addWidget(m_textEdit);
    // The builder is stored in the button handlers and outlives this constructor, so it holds its
    // own copy of the view pointer.
    QTextEdit *view = m_textEdit;
    QHBoxLayout *buttons = ReportOutput::buttonRow(this, tr("Export Report to PDF"),
                                                   [view] { return view->toPlainText(); });
    buttons->addStretch();
    auto *close = new QPushButton(tr("Close"), this);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}
