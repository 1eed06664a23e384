#pragma once

#include "files/pagedoutput.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing and PDF writing of a report held in a rich-text document. The
// document is laid out on pages at screen resolution and drawn scaled onto
// the device, so that what its markup gives in pixels (indents, margins,
// rules) keeps the size it has on screen at any printer resolution. Pages
// have 2 cm margins and a page number at the bottom right.
class TextDocumentOutput
{
public:
    // Fills the document to be written; false when there is nothing to write.
    using DocumentBuilder = std::function<bool(QTextDocument &document)>;

    // Draws the pages of the range on a device that is ready (a printer set
    // up by its dialog, a PDF writer). False when the device could not be
    // painted on.
    static bool paint(const QTextDocument &document, QPagedPaintDevice *device,
                      const PagedOutput::PageRange &range);
    // Prints on a printer whose dialog was accepted; a failure is shown.
    static bool print(const QTextDocument &document, QPrinter *printer, QWidget *parent = nullptr);
    // An A4 PDF that replaces the target only when complete; false, with
    // the system's reason, when it could not be written.
    static bool writePdf(const QString &path, const QTextDocument &document, QString *reason);
    // Asks for a PDF file (".pdf" added by the dialog, and to a name that
    // does without it), builds the document only then and writes it. A
    // failed write is shown with the path and the system's reason.
    static void exportPdf(QWidget *parent, const QString &caption, const DocumentBuilder &build);
};
