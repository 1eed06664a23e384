#include "files/textdocumentoutput.h"

#include "files/filedialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace {

// The resolution the document is laid out at: the screen's, so that one of
// its pixels is one pixel of the report as shown in the program.
constexpr int kLayoutDpi = 96;
constexpr double kMarginInches = 2.0 / 2.54;

QImage layoutMetricsDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The 1-based pages to print, first to last; empty when last < first.
void pagesToPrint(const QPagedPaintDevice *device, int pageCount, int &first, int &last)
{
    first = 1;
    last = pageCount;
    const auto *printer = dynamic_cast<const QPrinter *>(device);
    if (!printer || printer->printRange() != QPrinter::PageRange)
        return;
    if (printer->fromPage() > 0)
        first = std::max(1, printer->fromPage());
    if (printer->toPage() > 0)
        last = std::min(pageCount, printer->toPage());
}

} // namespace

bool TextDocumentOutput::print(const QTextDocument &source, QPagedPaintDevice *device)
{
    if (!device)
        return false;
    QPainter painter(device);
    if (!painter.isActive())
        return false;

    QImage metrics = layoutMetricsDevice();
    const std::unique_ptr<QTextDocument> document(source.clone());
    document->documentLayout()->setPaintDevice(&metrics);
    const double scaleX = device->logicalDpiX() / double(kLayoutDpi);
    const double scaleY = device->logicalDpiY() / double(kLayoutDpi);
    const double margin = kMarginInches * kLayoutDpi;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(margin);
    document->rootFrame()->setFrameFormat(frame);
    const QSizeF page(device->width() / scaleX, device->height() / scaleY);
    document->setPageSize(page);

    int first = 1;
    int last = 1;
    pagesToPrint(device, document->pageCount(), first, last);
    painter.setFont(document->defaultFont());
    for (int number = first; number <= last; ++number) {
        if (number > first && !device->newPage())
            return false;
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

        const QString label = QString::number(number);
        const QFontMetricsF font = painter.fontMetrics();
        const double right = device->width() - margin * scaleX;
        const double baseline = device->height() - margin * scaleY + font.ascent()
            + 5.0 * device->logicalDpiY() / 72.0;
        painter.drawText(QPointF(right - font.horizontalAdvance(label), baseline), label);
    }
    return painter.end();
}

bool TextDocumentOutput::writePdf(const QString &path, const QTextDocument &document, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    bool printed = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200); // a high-resolution printer's
        writer.setPageSize(QPageSize(QPageSize::A4));
        printed = print(document, &writer);
    }
    if (!printed) {
        file.cancelWriting();
        *reason = QObject::tr("The pages could not be drawn.");
        return false;
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

void TextDocumentOutput::exportPdf(QWidget *parent, const QString &caption, const DocumentBuilder &build)
{
    QString path = FileDialogs::getSaveFileName(parent, caption, QString(),
                                                QObject::tr("PDF Files (*.pdf)"),
                                                QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    QTextDocument document;
    if (!build(document))
        return;
    QString reason;
    if (writePdf(path, document, &reason))
        return;
    QMessageBox box(QMessageBox::Warning, QObject::tr("PDF Export Failed"),
                    QObject::tr("The PDF could not be written to:"), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QDir::toNativeSeparators(path)
                           + (reason.isEmpty() ? QString() : QLatin1String("\n") + reason));
    box.exec();
}
