#include "production/scenereportdialog.h"

#include "files/filedialogs.h"
#include "files/outputdialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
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
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_label = new QLabel;
    m_label->setTextFormat(Qt::RichText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setContentsMargins(10, 10, 10, 10);
    m_label->setText(html);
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
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (OutputDialogs::runPrintDialog(&printer))
        document.print(&printer);
}

void SceneReportDialog::exportPdf()
{
    QString path = FileDialogs::getSaveFileName(this, tr("Export Scene Production Report to PDF"),
                                                QString(), tr("PDF Files (*.pdf)"),
                                                QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    const QString html = m_builder();
    if (html.isEmpty())
        return;
    QString reason;
    if (writePdf(html, path, &reason))
        return;
    QMessageBox box(QMessageBox::Warning, tr("PDF Export Failed"),
                    tr("The PDF could not be written to:"), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QDir::toNativeSeparators(path)
                           + (reason.isEmpty() ? QString() : QLatin1String("\n") + reason));
    box.exec();
}

bool SceneReportDialog::writePdf(const QString &html, const QString &path, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
