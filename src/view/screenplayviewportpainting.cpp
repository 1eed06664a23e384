// Painting of the page view: the page stack with revision fills and marks,
// note icons, page labels, the rails, the editor's text and the save notice.
#include "view/screenplayviewport.h"

#include "model/clock.h"
#include "model/screenplayeditor.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The colours of one paint pass. paintEvent, paintLatestRevisionView and paintSaveToast each fetch
// a fresh copy through themeFor, so no palette is cached and a theme change shows at the next
// repaint.
struct Theme
{
    QColor background;
    QColor page;
    QColor border;
    // Shared by pages with a nonzero revision status and by pages of a revision still in progress,
    // where it replaces even the release's own colour.
    QColor revisedPage;
    // Both themes give this colour a low alpha (35 dark, 30 light, out of 255), so script text
    // stays readable where the diagonal mark crosses it.
    QColor mark;
    QColor label;
    QColor toastFill;
    QColor toastText;
};

Theme themeFor(bool dark)
{
    // The values fill Theme by position, so a field added, removed or moved in the struct needs
    // the same change in both lists.
    if (dark)
        return {QColor(65, 65, 65),        QColor(52, 52, 52),       QColor(18, 18, 18),
                QColor(45, 45, 45),        QColor(220, 220, 220, 35), QColor(230, 230, 230),
                QColor(55, 55, 55),        QColor(Qt::white)};
    return {QColor(150, 150, 150), QColor(Qt::white),     QColor(180, 180, 180),
            QColor(238, 238, 238), QColor(60, 60, 60, 30), QColor(Qt::black),
            QColor(235, 235, 235), QColor(Qt::black)};
}

const QColor kBrowsedPage(245, 245, 245);

// A page colour of the light theme (a release's, a browsed page's) as the
// dark theme shows it: a quarter of it over the dark page, so the page keeps
// its hue and its light text its contrast (above 4.5:1 even for white).
QColor themedPageTint(const QColor &tint, const Theme &theme, bool dark)
{
    if (!dark)
        return tint;
    // Integer arithmetic that truncates towards zero: over the dark page's 52, a channel of 255
    // becomes 52 + 203 / 4 = 102, and a channel of 0 becomes 52 - 13 = 39.
    const auto mix = [](int page, int colour) { return page + (colour - page) / 4; };
    return QColor(mix(theme.page.red(), tint.red()), mix(theme.page.green(), tint.green()),
                  mix(theme.page.blue(), tint.blue()));
}
const QColor kNoteOutline(70, 70, 70);
const QColor kToastOutline(170, 170, 170);
const QString kRevisionInProgress = QStringLiteral("REVISION IN PROGRESS");
const QString kRevised = QStringLiteral("REVISED");

// The page rectangle, in page-stack coordinates, is on screen.
bool pageVisible(const QRectF &page, double zoom, double scroll, int viewHeight)
{
    // The page is in unzoomed units while the scroll offset is in zoomed pixels, so only the
    // former is scaled. With zoom 1.5 and scroll 1200, a page at y 1000 has its top at 300. Both
    // bounds are inclusive: a page that just touches an edge counts as visible.
    const double top = page.y() * zoom - scroll;
    const double bottom = top + page.height() * zoom;
    return bottom >= 0.0 && top <= viewHeight;
}

} // namespace

// Paints each visible page from the bottom layer up: fill, mark, note icon, label, rails, text,
// border. The fill has to come first because it would cover the others. The save notice follows
// once the page transform is gone.
void ScreenplayViewport::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = isDarkTheme();
    const Theme theme = themeFor(dark);
    painter.fillRect(rect(), theme.background);

    const bool revisionOpen = m_editor->isRevisionMode();
    // Only applies while no revision is open; an open revision is painted by the page loop below,
    // whatever the view mode says.
    if (m_editor->mainScriptViewModeValue() == ScreenplayEditor::LatestRevisions && !revisionOpen) {
        paintLatestRevisionView(painter, dark);
        return;
    }

    const PageGeometry g = pageGeometry();
    const int n = documentPageCount();
    const double stride = g.gap + g.pageHeight;
    const int displayedRevision = m_editor->displayedRevisionId();
    // Can only be true with a revision open, while the page status below is only read without one.
    // The two mark checks in the loop therefore never both draw on the same page.
    const bool inProgress =
        revisionOpen && m_editor->revisionHasRevisionInProgress(displayedRevision);
    const QColor releaseColor = m_editor->displayedRevisionPageColor();
    const bool browsing = m_editor->isRevisionBrowsingPage();
    const QString header = m_editor->displayedRevisionHeaderText();

    // The order of transforms matters: the scroll shift comes before the scale and so is in widget
    // pixels, while originX comes after it and is in page units.
    painter.translate(0.0, -g.scroll);
    painter.save();
    painter.scale(g.zoom, g.zoom);
    painter.translate(g.originX, 0.0);

    // Only the pages on screen cost anything: the first visible page is
    // computed, not searched for.
    const int first = stride > 0.0 ? std::max(0, int(std::floor(g.scroll / g.zoom / stride)) - 1) : 0;
    // Starts one page earlier than computed, as a margin that pageVisible then filters. Scroll
    // 3000 at zoom 1.5 with a stride of 1000 gives 2, so the loop starts at page 1. The clamp
    // keeps it at 0 near the top, and a zero stride is never divided by.
    for (int i = first; i < n; ++i) {
        const QRectF page(0.0, i * stride, g.pageWidth, g.pageHeight);
        // Pages run downwards, so the first one below the view ends the loop, while one above it
        // is merely skipped.
        if (!pageVisible(page, g.zoom, g.scroll, height())) {
            if (page.y() * g.zoom - g.scroll > height())
                break;
            continue;
        }

        QColor fill = theme.page;
        int status = 0;
        if (!revisionOpen) {
            // Page numbers are 1-based here, unlike the index i that goes to the other calls. Zero
            // means no revision fill or mark, 2 gives the in-progress mark, and other values give
            // the revised mark.
            status = m_editor->productionPageRevisionStatus(i + 1);
            if (status != 0)
                fill = theme.revisedPage;
        } else {
            // Later choices win: a valid release colour goes before the browsed-page colour, and a
            // revision in progress overrides both.
            if (releaseColor.isValid())
                fill = themedPageTint(releaseColor, theme, dark);
            else if (browsing)
                fill = themedPageTint(kBrowsedPage, theme, dark);
            if (inProgress)
                fill = theme.revisedPage;
        }
        painter.fillRect(page, fill);

        if (inProgress)
            paintPageMark(painter, page, kRevisionInProgress, theme.mark);
        if (status == 2)
            paintPageMark(painter, page, kRevisionInProgress, theme.mark);
        else if (status != 0)
            paintPageMark(painter, page, kRevised, theme.mark);

        if (!revisionOpen)
            paintPageNoteIcon(painter, page, i);

        QString label;
        if (revisionOpen) {
            // An open revision supplies its own label for each page. Otherwise the first page has
            // no number and index 1 shows "2". An empty label also suppresses the header, which
            // paintPageLabel draws.
            label = m_editor->revisionPageLabel(m_editor->revisionViewPageNumberValue(), i);
        } else if (i > 0) {
            label = QString::number(i + 1);
        }
        if (!label.isEmpty())
            paintPageLabel(painter, page, label, header, theme.label);

        if (!revisionOpen)
            paintRails(painter, i, g, dark);
        paintPageText(painter, i, i, g, dark);

        painter.save();
        // The width is in page units, so the border thickens and thins with the zoom.
        QPen border(theme.border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(page);
        painter.restore();
    }

    painter.restore();
    updateVerticalScrollRange(n);
    // The restore above only undid the zoom and origin; the scroll shift was applied before the
    // save. It must go too, because the notice is placed in widget pixels.
    painter.resetTransform();
    painter.setClipping(false);
    if (m_saveToastActive)
        paintSaveToast(painter, dark);
}

// The editor's text of document page `pageIndex`, drawn into the printable
// band of the stack's page `stackIndex`.
void ScreenplayViewport::paintPageText(QPainter &painter, int pageIndex, int stackIndex,
                                       const PageGeometry &g, bool dark)
{
    const double stride = g.gap + g.pageHeight;
    painter.save();
    // Replacing the clip limits the text to this page's band, so lines of neighbouring pages in
    // the same layout cannot spill into the margins. The restore brings the former clip back.
    painter.setClipRect(QRectF(g.band.x(), g.band.y() + stackIndex * stride, g.band.width(),
                               g.band.height()),
                        Qt::ReplaceClip);
    // Text pages follow each other without gaps in the editor's coordinates, one band height
    // apiece. With band y 72, band height 648 and stride 812, page 2 shifts by 1624 + 72 - 1296 =
    // 400, so its first row at 1296 lands on 1696, the top of its band.
    painter.translate(g.band.x(), stackIndex * stride + g.band.y() - pageIndex * g.band.height());
    m_editor->paintEditor(&painter, dark, m_editor->layoutItems(), pageIndex, true);
    painter.restore();
}

// The rails beside a page, each painting its own column.
void ScreenplayViewport::paintRails(QPainter &painter, int pageIndex, const PageGeometry &g, bool dark)
{
    const double stride = g.gap + g.pageHeight;
    const double eh = g.band.height();
    if (m_altRailVisible) {
        const QRectF pageRect(0.0, pageIndex * stride, g.pageWidth, g.pageHeight);
        // Dividing by the zoom cancels the painter's scale, so the rail stays 20 pixels wide on
        // screen: 10 units at zoom 2. The negative x puts it left of the paper.
        const QRectF railRect(-20.0 / g.zoom, pageRect.y(), 20.0 / g.zoom, g.pageHeight);
        m_altRail.paint(painter, railRect, pageRect, pageIndex, g.zoom, dark);
    }
    if (m_beatRailVisible) {
        // The last two distances are the page's slice of the gapless text coordinates that
        // paintPageText also uses, not positions in the page stack.
        m_beatRail.paint(painter, beatRailPageRectForPage(pageIndex), pageIndex, pageIndex * eh,
                         (pageIndex + 1) * eh, dark);
    }
}

void ScreenplayViewport::paintPageMark(QPainter &painter, const QRectF &pageRect,
                                       const QString &text, const QColor &color) const
{
    painter.save();
    painter.setPen(color);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPointSize(36);
    painter.setFont(font);
    // Moving the origin to the page centre before rotating makes the text turn about that centre.
    // The negative angle tilts it upwards to the right.
    painter.translate(pageRect.center());
    painter.rotate(-35.0);
    const double w = pageRect.width();
    painter.drawText(QRectF(-w, -50.0, 2.0 * w, 100.0), Qt::AlignCenter, text);
    painter.restore();
}

QRectF ScreenplayViewport::pageNoteIconRect(const QRectF &pageRect) const
{
    double dpiX = 0.0;
    double dpiY = 0.0;
    // Without a screen resolution the result is an empty rectangle, which paintPageNoteIcon takes
    // as nothing to draw.
    if (!screenDpi(dpiX, dpiY))
        return QRectF();
    const double e = 0.18 * dpiX;
    const double c = 0.22 * dpiX;
    double y = pageRect.y() + e;
    if (m_lockNotesAtTop) {
        const QRectF band = m_editor->editorRect();
        // A locked icon follows the top of the view while its page scrolls past, but never rises
        // above its resting place. At 100 dpi, a page at 1000 with the view's top at 1200 puts it
        // at 1218 instead of 1018.
        y = std::max(m_scrollY / m_zoom + e, pageRect.y() + e);
        // Stops the icon at the lower end of the text band, so it leaves with its page instead of
        // sliding onto the next one.
        y = std::min(y, band.y() + band.height() + pageRect.y() - c);
    }
    return QRectF(pageRect.x() + e, y, c, c);
}

void ScreenplayViewport::paintPageNoteIcon(QPainter &painter, const QRectF &pageRect,
                                           int pageIndex) const
{
    const ScreenplayEditor::PageNote *note = m_editor->pageNoteForPage(pageIndex);
    if (!note)
        return;
    const QRectF icon = pageNoteIconRect(pageRect);
    if (icon.isEmpty())
        return;
    double dpiX = 0.0;
    double dpiY = 0.0;
    // The result needs no check: a non-empty icon means pageNoteIconRect has just obtained the
    // resolution.
    screenDpi(dpiX, dpiY);
    const QColor color = ScreenplayEditor::pageNoteColorValue(note->color);
    const double x = icon.x();
    const double y = icon.y();
    const double c = icon.width();
    const double f = 0.28 * c;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An icon pushed down from its resting place lies over the page, so it is painted faint. The
    // 0.18 must match the margin in pageNoteIconRect, or resting icons would fade as well; the
    // tiny tolerance absorbs rounding.
    if (y > pageRect.y() + 0.18 * dpiX + 1e-9)
        painter.setOpacity(0.25);
    const QPen outline(kNoteOutline, 1.0);
    // The sheet is a square with its top right corner cut off by f; the darker triangle below
    // fills part of that cut as a folded corner. For a 20-unit icon the fold is 5.6.
    QPainterPath sheet(QPointF(x, y));
    sheet.lineTo(x + c - f, y);
    sheet.lineTo(x + c, y + f);
    sheet.lineTo(x + c, y + c);
    sheet.lineTo(x, y + c);
    sheet.closeSubpath();
    painter.setPen(outline);
    painter.setBrush(color);
    painter.drawPath(sheet);

    QPainterPath corner(QPointF(x + c - f, y));
    corner.lineTo(x + c - f, y + f);
    corner.lineTo(x + c, y + f);
    corner.closeSubpath();
    painter.setBrush(color.darker(125));
    painter.drawPath(corner);

    painter.setPen(QPen(note->color == ScreenplayEditor::Black ? QColor(225, 225, 225)
                                                                : QColor(75, 75, 75),
                        1.0));
    painter.drawLine(QPointF(x + 0.2 * c, y + 0.48 * c), QPointF(x + c - 0.2 * c, y + 0.48 * c));
    painter.drawLine(QPointF(x + 0.2 * c, y + 0.68 * c), QPointF(x + c - 0.32 * c, y + 0.68 * c));
    painter.restore();
}

// "12." with its baseline start 7.25 in from the paper's left edge and half
// an inch below its top; a revision header ends four blanks before it.
void ScreenplayViewport::paintPageLabel(QPainter &painter, const QRectF &pageRect,
                                        const QString &label, const QString &header,
                                        const QColor &color) const
{
    const ScreenplayLayout &layout = m_editor->screenplayLayout();
    painter.save();
    painter.setPen(color);
    painter.setFont(layout.scaledFont());
    // Must follow setFont, since the header is placed by the widths of the scaled font.
    const QFontMetricsF metrics(painter.font());
    const QPointF start(7.25 * layout.dpiX() + pageRect.x(), 0.5 * layout.dpiY() + pageRect.y());
    if (!header.isEmpty()) {
        // Right-aligns the header by hand: with the label at 700, blanks 20 wide and a header 150
        // wide, the header starts at 530.
        const double headerRight = start.x() - metrics.horizontalAdvance(QStringLiteral("    "));
        painter.drawText(QPointF(headerRight - metrics.horizontalAdvance(header), start.y()), header);
    }
    painter.drawText(start, QStringLiteral("%1.").arg(label));
    painter.restore();
}

// Stacks the pages of all units into one column. It relies on paintEvent having filled the
// background, so an empty list leaves a plain view.
void ScreenplayViewport::paintLatestRevisionView(QPainter &painter, bool dark)
{
    const QList<ScreenplayEditor::LatestRevisionPageUnit> &units =
        m_editor->latestRevisionPageUnitsValue();
    if (units.isEmpty())
        return;
    const Theme theme = themeFor(dark);
    const PageGeometry g = pageGeometry();
    const double stride = g.gap + g.pageHeight;
    int total = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : units)
        total += std::max(0, unit.pageCount);

    painter.translate(0.0, -g.scroll);
    painter.save();
    painter.scale(g.zoom, g.zoom);
    painter.translate(g.originX, 0.0);
    int f = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : units) {
        // Here f counts pages over the whole stack and i within the unit. Advancing f in the loop
        // header keeps it right when an off-screen page is skipped. A negative page count yields
        // no pass, in step with the zero it adds to the total.
        for (int i = 0; i < unit.pageCount; ++i, ++f) {
            const QRectF page(0.0, f * stride, g.pageWidth, g.pageHeight);
            if (!pageVisible(page, g.zoom, g.scroll, height()))
                continue;
            const bool inProgress =
                m_editor->revisionHasRevisionInProgress(unit.revisionId);
            QColor fill = theme.page;
            const QColor release = m_editor->revisionPageColor(unit.revisionId);
            if (release.isValid())
                fill = themedPageTint(release, theme, dark);
            if (inProgress)
                fill = theme.revisedPage;
            painter.fillRect(page, fill);

            const QString label =
                m_editor->productionPageLabel(unit.pageNumber, unit.labelSuffix, i);
            paintPageLabel(painter, page, label,
                           m_editor->revisionHeaderText(unit.revisionId),
                           theme.label);

            painter.save();
            painter.setClipRect(QRectF(g.band.x(), g.band.y() + f * stride, g.band.width(),
                                       g.band.height()),
                                Qt::ReplaceClip);
            // The stack index places the page and the unit index picks the text. After a two-page
            // unit, the next unit's first page has f = 2 and i = 0: third place in the stack,
            // first band of its own layout.
            painter.translate(g.band.x(), f * stride + g.band.y() - i * g.band.height());
            m_editor->paintEditorForBlocks(&painter, dark, unit.blocks, unit.layoutItems, i, false,
                                           unit.blockStarts);
            painter.restore();

            // Unlike in paintEvent, the mark is drawn after the text, and its low alpha lets the
            // lines show through.
            if (inProgress)
                paintPageMark(painter, page, kRevisionInProgress, theme.mark);
            painter.save();
            painter.setPen(QPen(theme.border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(page);
            painter.restore();
        }
    }
    painter.restore();
    updateVerticalScrollRange(total);
}

// ---- save notice ------------------------------------------------------------

void ScreenplayViewport::showSaveConfirmation()
{
    // The time is fixed as text here, so it does not run on while the notice is up.
    m_saveToastText = QStringLiteral("Saved: ")
        + Clock::currentDateTime().toString(QStringLiteral("h:mm:ss AP"));
    m_saveToastActive = true;
    // Saving again while a notice is showing restarts the slide from the beginning.
    m_saveToastClock.restart();
    m_saveToastTimer.start(16);
    update();
}

void ScreenplayViewport::saveToastTick()
{
    // After one second the flag is cleared before the final update, so that repaint removes the
    // notice.
    if (m_saveToastClock.elapsed() >= 1000) {
        m_saveToastActive = false;
        m_saveToastTimer.stop();
    }
    update();
}

void ScreenplayViewport::saveToastPlacement(qint64 elapsedMs, double &y, double &opacity)
{
    const double t = double(elapsedMs);
    opacity = 1.0;
    if (elapsedMs <= 149) {
        // Slides from -35, where the 30-pixel box is fully above the view, to its resting place at
        // 10: 75 ms gives -12.5 and 149 ms gives 9.7.
        y = t / 150.0 * 45.0 - 35.0;
        return;
    }
    y = 10.0;
    // Fades over the last 300 ms: 850 ms gives 0.5 and 1000 ms gives 0. The lower bound covers a
    // repaint that comes late.
    if (elapsedMs > 700)
        opacity = std::max(0.0, 1.0 - (t - 700.0) / 300.0);
}

void ScreenplayViewport::paintSaveToast(QPainter &painter, bool dark)
{
    const Theme theme = themeFor(dark);
    double y = 0.0;
    double opacity = 1.0;
    saveToastPlacement(m_saveToastClock.isValid() ? m_saveToastClock.elapsed() : 0, y, opacity);
    const QRectF box(width() - 220.0, y, 140.0, 30.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(opacity);
    painter.setPen(kToastOutline);
    painter.setBrush(theme.toastFill);
    painter.drawRoundedRect(box, 8.0, 8.0);
    painter.setPen(theme.toastText);
    painter.drawText(box, Qt::AlignCenter, m_saveToastText);
    painter.restore();
}
