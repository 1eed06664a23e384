/*
 * Puts report text into a QTextDocument and passes it to the shared output code, for a printer or
 * a PDF file. The button row stores the text builder in its handlers.
 */
#include "analytics/reportoutput.h"

#include "files/outputdialogs.h"
#include "files/textdocumentoutput.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

void ReportOutput::print(const QString &text, QWidget *parent)
{
    QTextDocument document;
    document.setPlainText(text);
    print(document, parent);
}

void ReportOutput::print(const QTextDocument &document, QWidget *parent)
{
    QPrinter printer(QPrinter::ScreenResolution);
    if (!OutputDialogs::runPrintDialog(&printer))
        return;
    TextDocumentOutput::print(document, &printer, parent);
}

void ReportOutput::exportPdf(QWidget *parent, const QString &caption, const TextBuilder &text)
{
    // The builder is captured by reference, so the callback has to run before this call returns.
    TextDocumentOutput::exportPdf(parent, caption, [&text](QTextDocument &document) {
        document.setPlainText(text());
        return true;
    });
}

QHBoxLayout *ReportOutput::buttonRow(QWidget *window, const QString &exportCaption, TextBuilder text,
                                     bool leadingStretch)
{
    // The row has no parent yet: the caller adds it to a layout, which then owns it. The buttons
    // belong to the window.
    auto *row = new QHBoxLayout;
    if (leadingStretch)
        row->addStretch();
    auto *print = new QPushButton(QObject::tr("Print"), window);
    auto *exportButton = new QPushButton(QObject::tr("Export PDF"), window);
    row->addWidget(print);
    row->addWidget(exportButton);
    // The window is also the connection's context, so the handler goes when the window does.
    QObject::connect(print, &QPushButton::clicked, window, [window, text] { ReportOutput::print(text(), window); });
    QObject::connect(exportButton, &QPushButton::clicked, window, [window, exportCaption, text] {
        ReportOutput::exportPdf(window, exportCaption, text);
    });
    return row;
}
