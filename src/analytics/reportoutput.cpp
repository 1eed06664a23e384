#include "analytics/reportoutput.h"

#include "files/filedialogs.h"
#include "files/outputdialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>

void ReportOutput::print(const QString &text)
{
    QPrinter printer(QPrinter::ScreenResolution);
    if (!OutputDialogs::runPrintDialog(&printer))
        return;
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
}

void ReportOutput::exportPdf(QWidget *parent, const QString &caption, const TextBuilder &text)
{
    QString path = FileDialogs::getSaveFileName(parent, caption, QString(),
                                                QObject::tr("PDF Files (*.pdf)"),
                                                QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    QString reason;
    if (writePdf(path, text(), &reason))
        return;
    QMessageBox box(QMessageBox::Warning, QObject::tr("PDF Export Failed"),
                    QObject::tr("The PDF could not be written to:"), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QDir::toNativeSeparators(path)
                           + (reason.isEmpty() ? QString() : QLatin1String("\n") + reason));
    box.exec();
}

bool ReportOutput::writePdf(const QString &path, const QString &text, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200); // a high-resolution printer's
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setPlainText(text);
        document.print(&writer);
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

QHBoxLayout *ReportOutput::buttonRow(QWidget *window, const QString &exportCaption, TextBuilder text,
                                     bool leadingStretch)
{
    auto *row = new QHBoxLayout;
    if (leadingStretch)
        row->addStretch();
    auto *print = new QPushButton(QObject::tr("Print"), window);
    auto *exportButton = new QPushButton(QObject::tr("Export PDF"), window);
    row->addWidget(print);
    row->addWidget(exportButton);
    QObject::connect(print, &QPushButton::clicked, window, [text] { ReportOutput::print(text()); });
    QObject::connect(exportButton, &QPushButton::clicked, window, [window, exportCaption, text] {
        ReportOutput::exportPdf(window, exportCaption, text);
    });
    return row;
}
