#pragma once

#include <QString>
#include <QStringList>

// Reading the PDFs a test wrote back with poppler's command-line tools
// (pdftotext, pdfinfo), as a reader of the file would see them.
namespace PdfTools {

// What the tool printed, or an empty string when it could not run or failed.
QString toolOutput(const QString &program, const QStringList &arguments);

enum class TextMode { Raw, Layout };
// The text of one page (1-based), or of the whole file when page is 0.
QString text(const QString &path, int page = 0, TextMode mode = TextMode::Raw);

// The number of pages, or -1 when the file cannot be read as a PDF.
int pageCount(const QString &path);

// The page's size in points as pdfinfo gives it, e.g. "612 x 792".
QString pageSize(const QString &path, int page = 1);

} // namespace PdfTools
