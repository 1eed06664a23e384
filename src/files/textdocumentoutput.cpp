/*
 * Paints a rich-text document page by page onto a printer or a PDF, with a page number at the
 * bottom right. Both ways out hand PagedOutput a callback that runs the same paint routine, so
 * they share layout and numbering. That routine lays out a clone at a fixed screen resolution and
 * scales it up to the device, so line breaks do not follow the screen's or printer's own font
 * metrics.
 */
#include "files/textdocumentoutput.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace {

// The resolution the document is laid out at: the screen's, so that one of
// its pixels is one pixel of the report as shown in the program.
constexpr int kLayoutDpi = 96;
// Two centimetres in inches, or 75.6 layout pixels at 96 dpi.
constexpr double kMarginInches = 2.0 / 2.54;

QImage layoutMetricsDevice()
{
    // Nothing is drawn on this image; it only lends its resolution to the layout. 96 / 0.0254
    // rounds to 3780 dots per metre, which Qt reads back as 96 dpi.
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The 1-based pages to print, first to last; empty when last < first.
void pagesToPrint(const PagedOutput::PageRange &range, int pageCount, int &first, int &last)
{
    // Zero or less leaves that end open. Of 4 pages, a range of 2 to 9 gives 2 to 4, while one
    // starting at 6 gives 6 to 4 and the loop prints no page.
    first = range.from > 0 ? range.from : 1;
    last = range.to > 0 ? std::min(pageCount, range.to) : pageCount;
}

} // namespace

bool TextDocumentOutput::paint(const QTextDocument &source, QPagedPaintDevice *device,
                               const PagedOutput::PageRange &range)
{
    if (!device)
        return false;
    QPainter painter(device);
    if (!painter.isActive())
        return false;

    // Declared before the clone so that it is destroyed after it; the layout keeps a pointer to
    // this device.
    QImage metrics = layoutMetricsDevice();
    // The margin and page size below go onto a clone, so the caller's document keeps its own. The
    // clone has no parent, so it is owned here.
    const std::unique_ptr<QTextDocument> document(source.clone());
    document->documentLayout()->setPaintDevice(&metrics);
    // Device dots per layout pixel: 12.5 at 1200 dpi.
    const double scaleX = device->logicalDpiX() / double(kLayoutDpi);
    const double scaleY = device->logicalDpiY() / double(kLayoutDpi);
    const double margin = kMarginInches * kLayoutDpi;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(margin);
    document->rootFrame()->setFrameFormat(frame);
    // The page in layout pixels: 9600 dots across at a scale of 12.5 make 768. It has to be set
    // before pageCount() is asked, since it decides the page breaks.
    const QSizeF page(device->width() / scaleX, device->height() / scaleY);
    document->setPageSize(page);

    int first = 1;
    int last = 1;
    pagesToPrint(range, document->pageCount(), first, last);
    painter.setFont(document->defaultFont());
    for (int number = first; number <= last; ++number) {
        // The device already starts on a blank page, so a new one is asked for only from the
        // second printed page on.
        if (number > first && !device->newPage())
            return false;
        // This page's strip of the one tall document: with pages 1000 high, page 3 starts at 2000.
        // The clip is set after the translation because it is given in document coordinates.
        const QRectF view(0.0, (number - 1) * page.height(), page.width(), page.height());
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(0.0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Paper is white whatever the program's theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();

        // Drawn after restore(), so in device dots. The number is the page's place in the
        // document: printing 3 to 5 shows 3, 4 and 5.
        const QString label = QString::number(number);
        const QFontMetricsF font = painter.fontMetrics();
        const double right = device->width() - margin * scaleX;
        // The top of the digits lies 5 points below the bottom margin's edge, clear of the text.
        const double baseline = device->height() - margin * scaleY + font.ascent()
            + 5.0 * device->logicalDpiY() / 72.0;
        painter.drawText(QPointF(right - font.horizontalAdvance(label), baseline), label);
    }
    return painter.end();
}

bool TextDocumentOutput::print(const QTextDocument &document, QPrinter *printer, QWidget *parent)
{
    return PagedOutput::print(
        printer,
        [&document](QPagedPaintDevice *device, const PagedOutput::PageRange &range) {
            return paint(document, device, range);
        },
        parent);
}

bool TextDocumentOutput::writePdf(const QString &path, const QTextDocument &document, QString *reason)
{
    // A4 at a high-resolution printer's resolution, with the writer's
    // usual margins.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    return PagedOutput::writePdf(
        path, layout, 1200,
        [&document](QPagedPaintDevice *device, const PagedOutput::PageRange &range) {
            return paint(document, device, range);
        },
        reason);
}

void TextDocumentOutput::exportPdf(QWidget *parent, const QString &caption, const DocumentBuilder &build)
{
    // The path is asked for before the document is built, so a cancelled dialog costs no work. A
    // builder that returns false ends the export silently; only a failed write is reported.
    const QString path = PagedOutput::askPdfPath(parent, caption);
    if (path.isEmpty())
        return;
    QTextDocument document;
    if (!build(document))
        return;
    QString reason;
    if (!writePdf(path, document, &reason))
        PagedOutput::showPdfExportFailed(parent, path, reason);
}
