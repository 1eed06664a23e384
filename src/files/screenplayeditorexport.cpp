// PDF export, printing and the colour check before either of them.
#include "model/screenplayeditor.h"

#include "files/exportoptionsdialog.h"
#include "files/outputdialogs.h"
#include "files/pagedoutput.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace {

// The resolution the pages are laid out at: a Letter sheet of 8.5 by 11 inches is 816 by 1056
// units. The PDF is written at this resolution.
const double kOutputDpi = 96.0;

void warn(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

// Turning revision mode on overrides the latest-revisions view, and the output is then the full
// script. PDF export and printing both ask here, so they pick the same renderer and agree on
// whether script pages follow the title page.
bool ScreenplayEditor::showsLatestRevisionsForOutput() const
{
    return m_mainScriptViewMode == LatestRevisions && !m_revisionMode;
}

// A negative count adds nothing: units of 3, -1 and 2 pages total 5. Zero tells the callers that
// no script page follows the title page.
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

    // Cancelling here or in the options returns before the editor has been prepared for output, so
    // there is nothing to undo.
    const QString path = PagedOutput::askPdfPath(nullptr, tr("Export PDF"));
    if (path.isEmpty())
        return;

    QString reason;
    if (!writePdfFile(path, withTitlePage, watermark, &reason)) {
        PagedOutput::showPdfExportFailed(nullptr, path, reason);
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
    // Closing the box by any other button opens nothing.
    if (box.clickedButton() == openPdf)
        OutputDialogs::openUrl(QUrl::fromLocalFile(path));
    else if (box.clickedButton() == openFolder)
        OutputDialogs::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// Brackets the painting between prepareForOutput() and finishOutput(). The value from the first
// must reach the second, so an early return between them would leave the editor in its output
// state.
bool ScreenplayEditor::writePdfFile(const QString &path, bool withTitlePage,
                                    const PdfWatermarkOptions &watermark, QString *reason)
{
    // Tag marks, selections and spelling marks stay off the pages.
    const bool spellCheckWasEnabled = prepareForOutput();
    // The renderers place everything from the paper's edge.
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    // The page range is ignored because an export covers the whole document.
    const bool written = PagedOutput::writePdf(
        path, letter, int(kOutputDpi),
        [&](QPagedPaintDevice *device, const PagedOutput::PageRange &) {
            return paintPdfPages(device, withTitlePage, watermark);
        },
        reason);
    // Runs after a failed write as well, before the result is returned.
    finishOutput(spellCheckWasEnabled);
    return written;
}

// Draws the title page, if wanted, and then the script with one painter. The painter starts on the
// first page, so newPage() is needed only between the two parts; calling it with no script to
// follow would leave a blank last page.
bool ScreenplayEditor::paintPdfPages(QPagedPaintDevice *device, bool withTitlePage,
                                     const PdfWatermarkOptions &watermark)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;

    // An empty latest-revisions view has no script page to follow the title.
    const bool scriptPages = !showsLatestRevisionsForOutput() || latestRevisionsPageTotal() > 0;
    bool pagesWritten = true;
    if (withTitlePage) {
        exportPdfTitlePage(&painter, device);
        paintPdfWatermark(&painter, device, watermark);
        if (scriptPages)
            pagesWritten = device->newPage();
    }
    if (pagesWritten && scriptPages) {
        if (showsLatestRevisionsForOutput())
            renderLatestRevisionsPagedDocument(&painter, device, kOutputDpi, kOutputDpi, 0,
                                               INT_MAX, &watermark);
        else
            renderPagedDocument(&painter, device, kOutputDpi, kOutputDpi, 0, INT_MAX, &watermark);
        // The renderers' page failures are read from this member, not from a return value.
        pagesWritten = !m_outputPageFailed;
    }
    // Ended on its own line because pagesWritten && painter.end() would skip end() after a failed
    // page.
    const bool ended = painter.end();
    return pagesWritten && ended;
}

// ---- printing -----------------------------------------------------------

void ScreenplayEditor::printProject()
{
    QPrinter printer(QPrinter::ScreenResolution);
    // Full page with zero margins puts the origin at the paper's edge, where the renderers measure
    // from.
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
        // Cancel stops the whole print job; to print without the title page the user unticks the
        // box and presses OK.
        if (question.exec() != QMessageBox::Ok)
            return;
        withTitlePage = check->isChecked();
    }
    if (!OutputDialogs::runPrintDialog(&printer))
        return;

    // Comes after the last dialog that can cancel, so finishOutput() below is reached once this
    // has run.
    const bool spellCheckWasEnabled = prepareForOutput();
    PagedOutput::print(&printer, [&](QPagedPaintDevice *device, const PagedOutput::PageRange &range) {
        return printPages(device, range.from, range.to, withTitlePage);
    });
    finishOutput(spellCheckWasEnabled);
}

// The range applies to script pages; the title page is governed by withTitlePage alone. A page
// that cannot be started after the title page is reported here and still returns true.
bool ScreenplayEditor::printPages(QPagedPaintDevice *device, int fromPage, int toPage,
                                  bool withTitlePage)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;

    // The dialog's pages are 1-based; the renderers clamp the range to the
    // pages of their own pagination.
    const int first = fromPage >= 1 ? fromPage - 1 : 0;
    // Pages 2 to 4 become indexes 1 to 3; 0 and 0 become 0 to INT_MAX, the whole script.
    const int last = toPage > 0 ? toPage - 1 : INT_MAX;

    if (withTitlePage) {
        painter.save();
        // Maps layout units to device dots: at 600 dpi the factor is 600 / 96 = 6.25. The save()
        // and restore() around it keep this scale off the script pages, whose renderers are given
        // the device themselves.
        painter.scale(device->logicalDpiX() / kOutputDpi, device->logicalDpiY() / kOutputDpi);
        // The layout is a member that outlives the job, so its resolution is remembered and put
        // back once the title page is drawn.
        const double savedDpiX = m_screenplayLayout.dpiX();
        const double savedDpiY = m_screenplayLayout.dpiY();
        m_screenplayLayout.setLogicalDpi(kOutputDpi, kOutputDpi);
        printTitlePage(&painter);
        restoreLayoutDpi(savedDpiX, savedDpiY);
        painter.restore();
        const bool scriptPages = !showsLatestRevisionsForOutput() || latestRevisionsPageTotal() > 0;
        // newPage() is not called when there is no script page, so a title page alone ends the job
        // without a blank sheet.
        if (scriptPages && !device->newPage()) {
            // The job ends after the title page, with its own explanation.
            painter.end();
            warn(tr("Print"), tr("The printer could not begin the first screenplay page."));
            return true;
        }
    }

    // Printing passes no watermark, unlike the PDF path.
    if (showsLatestRevisionsForOutput())
        renderLatestRevisionsPagedDocument(&painter, device, kOutputDpi, kOutputDpi, first, last,
                                           nullptr);
    else
        renderPagedDocument(&painter, device, kOutputDpi, kOutputDpi, first, last, nullptr);
    return painter.end();
}
