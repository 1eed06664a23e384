#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The one way pages reach a file: every PDF export and every print into a
// file is drawn in memory first and then replaces the target in one step,
// each write and the final rename checked. A failure leaves the previous
// file exactly as it was and is shown with the path and the system's reason.
class PagedOutput
{
public:
    // The pages to draw, 1-based and inclusive; 0 leaves that end open.
    struct PageRange
    {
        int from = 0;
        int to = 0;
    };
    // Draws the pages on a device that is ready; false when it could not.
    using PagePainter = std::function<bool(QPagedPaintDevice *device, const PageRange &range)>;

    // Writes a PDF of the given page layout and resolution. False, with a
    // reason, when the pages could not be drawn or the file not written.
    static bool writePdf(const QString &path, const QPageLayout &layout, int resolution,
                         const PagePainter &paint, QString *reason);

    // Prints on a printer whose dialog was accepted. A print into a file is
    // written as a PDF of the printer's page layout and resolution. A
    // failure is shown; false then.
    static bool print(QPrinter *printer, const PagePainter &paint, QWidget *parent = nullptr);

    // Asks for a PDF file to write: ".pdf" is added by the dialog, and to a
    // name that does without it. Empty when the writer cancelled.
    static QString askPdfPath(QWidget *parent, const QString &caption);

    // The "PDF Export Failed" warning naming the file and the reason.
    static void showPdfExportFailed(QWidget *parent, const QString &path, const QString &reason);

    // The reason given when the pages themselves could not be drawn.
    static QString drawingFailedText();
};
