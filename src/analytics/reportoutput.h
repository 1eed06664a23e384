#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QTextDocument;
class QWidget;

// Printing and PDF export of a plain-text report, as every analytics window
// offers them: the print dialog at screen resolution, or A4 pages at high
// resolution into a PDF file the writer chooses.
class ReportOutput
{
public:
    using TextBuilder = std::function<QString()>;

    // Prints the text after the print dialog was accepted; a failure is
    // shown over `parent`.
    static void print(const QString &text, QWidget *parent = nullptr);
    // The same for a report laid out as a document (tables, bold headings).
    static void print(const QTextDocument &document, QWidget *parent = nullptr);
    // Asks for a PDF file (".pdf" added by the dialog, and to a name that
    // does without it), builds the text only then and writes it; the
    // previous file stays until the new one is complete. A failed write is
    // shown with the path and the system's reason.
    static void exportPdf(QWidget *parent, const QString &caption, const TextBuilder &text);

    // A row with "Print" and "Export PDF" for the window's report (after a
    // stretch when leadingStretch). The text is built afresh at each use.
    static QHBoxLayout *buttonRow(QWidget *window, const QString &exportCaption, TextBuilder text,
                                  bool leadingStretch = false);
};
