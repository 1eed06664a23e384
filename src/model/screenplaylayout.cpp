/*
 * Turns the format's inches into pixels, wraps a block's text into lines and maps between text
 * offsets and those lines. setLogicalDpi computes the page sizes and line height that the
 * measuring methods read, so it runs before anything is laid out. render cuts the text at each
 * newline, gives each paragraph its own QTextLayout, has layoutText wrap it and lists the lines of
 * all paragraphs in one flat list. locateCursor and cursorForX then work on that finished result,
 * converting between offsets in the block and offsets in a paragraph.
 */
#include "model/screenplaylayout.h"

#include "model/fontmanager.h"
#include "model/textunits.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

const QChar kEmDash(0x2014);

// Glyph advances are kept in 1/64 pixel, so at some DPIs a line of exactly
// the column's character count measures a fraction of a pixel too wide.
// Half a pixel of slack keeps 10 characters an inch at every DPI and is far
// less than one character.
constexpr double kWrapSlack = 0.5;

// A no-break space counts too, so a word may begin right after one.
bool isWrapSpace(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || c.isSpace();
}

QTextCharFormat runFormat(const ScreenplayLayout &layout, const TextFormatRange &run)
{
    QFont font = layout.scaledFont(run.pointSize > 0 ? run.pointSize : 12.0);
    font.setWeight(run.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(run.italic);
    font.setUnderline(run.underline);

    QTextCharFormat format;
    // All font properties are marked as set, so the run's font replaces the layout's base font
    // instead of being merged with it.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    if (run.textColor.isValid())
        format.setForeground(QBrush(run.textColor));
    else if (run.highlightColor.isValid())
        format.setForeground(QBrush(Qt::black));
    // Highlighted text with no colour of its own was made black above, so it does not take the
    // painter's pen colour.
    if (run.highlightColor.isValid())
        format.setBackground(QBrush(run.highlightColor));
    return format;
}

// The runs that reach into the paragraph [start, start + length), in
// paragraph coordinates. 64-bit arithmetic: stored runs may be anything.
QList<QTextLayout::FormatRange> paragraphRuns(const ScreenplayLayout &layout,
                                              const QList<TextFormatRange> &runs, int start,
                                              int length)
{
    QList<QTextLayout::FormatRange> result;
    for (const TextFormatRange &run : runs) {
        // For a paragraph at 6 of length 5, a run at 4 of length 4 gives from = max(0, -2) = 0 and
        // to = min(5, 2) = 2, so its first two characters are formatted.
        const qint64 from = std::max<qint64>(0, qint64(run.start) - start);
        const qint64 to = std::min<qint64>(length, qint64(run.start) + run.length - start);
        // Drops runs that lie wholly outside the paragraph and runs of zero or negative length.
        if (from >= to)
            continue;
        QTextLayout::FormatRange range;
        range.start = int(from);
        range.length = int(to - from);
        range.format = runFormat(layout, run);
        result.append(range);
    }
    return result;
}

} // namespace

ScreenplayLayout::ScreenplayLayout()
{
    // Without a screen (no GUI application yet) the layout works at 96 dpi.
    double dpiX = 96.0;
    double dpiY = 96.0;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            dpiX = screen->logicalDotsPerInchX();
            dpiY = screen->logicalDotsPerInchY();
        }
    }
    setLogicalDpi(dpiX, dpiY);
}

// Zero or negative values fall back to 96. At 96 dpi the page becomes 816 by 1056 pixels with a
// gap of 48. Blocks rendered earlier keep their old pixel positions and must be rendered again
// after a change.
void ScreenplayLayout::setLogicalDpi(double dpiX, double dpiY)
{
    m_dpiX = dpiX > 0.0 ? dpiX : 96.0;
    m_dpiY = dpiY > 0.0 ? dpiY : 96.0;
    const WritingFormat::Page &page = m_format.page();
    m_pageWidth = page.width * m_dpiX;
    m_pageHeight = page.height * m_dpiY;
    m_pageGap = page.pageGap * m_dpiY;
    // Comes after m_dpiY is set, because scaledFont sizes the font from it.
    m_lineSpacing = QFontMetricsF(scaledFont()).lineSpacing();
}

QRectF ScreenplayLayout::editorRect() const
{
    // Spans the full page width, since the left offset and column width come from each block's
    // format. At 96 dpi this is 816 by 864 pixels, starting 96 down.
    return QRectF(0.0, m_format.page().topMargin * m_dpiY, m_pageWidth, printableHeight());
}

double ScreenplayLayout::printableHeight() const
{
    const WritingFormat::Page &page = m_format.page();
    return m_pageHeight - (page.topMargin + page.bottomMargin) * m_dpiY;
}

const std::array<WritingFormat::Block, WritingFormat::FormatCount> &ScreenplayLayout::blocks() const
{
    return m_format.blocks();
}

QFont ScreenplayLayout::font() const
{
    return FontManager::screenplayFont();
}

QFont ScreenplayLayout::scaledFont(double pointSize) const
{
    QFont font = FontManager::screenplayFont();
    // 12 points at 96 dpi give 16 pixels, at 120 dpi 20. Qt rejects a pixel size of zero or less,
    // hence the minimum of 1.
    font.setPixelSize(std::max(1, qRound(pointSize * m_dpiY / 72.0)));
    // A monospaced face with no ligatures needs no shaping: it lays out
    // several times faster without it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double ScreenplayLayout::lineSpacing() const
{
    return m_lineSpacing;
}

const WritingFormat::Block &ScreenplayLayout::blockFormat(const ScreenplayBlock &block) const
{
    const auto &formats = m_format.blocks();
    // The dual-dialogue columns are never chosen here; a caller that wants one passes its format
    // to the second renderBlock.
    switch (block.type()) {
    case SceneHeading: return formats[WritingFormat::SceneHeadingFormat];
    case Character: return formats[WritingFormat::CharacterFormat];
    case Dialogue: return formats[WritingFormat::DialogueFormat];
    case Parenthetical: return formats[WritingFormat::ParentheticalFormat];
    case Transition: return formats[WritingFormat::TransitionFormat];
    default: return formats[WritingFormat::ActionFormat];
    }
}

// Only left and width carry meaning; top and height stay 0 because the height is known only after
// wrapping.
QRectF ScreenplayLayout::blockRect(const ScreenplayBlock &block) const
{
    const WritingFormat::Block &format = blockFormat(block);
    return QRectF(format.left * m_dpiX, 0.0, format.width * m_dpiX, 0.0);
}

double ScreenplayLayout::blockSpacing(const ScreenplayBlock &block) const
{
    // With a line spacing of 18, one blank line gives 14 pixels and one and a half give 23.
    // Dialogue has no space before it, and its -4 is raised to 0.
    const double s = blockFormat(block).spaceBefore * m_lineSpacing - 4.0;
    return s > 0.0 ? s : 0.0;
}

void ScreenplayLayout::layoutText(QTextLayout &layout, const ScreenplayBlock &block) const
{
    layoutText(layout, blockFormat(block), block.type());
}

void ScreenplayLayout::layoutText(QTextLayout &layout, const WritingFormat::Block &format,
                                  ScreenplayBlockType) const
{
    QTextOption option(Qt::Alignment(format.alignment));
    // A word longer than the column is broken inside rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const double width = format.width * m_dpiX + kWrapSlack;
    double y = 0.0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Sets the line's width, so it must come before height() is read and before the next
        // createLine, which continues where this line ends.
        applyEmDashWrapRule(layout, line, width);
        line.setPosition(QPointF(0.0, y));
        y += line.height() - 2.0;
    }
    layout.endLayout();
}

// Keeps a word together with the em dash that follows it. If "He waited" fills the line and the
// dash would open the next one, e is 9 and i walks back from 8 to 3, the start of "waited". The
// line is then narrowed to end before that word, so "waited" moves down with its dash.
void ScreenplayLayout::applyEmDashWrapRule(QTextLayout &layout, QTextLine &line, double width) const
{
    // The full width is tried first, because the line's text length is unknown until it has been
    // broken.
    line.setLineWidth(width);
    const QString &text = layout.text();
    const int lineStart = line.textStart();
    const int e = lineStart + line.textLength();
    if (e <= 0 || e >= text.size() || text.at(e) != kEmDash)
        return;
    int i = e - 1;
    // A space before the dash means no word is being parted from it, so the break stays.
    if (isWrapSpace(text.at(i)))
        return;
    while (i > lineStart && !isWrapSpace(text.at(i - 1)))
        --i;
    // The word starts the line, so there is no earlier place to break.
    if (i <= lineStart)
        return;
    int cursor = i;
    // On a left-aligned line this x is the width of the text before the word, and one pixel less
    // leaves no room for the word. The test below keeps the new width above zero.
    const double x = line.cursorToX(&cursor, QTextLine::Leading);
    if (x > 1.0)
        line.setLineWidth(x - 1.0);
}

// The block's own format and its formatting runs are both used.
ScreenplayLayout::RenderedBlock ScreenplayLayout::renderBlock(const ScreenplayBlock &block) const
{
    return render(block, blockFormat(block), true);
}

// The caller's column replaces the block's own, and formatting runs are left out.
ScreenplayLayout::RenderedBlock ScreenplayLayout::renderBlock(const ScreenplayBlock &block,
                                                              const WritingFormat::Block &format) const
{
    return render(block, format, false);
}

ScreenplayLayout::RenderedBlock ScreenplayLayout::render(const ScreenplayBlock &block,
                                                         const WritingFormat::Block &format,
                                                         bool withFormatting) const
{
    RenderedBlock rendered;
    const QString &text = block.text();
    const QFont font = scaledFont();
    int start = 0;
    double y = 0.0;
    // "ab\ncd" gives paragraphs (start 0, length 2) and (start 3, length 2). Empty text, or text
    // ending in a newline, still yields an empty last paragraph, so there is at least one layout.
    for (;;) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        const bool last = end < 0;
        if (last)
            end = int(text.size());
        const int length = end - start;

        // An empty paragraph is laid out as one space so that it gets a line with a height. Its
        // recorded length stays 0, which keeps the cursor off that space.
        auto layout = QSharedPointer<QTextLayout>::create(
            length > 0 ? text.mid(start, length) : QStringLiteral(" "), font);
        // Formats must be set before the lines are made, as they affect character widths and so
        // the wrapping.
        if (withFormatting && length > 0 && !block.formatRanges().isEmpty())
            layout->setFormats(paragraphRuns(*this, block.formatRanges(), start, length));

        const int layoutIndex = int(rendered.layouts.size());
        rendered.layouts.append({layout, start, length, y});
        layoutText(*layout, format, block.type());
        // Line tops are stored relative to the block, not to the paragraph.
        for (int j = 0; j < layout->lineCount(); ++j)
            rendered.lines.append({layoutIndex, j, y + layout->lineAt(j).y()});

        double h = layout->boundingRect().height();
        if (h <= 0.0)
            h = m_lineSpacing;
        y += h;
        if (last)
            break;
        start = end + 1;
    }
    rendered.height = y;
    return rendered;
}

bool ScreenplayLayout::locateCursor(const RenderedBlock &rendered, int position, int &lineIndex,
                                    int &positionInLayout) const
{
    lineIndex = -1;
    positionInLayout = 0;
    if (rendered.layouts.isEmpty() || rendered.lines.isEmpty())
        return false;

    // A position beyond the text falls to the last paragraph and is clamped to its end below.
    int paragraph = int(rendered.layouts.size()) - 1;
    for (int i = 0; i < rendered.layouts.size(); ++i) {
        const RenderedTextLayout &p = rendered.layouts.at(i);
        // Both ends count as inside. The newline between paragraphs keeps this unambiguous: in
        // "ab\ncd" position 2 is the end of the first and 3 the start of the second.
        if (p.start <= position && position <= p.start + p.length) {
            paragraph = i;
            break;
        }
    }
    const RenderedTextLayout &p = rendered.layouts.at(paragraph);
    positionInLayout = std::max(0, std::min(p.length, position - p.start));

    const QTextLayout &layout = *p.layout;
    // An offset where the text wraps belongs to the later line, so the cursor shows at that line's
    // start.
    QTextLine line = layout.lineForTextPosition(positionInLayout);
    if (!line.isValid()) {
        if (layout.lineCount() == 0)
            return false;
        line = layout.lineAt(layout.lineCount() - 1);
    }
    const int lineNumber = line.lineNumber();
    for (int i = 0; i < rendered.lines.size(); ++i) {
        const RenderedLine &l = rendered.lines.at(i);
        if (l.layoutIndex == paragraph && l.lineIndex == lineNumber) {
            lineIndex = i;
            return true;
        }
    }
    return false;
}

int ScreenplayLayout::cursorForX(const RenderedBlock &rendered, int lineIndex, double x) const
{
    if (lineIndex < 0 || lineIndex >= rendered.lines.size())
        return 0;
    const RenderedLine &l = rendered.lines.at(lineIndex);
    const RenderedTextLayout &p = rendered.layouts.at(l.layoutIndex);
    const QTextLine line = p.layout->lineAt(l.lineIndex);
    const int position = std::clamp(line.xToCursor(x, QTextLine::CursorBetweenCharacters), 0, p.length);
    // Snapping uses the paragraph's text because the position is still relative to it; the start
    // is added afterwards. This keeps the cursor out of the middle of a surrogate pair.
    return p.start + TextUnits::snapped(p.layout->text(), position);
}
