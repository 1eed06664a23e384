/*
 * Shows a report in a scrolling label and sends it to a printer or a PDF. The text on screen is
 * set once in the constructor, while print() and exportPdf() each call the builder again, so the
 * output follows the data at that moment. The builder must therefore stay callable as long as the
 * dialog is open, and an empty result from it stops the output.
 */
#include "production/scenereportdialog.h"

#include "files/outputdialogs.h"
#include "files/textdocumentoutput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

SceneReportDialog::SceneReportDialog(const QString &html, ReportBuilder builder, QWidget *parent)
    : QDialog(parent)
    , m_builder(std::move(builder))
{
    setWindowTitle(tr("Scene Production Report"));
    resize(700, 700);
    auto *layout = new QVBoxLayout(this);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    // No sideways scrolling is needed, since the label is resized with the area and wraps its
    // words.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_label = new QLabel;
    m_label->setTextFormat(Qt::RichText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setContentsMargins(10, 10, 10, 10);
    m_label->setText(html);
    // The label was made without a parent; the scroll area takes ownership of it here.
    area->setWidget(m_label);
    layout->addWidget(area, 1);

    auto *buttons = new QHBoxLayout;
    m_printButton = new QPushButton(tr("Print"), this);
    m_exportButton = new QPushButton(tr("Export PDF"), this);
    auto *close = new QPushButton(tr("Close"), this);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_exportButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_printButton, &QPushButton::clicked, this, &SceneReportDialog::print);
    connect(m_exportButton, &QPushButton::clicked, this, &SceneReportDialog::exportPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void SceneReportDialog::print()
{
    const QString html = m_builder();
    if (html.isEmpty())
        return;
    QTextDocument document;
    document.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    // The page size is set before the print dialog runs, so it does not overwrite a choice made
    // there. Nothing is printed unless the dialog returns true.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (OutputDialogs::runPrintDialog(&printer))
        TextDocumentOutput::print(document, &printer, this);
}

void SceneReportDialog::exportPdf()
{
    // The function fills the document it is handed, and returns false when there is no report to
    // put in it.
    TextDocumentOutput::exportPdf(this, tr("Export Scene Production Report to PDF"),
                                  [this](QTextDocument &document) {
                                      const QString html = m_builder();
                                      if (html.isEmpty())
                                          return false;
                                      document.setHtml(html);
                                      return true;
                                  });
}
