/*
 * Turns a report into a document of one paragraph per line, with rule lines replaced by drawn
 * rulers. The original string is kept beside it, because the document no longer holds the
 * characters of those lines.
 */
#include "analytics/reporttextview.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLength>

ReportTextView::ReportTextView(const QString &report, QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setReport(report);
}

bool ReportTextView::isRuleLine(const QString &line)
{
    // This also keeps an empty line from reaching at(0). Nine equals signs remain ordinary text.
    if (line.size() < 10)
        return false;
    const QChar mark = line.at(0);
    if (mark != QLatin1Char('=') && mark != QLatin1Char('-'))
        return false;
    for (const QChar c : line) {
        if (c != mark)
            return false;
    }
    return true;
}

// Each line of the report is one paragraph, taken as plain text; a rule
// line is an empty paragraph with a line drawn across it.
void ReportTextView::setReport(const QString &report)
{
    m_report = report;
    QTextDocument *doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    // Saved before any ruler is set and passed to each new block; otherwise the paragraph after a
    // rule would inherit its ruler.
    const QTextBlockFormat plain = cursor.blockFormat();
    QTextBlockFormat rule = plain;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.beginEditBlock();
    const QStringList lines = report.split(QLatin1Char('\n'));
    // A cleared document already has one empty block, which takes the first line. Two lines
    // therefore make two blocks, with no blank one in front.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(plain);
        if (isRuleLine(lines.at(i)))
            cursor.setBlockFormat(rule);
        else
            cursor.insertText(lines.at(i));
    }
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}
