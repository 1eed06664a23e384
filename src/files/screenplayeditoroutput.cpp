// Paged rendering of ScreenplayEditor: the script's pages, their labels and
// the watermark onto a PDF writer or a printer, and the preparation of the
// editor around an output.
#include "model/screenplayeditor.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pages a pagination fills: the last item's page counts even when it ends
// right at that page's top.
int pagesOf(const QList<LayoutItem> &items, double printableHeight)
{
    if (items.isEmpty() || printableHeight <= 0.0)
        return 1;
    const LayoutItem &last = items.last();
    const int byHeight = int(std::ceil((last.y + last.height) / printableHeight - 1e-9));
    return std::max({1, byHeight, last.page + 1});
}

void clampRange(int pageCount, int &first, int &last)
{
    const int lastIndex = std::max(0, pageCount - 1);
    first = std::max(0, std::min(first, lastIndex));
    last = std::max(first, std::min(last, lastIndex));
}

} // namespace

// The number sits 7.25 in from the paper's left edge with its baseline half
// an inch below the top; a revision header ends four spaces before it.
void ScreenplayEditor::drawOutputPageHeader(QPainter *painter, const QString &label,
                                            const QString &revisionHeader) const
{
    const double dpiX = m_screenplayLayout.dpiX();
    const double dpiY = m_screenplayLayout.dpiY();
    QFont font = m_screenplayLayout.font();
    font.setPixelSize(std::max(1, int(12.0 * dpiY / 72.0)));
    painter->setPen(Qt::black);
    painter->setFont(font);
    const QPointF anchor(7.25 * dpiX, 0.5 * dpiY);
    if (!revisionHeader.isEmpty()) {
        const QFontMetricsF metrics(font);
        const double gap = metrics.horizontalAdvance(QStringLiteral("    "));
        const double width = metrics.horizontalAdvance(revisionHeader);
        painter->drawText(QPointF(anchor.x() - gap - width, anchor.y()), revisionHeader);
    }
    painter->drawText(anchor, QStringLiteral("%1.").arg(label));
}

void ScreenplayEditor::renderPagedDocument(QPainter *painter, QPagedPaintDevice *device,
                                           double dpiX, double dpiY, int firstPage, int lastPage,
                                           const PdfWatermarkOptions *watermark)
{
    m_outputPageFailed = false;
    if (!painter || !device || dpiX <= 0.0 || dpiY <= 0.0)
        return;
    const double savedDpiX = m_screenplayLayout.dpiX();
    const double savedDpiY = m_screenplayLayout.dpiY();
    m_screenplayLayout.setLogicalDpi(dpiX, dpiY);

    // One pagination at the output resolution; every page printed comes
    // from it, so page count and page contents always agree. A script that
    // cannot be changed keeps its editorial colours (the colour check could
    // not take them out), so its pages leave them out here.
    const QList<ScreenplayBlock> blocks =
        canModifyScreenplay() ? m_screenplayBlocks : blocksWithoutEditorialColors(m_screenplayBlocks);
    const QList<LayoutItem> items = paginatorFor(blocks, m_liveContinuedSpeech).buildLayoutItems();
    const double printable = m_screenplayLayout.printableHeight();
    int first = firstPage;
    int last = lastPage;
    clampRange(pagesOf(items, printable), first, last);

    painter->save();
    painter->scale(device->logicalDpiX() / dpiX, device->logicalDpiY() / dpiY);
    const QString revisionHeader = displayedRevisionHeaderText();
    for (int page = first; page <= last; ++page) {
        if (page != first && !device->newPage()) {
            m_outputPageFailed = true;
            break;
        }
        const QString label = m_revisionMode ? revisionModePageLabel(page)
                                             : (page == 0 ? QString() : QString::number(page + 1));
        paintOutputPage(painter, device, {label, revisionHeader, blocks, items, page}, watermark);
    }

    restoreLayoutDpi(savedDpiX, savedDpiY);
    painter->restore();
}

void ScreenplayEditor::renderLatestRevisionsPagedDocument(QPainter *painter,
                                                          QPagedPaintDevice *device, double dpiX,
                                                          double dpiY, int firstPage, int lastPage,
                                                          const PdfWatermarkOptions *watermark)
{
    m_outputPageFailed = false;
    if (m_latestRevisionPageUnits.isEmpty() || !painter || !device || dpiX <= 0.0 || dpiY <= 0.0)
        return;
    const double savedDpiX = m_screenplayLayout.dpiX();
    const double savedDpiY = m_screenplayLayout.dpiY();
    m_screenplayLayout.setLogicalDpi(dpiX, dpiY);
    // The pages as they now read, laid out at the output's resolution; the
    // view's own units come back at the screen's afterwards.
    const bool rebuild = isScriptLocked();
    if (rebuild)
        rebuildLatestRevisionPageUnits();
    auto restore = [&]() {
        restoreLayoutDpi(savedDpiX, savedDpiY);
        if (rebuild)
            rebuildLatestRevisionPageUnits();
    };

    const int total = latestRevisionsPageTotal();
    if (total <= 0) {
        restore();
        return;
    }
    int first = firstPage;
    int last = lastPage;
    clampRange(total, first, last);

    painter->save();
    painter->scale(device->logicalDpiX() / dpiX, device->logicalDpiY() / dpiY);
    // Walked on a copy, so nothing can change the list under the loop.
    const QList<LatestRevisionPageUnit> units = m_latestRevisionPageUnits;
    int pageIndex = 0;
    bool rendered = false;
    for (const LatestRevisionPageUnit &unit : units) {
        // The view belongs to a locked script, which keeps its editorial
        // colours: a page that has any is painted from a colour-free copy.
        const bool coloured = std::any_of(unit.blocks.cbegin(), unit.blocks.cend(),
                                          [](const ScreenplayBlock &b) { return b.hasEditorialColors(); });
        const QList<ScreenplayBlock> blocks =
            coloured ? blocksWithoutEditorialColors(unit.blocks) : unit.blocks;
        const QList<LayoutItem> items =
            coloured ? itemsRenderedAgain(unit.layoutItems, blocks) : unit.layoutItems;
        for (int j = 0; j < unit.pageCount; ++j, ++pageIndex) {
            if (pageIndex < first || pageIndex > last)
                continue;
            if (rendered && !device->newPage()) {
                m_outputPageFailed = true;
                restore();
                painter->restore();
                return;
            }
            rendered = true;
            // Page 1 carries no number; sub-pages print with their letters.
            const QString label = (j == 0 && unit.pageNumber == 1 && unit.labelSuffix.isEmpty())
                                      ? QString()
                                      : productionPageLabel(unit.pageNumber, unit.labelSuffix, j);
            paintOutputPage(painter, device,
                            {label, revisionHeaderText(unit.revisionId), blocks, items, j}, watermark);
        }
    }

    restore();
    painter->restore();
}

void ScreenplayEditor::paintOutputPage(QPainter *painter, QPagedPaintDevice *device,
                                       const OutputPage &page, const PdfWatermarkOptions *watermark)
{
    const QRectF area = m_screenplayLayout.editorRect();
    painter->save();
    if (!page.label.isEmpty())
        drawOutputPageHeader(painter, page.label, page.revisionHeader);
    painter->setClipRect(area, Qt::ReplaceClip);
    painter->translate(area.topLeft());
    painter->translate(0.0, -page.page * m_screenplayLayout.printableHeight());
    paintEditorForBlocks(painter, false, page.blocks, page.items, page.page, false);
    painter->restore();
    if (watermark && watermark->enabled)
        paintPdfWatermark(painter, device, *watermark);
}

// The same places and page-break marks with each piece's text laid out
// again from `blocks` (a unit's pieces are laid out whole, from line 0).
QList<LayoutItem> ScreenplayEditor::itemsRenderedAgain(QList<LayoutItem> items,
                                                       const QList<ScreenplayBlock> &blocks) const
{
    for (LayoutItem &item : items) {
        if (item.isDualDialogue || item.blockIndex < 0 || item.blockIndex >= blocks.size())
            continue;
        item.rendered = m_screenplayLayout.renderBlock(blocks.at(item.blockIndex));
        item.startLine = 0;
        item.lineCount = std::min(item.lineCount, int(item.rendered.lines.size()));
    }
    return items;
}

void ScreenplayEditor::paintPdfWatermark(QPainter *painter, QPagedPaintDevice *device,
                                         const PdfWatermarkOptions &options)
{
    const QString text = options.text.trimmed();
    if (!painter || !device || !options.enabled || text.isEmpty())
        return;
    painter->save();
    painter->resetTransform();
    const double w = device->width();
    const double h = device->height();
    const double dx = device->logicalDpiX();
    const double dy = device->logicalDpiY();

    painter->setPen(QColor(80, 80, 80, 37));
    QFont font(QStringLiteral("Courier Prime"));
    font.setWeight(QFont::Bold);

    if (options.placement == 2) {
        font.setPixelSize(std::max(1, int(dy * 16.0 / 72.0)));
        painter->setFont(font);
        painter->drawText(QRectF(0.75 * dx, h - 0.9 * dy, w - 1.5 * dx, 0.55 * dy), Qt::AlignCenter,
                          text);
        painter->restore();
        return;
    }

    // Shrink until the widest line fits six inches, but never below 12 px.
    int pixelSize = int(dy * 42.0 / 72.0);
    const QStringList lines = text.split(QLatin1Char('\n'));
    while (pixelSize > 12) {
        font.setPixelSize(pixelSize);
        const QFontMetricsF metrics(font);
        double widest = 0.0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= 6.0 * dx)
            break;
        --pixelSize;
    }
    font.setPixelSize(std::max(1, pixelSize));
    painter->setFont(font);

    QRectF box;
    if (options.placement == 1) {
        box = QRectF((w - 6.0 * dx) / 2.0, (h - 1.5 * dy) / 2.0, 6.0 * dx, 1.5 * dy);
    } else {
        painter->translate(w / 2.0, h / 2.0);
        painter->rotate(-35.0);
        box = QRectF(-3.0 * dx, -0.75 * dy, 6.0 * dx, 1.5 * dy);
    }
    painter->drawText(box, Qt::AlignCenter, text);
    painter->restore();
}

// Back to the screen's resolution; the page view's pagination is laid out
// afresh there when the output ran at another one.
void ScreenplayEditor::restoreLayoutDpi(double dpiX, double dpiY)
{
    const bool changed = m_screenplayLayout.dpiX() != dpiX || m_screenplayLayout.dpiY() != dpiY;
    m_screenplayLayout.setLogicalDpi(dpiX, dpiY);
    if (changed)
        rebuildEntireLayout();
}

QList<ScreenplayBlock> ScreenplayEditor::blocksWithoutEditorialColors(QList<ScreenplayBlock> blocks)
{
    for (ScreenplayBlock &block : blocks)
        block.clearEditorialColors();
    return blocks;
}

// ---- output preparation -------------------------------------------------

// Output shows the script as it reads: no tag boxes, no selection marks,
// no spelling waves.
bool ScreenplayEditor::prepareForOutput()
{
    if (m_tagMode) {
        m_tagMode = false;
        Q_EMIT repaintRequested();
    }
    m_selectedBlockIds.clear();
    m_selectionStartBlock = -1;
    m_selectionStartPos = 0;
    m_selectionEndBlock = -1;
    m_selectionEndPos = 0;
    const bool spellCheckWasEnabled = m_spellCheckEnabled;
    if (m_spellCheckEnabled) {
        m_spellCheckEnabled = false;
        Q_EMIT repaintRequested();
    }
    return spellCheckWasEnabled;
}

void ScreenplayEditor::finishOutput(bool spellCheckWasEnabled)
{
    if (m_spellCheckEnabled != spellCheckWasEnabled) {
        m_spellCheckEnabled = spellCheckWasEnabled;
        Q_EMIT repaintRequested();
    }
}
