#include "analytics/wrappedtextlines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

int wordEnd(const QString &text, int from, int at)
{
    while (at > from && text.at(at - 1).isSpace())
        --at;
    return at;
}

// The widths of the pieces of text between two places a line may end, for
// one font. Report lists repeat their words (labels, names, times), so each
// is measured once per font for the whole program (on the one GUI thread).
QHash<QString, qreal> &pieceWidths(const QFont &font)
{
    static QHash<QString, QHash<QString, qreal>> widths;
    QHash<QString, qreal> &ofFont = widths[font.key()];
    if (ofFont.size() > 50000)
        ofFont.clear();
    return ofFont;
}

qreal pieceWidth(QHash<QString, qreal> &widths, const QFontMetricsF &metrics, const QString &piece)
{
    const auto known = widths.constFind(piece);
    if (known != widths.constEnd())
        return known.value();
    const qreal width = metrics.horizontalAdvance(piece);
    widths.insert(piece, width);
    return width;
}

} // namespace

WrappedTextLines::WrappedTextLines(const QString &text, const QFont &font) : m_font(font)
{
    const QFontMetricsF metrics(font);
    m_lineHeight = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    QHash<QString, qreal> &widths = pieceWidths(font);
    for (const QString &paragraphText : text.split(QLatin1Char('\n'))) {
        Paragraph paragraph;
        paragraph.text = paragraphText;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraphText);
        int previous = 0;
        qreal x = 0;
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
            const int end = wordEnd(paragraphText, previous, int(at));
            paragraph.breaks.append(int(at));
            paragraph.wordEndX.append(x + pieceWidth(widths, metrics, paragraphText.mid(previous, end - previous)));
            x += pieceWidth(widths, metrics, paragraphText.mid(previous, int(at) - previous));
            paragraph.breakX.append(x);
            previous = int(at);
        }
        m_paragraphs.append(paragraph);
    }
}

QList<WrappedTextLines::Line> WrappedTextLines::lines(qreal width) const
{
    if (width != m_linesWidth) {
        m_lines.clear();
        for (int i = 0; i < m_paragraphs.size(); ++i)
            breakParagraph(i, width, m_lines);
        m_linesWidth = width;
    }
    return m_lines;
}

// The longest run of whole words that fits, blanks at its end not counted;
// a word wider than the whole width is cut where it reaches it.
void WrappedTextLines::breakParagraph(int index, qreal width, QList<Line> &lines) const
{
    const Paragraph &p = m_paragraphs.at(index);
    const int size = int(p.text.size());
    if (size == 0) {
        lines.append({index, 0, 0});
        return;
    }
    int start = 0;
    qreal startX = 0; // valid while the line starts where a line may end
    bool atBreak = true;
    int next = 0;     // the first break past start
    while (start < size) {
        while (next < p.breaks.size() && p.breaks.at(next) <= start)
            ++next;
        int end = -1;
        int k = next;
        if (atBreak) {
            for (; k < p.breaks.size() && std::abs(p.wordEndX.at(k) - startX) <= width + 0.01; ++k)
                end = p.breaks.at(k);
        }
        if (end >= 0) {
            startX = p.breakX.at(k - 1);
            atBreak = true;
        } else {
            // The next word alone is wider than the line: as much of it as fits.
            end = cutInsideWord(p, start, width);
            const qsizetype at = std::lower_bound(p.breaks.cbegin(), p.breaks.cend(), end) - p.breaks.cbegin();
            atBreak = at < p.breaks.size() && p.breaks.at(at) == end;
            if (atBreak)
                startX = p.breakX.at(at);
        }
        lines.append({index, start, end - start});
        start = end;
    }
}

// Rare (a word wider than the line): measured piece by piece, up to the
// end of the word at most; the blanks after it stay on this line.
int WrappedTextLines::cutInsideWord(const Paragraph &p, int start, qreal width) const
{
    const QFontMetricsF metrics(m_font);
    const int size = int(p.text.size());
    int end = start + 1;
    while (end < size && !p.text.at(end).isSpace()
           && metrics.horizontalAdvance(p.text.mid(start, end + 1 - start)) <= width + 0.01)
        ++end;
    if (end < size && p.text.at(end).isLowSurrogate())
        ++end;
    while (end < size && p.text.at(end).isSpace())
        ++end;
    return end;
}

QString WrappedTextLines::lineText(const Line &line) const
{
    return m_paragraphs.at(line.paragraph).text.mid(line.start, line.length);
}

qreal WrappedTextLines::naturalWidth() const
{
    qreal widest = 0;
    for (const Paragraph &paragraph : m_paragraphs) {
        if (!paragraph.wordEndX.isEmpty())
            widest = std::max(widest, std::abs(paragraph.wordEndX.last()));
    }
    return widest;
}

void WrappedTextLines::draw(QPainter *painter, const QPointF &topLeft, qreal width, const QFont &font) const
{
    painter->setFont(font);
    qreal y = topLeft.y() + m_ascent;
    for (const Line &line : lines(width)) {
        painter->drawText(QPointF(topLeft.x(), y), lineText(line));
        y += m_lineHeight;
    }
}
