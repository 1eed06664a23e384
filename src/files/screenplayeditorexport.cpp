// PDF export, printing and the colour check before either of them.
#include "model/screenplayeditor.h"

#include "files/exportoptionsdialog.h"
#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "files/savetarget.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace {

const double kOutputDpi = 96.0;

void warn(const QString &title, const QString &text, const QString &details = QString())
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setInformativeText(details);
    box.exec();
}

} // namespace

bool ScreenplayEditor::showsLatestRevisionsForOutput() const
{
    return m_mainScriptViewMode == LatestRevisions && !m_revisionMode;
}

int ScreenplayEditor::latestRevisionsPageTotal() const
{
    int total = 0;
    for (const LatestRevisionPageUnit &unit : m_latestRevisionPageUnits)
        total += std::max(0, unit.pageCount);
    return total;
}

// ---- PDF export ---------------------------------------------------------

void ScreenplayEditor::exportPdf()
{
    ExportOptionsDialog options(titlePageHasContent());
    if (options.exec() != QDialog::Accepted)
        return;
    const bool withTitlePage = options.exportTitlePage();
    const PdfWatermarkOptions watermark = options.watermarkOptions();

    QString path = FileDialogs::getSaveFileName(nullptr, tr("Export PDF"), QString(),
                                                tr("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");

    QString reason;
    const bool written = writePdfFile(path, withTitlePage, watermark, &reason);
    if (!written) {
        warn(tr("PDF Export Failed"), tr("The PDF could not be written to:"),
             QDir::toNativeSeparators(path)
                 + (reason.isEmpty() ? QString() : QLatin1String("\n") + reason));
        return;
    }

    QMessageBox box;
    box.setWindowTitle(tr("PDF Exported Successfully"));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Your screenplay was exported to:"));
    box.setInformativeText(QDir::toNativeSeparators(path));
    QPushButton *openPdf = box.addButton(tr("Open PDF"), QMessageBox::ActionRole);
    QPushButton *openFolder = box.addButton(tr("Open Folder"), QMessageBox::ActionRole);
    box.addButton(tr("Close"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == openPdf)
        OutputDialogs::openUrl(QUrl::fromLocalFile(path));
    else if (box.clickedButton() == openFolder)
        OutputDialogs::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// The whole document is written in memory and then replaces the file in one
// step, so a failed export never leaves a damaged PDF behind.
bool ScreenplayEditor::writePdfFile(const QString &path, bool withTitlePage,
                                    const PdfWatermarkOptions &watermark, QString *reason)
{
    // Tag marks, selections and spelling marks stay off the pages.
    const bool spellCheckWasEnabled = prepareForOutput();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool produced = writePdf(&buffer, withTitlePage, watermark);
    buffer.close();
    finishOutput(spellCheckWasEnabled);
    if (!produced) {
        *reason = tr("The pages could not be produced.");
        return false;
    }
    return writeFileReplacing(path, bytes, reason);
}

bool ScreenplayEditor::writePdf(QIODevice *device, bool withTitlePage,
                                const PdfWatermarkOptions &watermark)
{
    QPdfWriter writer(device);
    writer.setResolution(int(kOutputDpi));
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // The renderers place everything from the paper's edge.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;

    // An empty latest-revisions view has no script page to follow the title.
    const bool scriptPages = !showsLatestRevisionsForOutput() || latestRevisionsPageTotal() > 0;
    bool pagesWritten = true;
    if (withTitlePage) {
        exportPdfTitlePage(&painter, &writer);
        paintPdfWatermark(&painter, &writer, watermark);
        if (scriptPages)
            pagesWritten = writer.newPage();
    }
    if (pagesWritten && scriptPages) {
        if (showsLatestRevisionsForOutput())
            renderLatestRevisionsPagedDocument(&painter, &writer, kOutputDpi, kOutputDpi, 0,
                                               INT_MAX, &watermark);
        else
            renderPagedDocument(&painter, &writer, kOutputDpi, kOutputDpi, 0, INT_MAX, &watermark);
        pagesWritten = !m_outputPageFailed;
    }
    const bool ended = painter.end();
    return pagesWritten && ended;
}

// ---- printing -----------------------------------------------------------

void ScreenplayEditor::printProject()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));

    bool withTitlePage = false;
    if (titlePageHasContent()) {
        QMessageBox question(QMessageBox::NoIcon, tr("Print"), tr("Print Title Page?"),
                             QMessageBox::Ok | QMessageBox::Cancel);
        auto *check = new QCheckBox(tr("Print Title Page"), &question);
        check->setChecked(true);
        question.setCheckBox(check);
        if (question.exec() != QMessageBox::Ok)
            return;
        withTitlePage = check->isChecked();
    }
    if (!OutputDialogs::runPrintDialog(&printer))
        return;

    const bool spellCheckWasEnabled = prepareForOutput();
    QPainter painter;
    if (!painter.begin(&printer)) {
        finishOutput(spellCheckWasEnabled);
        warn(tr("Print"), tr("The printer could not be started."));
        return;
    }

    // The dialog's pages are 1-based; the renderers clamp the range to the
    // pages of their own pagination.
    const int first = printer.fromPage() >= 1 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? printer.toPage() - 1 : INT_MAX;

    if (withTitlePage) {
        painter.save();
        painter.scale(printer.logicalDpiX() / kOutputDpi, printer.logicalDpiY() / kOutputDpi);
        const double savedDpiX = m_screenplayLayout.dpiX();
        const double savedDpiY = m_screenplayLayout.dpiY();
        m_screenplayLayout.setLogicalDpi(kOutputDpi, kOutputDpi);
        printTitlePage(&painter);
        restoreLayoutDpi(savedDpiX, savedDpiY);
        painter.restore();
        const bool scriptPages = !showsLatestRevisionsForOutput() || latestRevisionsPageTotal() > 0;
        if (scriptPages && !printer.newPage()) {
            painter.end();
            finishOutput(spellCheckWasEnabled);
            warn(tr("Print"), tr("The printer could not begin the first screenplay page."));
            return;
        }
    }

    if (showsLatestRevisionsForOutput())
        renderLatestRevisionsPagedDocument(&painter, &printer, kOutputDpi, kOutputDpi, first, last,
                                           nullptr);
    else
        renderPagedDocument(&painter, &printer, kOutputDpi, kOutputDpi, first, last, nullptr);
    painter.end();
    finishOutput(spellCheckWasEnabled);
}
