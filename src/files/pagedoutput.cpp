/*
 * Turns a page-painting callback into a PDF file or a print job, and shows the warnings for both.
 * writePdf and a print into a PDF file share writeDrawnPdf, which paints into a byte array and
 * then hands that to writeFileReplacing; other prints paint straight on the printer. writePdf
 * leaves the reporting to its caller, while print shows its own failures.
 */
#include "files/pagedoutput.h"

#include "files/filedialogs.h"
#include "files/savetarget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PagedOutput", text);
}

void warn(QWidget *parent, const QString &title, const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // Plain text keeps a path or system message that holds markup characters from being rendered
    // as rich text.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setInformativeText(details);
    box.exec();
}

QString pathAndReason(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + (reason.isEmpty() ? QString() : QLatin1String("\n") + reason);
}

// Both callers fill this by position, so the order of the members matters.
struct PdfSetup
{
    QPageLayout layout;
    int resolution = 96;
    QString title;
    QString creator;
};

// The pages are drawn into memory; only a complete document is written,
// through a temporary file that replaces the target once every byte is in.
bool writeDrawnPdf(const QString &path, const PdfSetup &setup, const PagedOutput::PagePainter &paint,
                   const PagedOutput::PageRange &range, QString *reason)
{
    // A target that can never be replaced is refused before any drawing.
    if (!isReplaceableSaveTarget(path, reason))
        return false;
    QByteArray bytes;
    bool drawn = false;
    {
        // The inner scope ends the writer first and then the buffer it writes to, so nothing still
        // holds the array when it is saved below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(setup.resolution);
        writer.setPageLayout(setup.layout);
        writer.setTitle(setup.title);
        if (!setup.creator.isEmpty())
            writer.setCreator(setup.creator);
        drawn = paint(&writer, range);
    }
    if (!drawn) {
        *reason = PagedOutput::drawingFailedText();
        return false;
    }
    return writeFileReplacing(path, bytes, reason);
}

} // namespace

// The reason must point to a string: a drawing failure is stored through it without a null check.
bool PagedOutput::writePdf(const QString &path, const QPageLayout &layout, int resolution,
                           const PagePainter &paint, QString *reason)
{
    return writeDrawnPdf(path, {layout, resolution, QString(), QString()}, paint, PageRange(), reason);
}

bool PagedOutput::print(QPrinter *printer, const PagePainter &paint, QWidget *parent)
{
    // QPrinter gives 0 for both ends when no range was chosen, which PageRange reads as open at
    // both ends.
    const PageRange range{printer->fromPage(), printer->toPage()};
    const QString file = printer->outputFileName();
    // A PDF format without a file name still goes to the printer itself; it takes both to count as
    // a print into a file.
    if (printer->outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
        if (paint(printer, range))
            return true;
        warn(parent, tr("Print Failed"), tr("The pages could not be printed."), printer->printerName());
        return false;
    }

    // The printer's own file output writes in place and never reports a
    // failed write: the pages go through the PDF writer instead.
    const PdfSetup setup{printer->pageLayout(), printer->resolution(), printer->docName(),
                         printer->creator()};
    QString reason;
    if (writeDrawnPdf(file, setup, paint, range, &reason))
        return true;
    warn(parent, tr("Print Failed"), tr("The printed pages could not be written to:"),
         pathAndReason(file, reason));
    return false;
}

QString PagedOutput::askPdfPath(QWidget *parent, const QString &caption)
{
    QString path = FileDialogs::getSaveFileName(parent, caption, QString(), tr("PDF Files (*.pdf)"),
                                                QStringLiteral("pdf"));
    // A cancelled dialog must stay empty and not become ".pdf". The test ignores case, so
    // "Script.PDF" is kept and "Script" becomes "Script.pdf".
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    return path;
}

void PagedOutput::showPdfExportFailed(QWidget *parent, const QString &path, const QString &reason)
{
    warn(parent, tr("PDF Export Failed"), tr("The PDF could not be written to:"),
         pathAndReason(path, reason));
}

QString PagedOutput::drawingFailedText()
{
    return tr("The pages could not be drawn.");
}
