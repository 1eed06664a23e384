// The page view object: construction, the coordinate model, scrolling and
// zoom.
#include "view/screenplayviewport.h"

#include "view/emptyblockreview.h"

#include "model/screenplayeditor.h"
#include "view/pageviewhost.h"

#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAltRailWidth = 20.0; // view pixels, left of the page

} // namespace

// Wires the editor, both rails and the scrolling to this view. The editor comes first because the
// rails and the page count need it, and the rails are connected before the horizontal bar exists,
// which railWidthChanged allows for.
ScreenplayViewport::ScreenplayViewport(QWidget *parent)
    : QWidget(parent)
{
    m_editor = new ScreenplayEditor(this);
    m_beatRail.setViewport(this);
    m_editor->setAltRail(&m_altRail);
    m_editor->setBeatRail(&m_beatRail);
    m_altRail.setScreenplayEditor(m_editor);
    m_altRail.setScreenplayViewport(this);

    // Recorded before editorChanged is connected, so handleEditorChanged has a count to compare
    // the first change with.
    m_lastPageCount = documentPageCount();
    connect(m_editor, &ScreenplayEditor::editorChanged, this,
            &ScreenplayViewport::handleEditorChanged);
    connect(m_editor, &ScreenplayEditor::createAltRequested, this, &ScreenplayViewport::createAlt);
    connect(m_editor, &ScreenplayEditor::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(m_editor, &ScreenplayEditor::altInsertCompleted, this,
            &ScreenplayViewport::finishAltInsert);
    connect(m_editor, &ScreenplayEditor::altInsertCancelled, this,
            &ScreenplayViewport::cancelAltInsert);
    m_zoom = 1.0;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(m_editor, &ScreenplayEditor::sceneHeadingPrefixPopupRequested, this,
            &ScreenplayViewport::showSceneHeadingPrefixMenu);
    connect(m_editor, &ScreenplayEditor::projectLoaded, this,
            &ScreenplayViewport::scrollToLoadedCursor);

    m_autoScrollTimer = new QTimer(this);
    m_autoScrollTimer->setInterval(16);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &ScreenplayViewport::autoScrollTick);
    connect(&m_saveToastTimer, &QTimer::timeout, this, &ScreenplayViewport::saveToastTick);

    m_horizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_horizontalScrollBar->setSingleStep(20);
    m_horizontalScrollBar->hide();
    connect(m_horizontalScrollBar, &QScrollBar::valueChanged, this, [this]() {
        Q_EMIT viewportGeometryChanged();
        update();
    });
}

ScreenplayViewport::~ScreenplayViewport() = default;

// Null is accepted and leaves the view without a vertical bar. The former bar is disconnected so
// it can no longer change the scroll; m_scrollY keeps its value until the new bar reports a
// change.
void ScreenplayViewport::setScrollBar(QScrollBar *scrollBar)
{
    if (m_scrollBar)
        disconnect(m_scrollBar, nullptr, this, nullptr);
    m_scrollBar = scrollBar;
    if (m_scrollBar)
        connect(m_scrollBar, &QScrollBar::valueChanged, this,
                &ScreenplayViewport::handleScrollValueChanged);
}

void ScreenplayViewport::setNextBeatIdCounter(int *counter)
{
    m_editor->setNextBeatIdCounter(counter);
}

void ScreenplayViewport::requestCreateBeat(double documentY, bool buildingOnRail)
{
    Q_EMIT createBeatRequested(documentY, buildingOnRail);
}

// Looked up on each call, so a move to another window is followed. The cast crosses from QWidget
// to an unrelated interface and gives null when the top-level window does not implement it.
PageViewHost *ScreenplayViewport::host() const
{
    return dynamic_cast<PageViewHost *>(window());
}

bool ScreenplayViewport::isDarkTheme() const
{
    const PageViewHost *mainWindow = host();
    return mainWindow && mainWindow->isDarkMode();
}

// ---- geometry -------------------------------------------------------------

bool ScreenplayViewport::screenDpi(double &dpiX, double &dpiY) const
{
    // QWidget::screen() is the screen of the top-level window, or the
    // primary screen before the window is shown.
    const QScreen *s = screen();
    if (!s)
        return false;
    dpiX = s->logicalDotsPerInchX();
    dpiY = s->logicalDotsPerInchY();
    return true;
}

// Lengths here are unzoomed, with page inches times dpi giving pixels at zoom 1; scroll alone is
// in zoomed view pixels. That is why originX is divided by zoom: a left edge 100 pixels in at zoom
// 2 becomes 50.
ScreenplayViewport::PageGeometry ScreenplayViewport::pageGeometry() const
{
    PageGeometry g;
    if (screenDpi(g.dpiX, g.dpiY)) {
        g.pageWidth = m_format.page().width * g.dpiX;
        g.pageHeight = m_format.page().height * g.dpiY;
    }
    g.gap = m_editor->pageGap();
    g.band = m_editor->editorRect();
    g.zoom = m_zoom;
    g.scroll = m_scrollY;
    g.originX = g.zoom > 0.0 ? pageLeftInView(g.pageWidth * g.zoom) / g.zoom : 0.0;
    return g;
}

// The page's left edge in view pixels: centred in the view, but never so
// far that a rail beside it leaves the view. Page and rails wider than the
// view start at the left edge and scroll sideways.
double ScreenplayViewport::pageLeftInView(double pageWidthInView) const
{
    // room is the furthest right the page may start and still leave the beat rail in view. For a
    // view of 1000, a page of 816 and rails of 20 and 100 it is 84, so the centred 92 is pulled
    // back to 84. The test for left > room comes before std::clamp, which requires its bounds in
    // order.
    const double left = m_altRailVisible ? kAltRailWidth : 0.0;
    const double right = m_beatRailVisible ? m_beatRail.railWidthValue() : 0.0;
    const double room = width() - right - pageWidthInView;
    if (left > room)
        return left - (m_horizontalScrollBar->isHidden() ? 0 : m_horizontalScrollBar->value());
    return std::clamp((width() - pageWidthInView) / 2.0, left, room);
}

// The bar shows only while the page and its rails are wider than the view.
void ScreenplayViewport::updateHorizontalScrollRange()
{
    double dpiX = 0.0;
    double dpiY = 0.0;
    const double page = screenDpi(dpiX, dpiY) ? m_format.page().width * dpiX * m_zoom : 0.0;
    const double left = m_altRailVisible ? kAltRailWidth : 0.0;
    const double right = m_beatRailVisible ? m_beatRail.railWidthValue() : 0.0;
    // A page of 816 with rails of 20 and 100 overflows a view of 800 by 136. Scrolled to 136 the
    // page starts at 20 - 136 = -116, and the beat rail ends exactly at the view's right edge.
    const int overflow = int(std::ceil(left + page + right - width()));
    m_horizontalScrollBar->setRange(0, std::max(0, overflow));
    m_horizontalScrollBar->setPageStep(std::max(1, width()));
    const int barHeight = m_horizontalScrollBar->sizeHint().height();
    m_horizontalScrollBar->setGeometry(0, height() - barHeight, width(), barHeight);
    // True when the bar's state no longer fits the overflow. Toggling it changes viewHeight, so
    // the vertical range follows at once. isHidden also answers correctly before the window is
    // shown, when isVisible would still be false.
    if (m_horizontalScrollBar->isHidden() == (overflow > 0)) {
        m_horizontalScrollBar->setVisible(overflow > 0);
        updateVerticalScrollRange(-1);
        Q_EMIT viewportGeometryChanged();
    }
}

int ScreenplayViewport::viewHeight() const
{
    return height() - (m_horizontalScrollBar->isHidden() ? 0 : m_horizontalScrollBar->height());
}

QPointF ScreenplayViewport::pageOriginInViewport() const
{
    // In unzoomed units, unlike rulerPageLeft, which gives view pixels.
    return QPointF(pageGeometry().originX, 0.0);
}

double ScreenplayViewport::rulerPageLeft() const
{
    const PageGeometry g = pageGeometry();
    return g.originX * g.zoom;
}

double ScreenplayViewport::rulerPageWidth() const
{
    const PageGeometry g = pageGeometry();
    return g.pageWidth * g.zoom;
}

QRectF ScreenplayViewport::editorRect() const
{
    return m_editor->editorRect();
}

// Document y runs through the pages' text bands alone, without margins or gaps. With a gap of 20,
// pages of 1056 and a band at 96 of height 864, view y 1272 at zoom 1 and scroll 0 is 1176 below
// the first band's top; the stride of 1076 gives i = 1 and w = 100, so the result is 964.
QPointF ScreenplayViewport::viewportToDocument(const QPointF &viewPoint) const
{
    const PageGeometry g = pageGeometry();
    const double ux = viewPoint.x() / g.zoom;
    const double uy = (g.scroll + viewPoint.y()) / g.zoom;
    const double x = ux - g.originX - g.band.x();
    const double stride = g.gap + g.pageHeight;
    int i = stride > 0.0 ? int((uy - g.band.y()) / stride) : 0;
    i = std::max(i, 0);
    double w = uy - g.band.y() - i * stride;
    // A point in the margins or gap after a band counts as the band's end, and one above the first
    // band as its start.
    w = std::min(w, g.band.height());
    if (w <= 0.0)
        w = 0.0;
    return QPointF(x, i * g.band.height() + w);
}

QPointF ScreenplayViewport::documentToViewport(const QPointF &documentPoint) const
{
    const PageGeometry g = pageGeometry();
    const double y = stackY(documentPoint.y()) * g.zoom - g.scroll;
    const double x = (documentPoint.x() + g.band.x() + g.originX) * g.zoom;
    return QPointF(x, y);
}

// The latest revisions show the live list's pages where their units stand,
// so the caret is scrolled to (and kept in view on) the page it is on.
double ScreenplayViewport::stackY(double documentY) const
{
    // In the ordinary view this inverts viewportToDocument's vertical part, before zoom and
    // scroll: with the same page, 964 gives i = 1 and 1076 + 96 + 100 = 1272. A y of exactly 864
    // already belongs to the next page's top.
    const PageGeometry g = pageGeometry();
    const double eh = g.band.height();
    const int i = eh > 0.0 ? std::max(0, int(std::floor(documentY / eh))) : 0;
    return (g.gap + g.pageHeight) * stackIndexOfScriptPage(i) + g.band.y() + (documentY - i * eh);
}

bool ScreenplayViewport::showsLatestRevisions() const
{
    return m_editor->mainScriptViewModeValue() == ScreenplayEditor::LatestRevisions
        && !m_editor->isRevisionMode() && !m_editor->latestRevisionPageUnitsValue().isEmpty();
}

int ScreenplayViewport::stackIndexOfScriptPage(int pageIndex) const
{
    if (!showsLatestRevisions())
        return pageIndex;
    // Adds up the pages drawn for the units before this page; the early break relies on units in
    // ascending page order. With counts of 1, 2 and 1 for pages 1 to 3, script page index 2 stands
    // at stack index 3.
    int stack = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : m_editor->latestRevisionPageUnitsValue()) {
        if (unit.pageNumber - 1 >= pageIndex)
            break;
        stack += std::max(0, unit.pageCount);
    }
    return stack;
}

int ScreenplayViewport::latestRevisionUnitAt(const QPointF &viewPoint) const
{
    if (!showsLatestRevisions())
        return -1;
    const int stackIndex = pageStackIndexAt(viewPoint);
    const QList<ScreenplayEditor::LatestRevisionPageUnit> &units = m_editor->latestRevisionPageUnitsValue();
    // end is the stack index just past unit i: counts of 1, 2 and 1 give 1, 3 and 4, so stack
    // index 2 falls in unit 1. Past the last unit the answer is -1.
    int end = 0;
    for (int i = 0; i < units.size(); ++i) {
        end += std::max(0, units.at(i).pageCount);
        if (stackIndex < end)
            return i;
    }
    return -1;
}

int ScreenplayViewport::pageStackIndexAt(const QPointF &viewPoint) const
{
    const PageGeometry g = pageGeometry();
    const double stride = g.pageHeight + g.gap;
    if (stride <= 0.0)
        return 0;
    const double uy = (g.scroll + viewPoint.y()) / g.zoom;
    // The gap below a page counts as part of it. There is no upper limit, so the result can lie
    // past the last page.
    return std::max(0, int(std::floor(uy / stride)));
}

int ScreenplayViewport::scriptPageIndexAt(const QPointF &viewPoint) const
{
    const int unit = latestRevisionUnitAt(viewPoint);
    if (unit >= 0)
        return std::max(0, m_editor->latestRevisionPageUnitsValue().at(unit).pageNumber - 1);
    return pageStackIndexAt(viewPoint);
}

QPointF ScreenplayViewport::editorPointAt(const QPointF &viewPoint) const
{
    QPointF point = viewportToDocument(viewPoint);
    const int page = scriptPageIndexAt(viewPoint);
    // viewportToDocument takes the stack index for the script page, so the difference is made up
    // in whole bands: stack index 3 showing script page index 2 moves y up by one band.
    point.ry() += (page - pageStackIndexAt(viewPoint)) * m_editor->editorRect().height();
    const QList<ScreenplayEditor::LayoutItem> &items = m_editor->layoutItems();
    // Items are in document order; the last one on the clicked page decides.
    for (int k = int(items.size()) - 1; k >= 0; --k) {
        const ScreenplayEditor::LayoutItem &item = items.at(k);
        if (item.page > page)
            continue;
        if (item.page < page)
            break;
        // A click below the last item, say at 864 under an item from 820 to 840, lands at 839,
        // inside it. Otherwise a y at the band's end would read as the next page. Items under one
        // pixel high are hit at their top.
        const double bottom = item.y + item.height;
        if (point.y() >= bottom)
            point.setY(std::max(item.y, bottom - 1.0));
        break;
    }
    return point;
}

QRectF ScreenplayViewport::beatRailPageRectForPage(int pageIndex) const
{
    // The rail starts at the page's right edge in unzoomed units. Its width is in view pixels, so
    // it is divided by zoom here and beatRailViewportRectForPage multiplies it back, which keeps
    // the rail equally wide at every zoom.
    const PageGeometry g = pageGeometry();
    return QRectF(g.pageWidth, g.band.y() + pageIndex * (g.gap + g.pageHeight),
                  m_beatRail.railWidthValue() / g.zoom, g.band.height());
}

QRectF ScreenplayViewport::beatRailViewportRectForPage(int pageIndex) const
{
    const PageGeometry g = pageGeometry();
    const QRectF r = beatRailPageRectForPage(pageIndex);
    return QRectF((r.x() + g.originX) * g.zoom, r.y() * g.zoom - g.scroll, r.width() * g.zoom,
                  r.height() * g.zoom);
}

// Pages of the laid-out script, at least one. A last piece that starts a
// page at its very top still counts that page.
int ScreenplayViewport::documentPageCount() const
{
    // The latest revisions have pages of their own (revised pages can grow).
    if (m_editor->mainScriptViewModeValue() == ScreenplayEditor::LatestRevisions
        && !m_editor->isRevisionMode() && !m_editor->latestRevisionPageUnitsValue().isEmpty()) {
        return std::max(1, m_editor->latestRevisionsPageTotal());
    }
    const double eh = m_editor->editorRect().height();
    const QList<ScreenplayEditor::LayoutItem> &items = m_editor->layoutItems();
    if (eh <= 0.0 || items.isEmpty())
        return 1;
    const ScreenplayEditor::LayoutItem &last = items.last();
    // The tiny subtraction keeps content that ends exactly on a page boundary from gaining a page
    // through rounding error.
    const int byHeight = int(std::ceil((last.y + last.height) / eh - 1e-9));
    return std::max({1, byHeight, last.page + 1});
}

// ---- scrolling ------------------------------------------------------------

void ScreenplayViewport::updateVerticalScrollRange(int pageCount)
{
    if (!m_scrollBar)
        return;
    const int vh = m_usingBeatBoard ? beatBoardViewHeight() : viewHeight();
    m_scrollBar->setPageStep(vh);
    int maximum = 0;
    if (m_usingBeatBoard) {
        maximum = int(m_beatBoardContentHeight - vh);
    } else {
        const PageGeometry g = pageGeometry();
        int n = pageCount;
        if (n <= 0)
            n = documentPageCount();
        n = std::max(n, 1);
        // n pages have n - 1 gaps between them: at zoom 1, three pages of 1056 with gaps of 20
        // make 3208, and a view of 800 leaves 2408 to scroll.
        maximum = int((g.gap * (n - 1) + g.pageHeight * n) * g.zoom - vh);
    }
    m_scrollBar->setRange(0, std::max(maximum, 0));
}

// The scroll value that would put this document y at the view's top edge; callers subtract the
// distance they want above it.
double ScreenplayViewport::scrollTarget(double documentY) const
{
    return stackY(documentY) * pageGeometry().zoom;
}

// Clamps against the bar's current maximum, so refresh the range first when the page count may
// have changed.
void ScreenplayViewport::setScrollValueClamped(double value)
{
    if (!m_scrollBar)
        return;
    value = std::min(value, double(m_scrollBar->maximum()));
    m_scrollBar->setValue(value > 0.0 ? int(std::lround(value)) : 0);
}

void ScreenplayViewport::scrollToCurrentCursor()
{
    if (!m_scrollBar || m_editor->editorRect().height() <= 0.0)
        return;
    updateVerticalScrollRange(-1);
    setScrollValueClamped(scrollTarget(m_editor->cursorDocumentY()) - 24.0);
}

void ScreenplayViewport::scrollToLoadedCursor()
{
    if (!m_scrollBar || m_editor->editorRect().height() <= 0.0)
        return;
    updateVerticalScrollRange(-1);
    // At scroll 0 the caret line's view y is its zoomed page-stack y; the
    // same 20 px bottom allowance as ensureCursorVisible.
    if (scrollTarget(m_editor->cursorDocumentY()) <= viewHeight() - 20.0)
        setScrollValueClamped(0.0);
    else
        scrollToCurrentCursor();
}

void ScreenplayViewport::scrollToDocumentYCentered(double documentY)
{
    if (!m_scrollBar || m_editor->editorRect().height() <= 0.0)
        return;
    updateVerticalScrollRange(-1);
    setScrollValueClamped(scrollTarget(documentY) - 0.5 * viewHeight());
}

void ScreenplayViewport::scrollToBeatTop(double documentY)
{
    if (m_editor->editorRect().height() <= 0.0)
        return;
    // Places the beat 15 percent down the view, 120 pixels of 800, while scrollToBeatBottom uses
    // 75 percent, or 600.
    setScrollValueClamped(scrollTarget(documentY) - 0.15 * viewHeight());
    update();
}

void ScreenplayViewport::scrollToBeatBottom(double documentY)
{
    if (m_editor->editorRect().height() <= 0.0)
        return;
    setScrollValueClamped(scrollTarget(documentY) - 0.75 * viewHeight());
    update();
}

// Page numbers start at 1 and count pages as stacked in the view; too high a number stops at the
// end of the range.
void ScreenplayViewport::goToPage(int pageNumber)
{
    if (pageNumber <= 0)
        return;
    const PageGeometry g = pageGeometry();
    setScrollValueClamped(g.zoom * (g.gap + g.pageHeight) * (pageNumber - 1));
}

void ScreenplayViewport::setZoomAnchoredToCursor(double zoom)
{
    const double eh = m_editor->editorRect().height();
    if (!m_scrollBar || eh <= 0.0) {
        m_zoom = zoom;
        updateHorizontalScrollRange();
        update();
        return;
    }
    // The caret keeps its height in the view: at stack y 1272, zoom 1 and scroll 1000 it shows at
    // 272, so zoom 1.5 needs scroll 1908 - 272 = 1636. The old values are saved first because the
    // range updates below can move the bar and with it m_scrollY.
    const double anchor = stackY(m_editor->cursorDocumentY());
    const double oldZoom = m_zoom;
    const double oldScroll = m_scrollY;
    m_zoom = zoom;
    updateHorizontalScrollRange();
    updateVerticalScrollRange(-1);
    setScrollValueClamped(anchor * zoom - (anchor * oldZoom - oldScroll));
    update();
}

// Scrolls by the smallest amount that helps. In a view of 800 a caret at 790 moves the bar on by
// 10, which leaves it 20 pixels above the bottom; one at -30 moves it back by 30.
void ScreenplayViewport::ensureCursorVisible()
{
    if (!m_scrollBar)
        return;
    const double v = documentToViewport(QPointF(0.0, m_editor->cursorDocumentY())).y();
    const int vh = viewHeight();
    if (v < 0.0)
        m_scrollBar->setValue(m_scrollBar->value() + int(v));
    else if (v > vh - 20)
        m_scrollBar->setValue(m_scrollBar->value() + int(v - vh + 20));
}

void ScreenplayViewport::handleScrollValueChanged(int value)
{
    m_scrollY = value;
    // No catch-up pagination here: the editor's incremental re-layout
    // always equals a full pass, and a full pass on every scroll after
    // typing would hitch on long scripts.
    Q_EMIT scrollYChanged(m_scrollY);
    update();
}

void ScreenplayViewport::handleEditorChanged()
{
    const int pages = documentPageCount();
    // The range follows the page count now, not at the next paint, so a
    // caret that has just moved onto a new page can be scrolled to.
    updateVerticalScrollRange(pages);
    ensureCursorVisible();
    const double eh = m_editor->editorRect().height();
    // Applies when the script has gained pages since the last change and the caret is on the last
    // one. The caret then ends up 24 + 64 = 88 pixels below the view's top, unless the ends of the
    // range prevent it.
    if (m_autoScrollToTopOnNewPage && m_lastPageCount < pages && eh > 0.0) {
        const int cursorPage = std::max(0, int(std::floor(m_editor->cursorDocumentY() / eh)));
        if (cursorPage == pages - 1) {
            m_editor->moveCursorToDocumentEnd();
            scrollToCurrentCursor();
            if (m_scrollBar)
                m_scrollBar->setValue(std::max(m_scrollBar->minimum(), m_scrollBar->value() - 64));
            setFocus();
        }
    }
    // Updated after the comparison above; a shrinking script lowers it, so the next new page
    // counts again.
    m_lastPageCount = pages;
    update();
}

void ScreenplayViewport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs before the page step is set, since showing or hiding the bar changes viewHeight.
    updateHorizontalScrollRange();
    if (m_scrollBar)
        m_scrollBar->setPageStep(viewHeight());
    Q_EMIT viewportGeometryChanged();
}

// ---- view flags -------------------------------------------------------------

void ScreenplayViewport::setAutoScrollToTopOnNewPage(bool enabled)
{
    m_autoScrollToTopOnNewPage = enabled;
}

void ScreenplayViewport::setLockNotesAtTop(bool lock)
{
    m_lockNotesAtTop = lock;
    update();
}

void ScreenplayViewport::setBeatRailVisible(bool visible)
{
    m_beatRailVisible = visible;
    updateHorizontalScrollRange();
    update();
}

void ScreenplayViewport::railWidthChanged()
{
    if (!m_horizontalScrollBar)
        return; // the rail is set up before the view is complete
    updateHorizontalScrollRange();
    update();
}

void ScreenplayViewport::setAltRailVisible(bool visible)
{
    m_altRailVisible = visible;
    updateHorizontalScrollRange();
    update();
}

void ScreenplayViewport::setUsingBeatBoard(bool usingBeatBoard)
{
    // Turn the mode on before calling setBeatBoardContentHeight, which updates the bar in that
    // mode alone; this switch leaves the range as it is.
    m_usingBeatBoard = usingBeatBoard;
    update();
}

void ScreenplayViewport::setBeatBoardContentHeight(double height)
{
    m_beatBoardContentHeight = height;
    if (m_usingBeatBoard && m_scrollBar) {
        const int vh = beatBoardViewHeight();
        m_scrollBar->setPageStep(vh);
        m_scrollBar->setRange(0, std::max(0, int(height - vh)));
    }
    update();
}

bool ScreenplayViewport::reviewEmptyBlocksBeforePrint()
{
    // The question box speaks through the main window's settings; inside
    // any other window the review has no settings and stops the output.
    EmptyBlockReview::Settings settings;
    // The callbacks hold a bare pointer to the window and must not outlive it. The settings are
    // passed on even when empty, since leaving the argument out would make the review use the
    // stored application settings.
    if (PageViewHost *mainWindow = host()) {
        settings.colorfulFormattingWarnings = [mainWindow] { return mainWindow->colorfulFormattingWarnings(); };
        settings.setColorfulFormattingWarnings = [mainWindow](bool on) { mainWindow->setColorfulFormattingWarnings(on); };
        settings.formattingWarningOffenseCount = [mainWindow] { return mainWindow->formattingWarningOffenseCount(); };
        settings.setFormattingWarningOffenseCount = [mainWindow](int n) { mainWindow->setFormattingWarningOffenseCount(n); };
    }
    return EmptyBlockReview::reviewBeforePrint(m_editor, this, [this] { scrollToCurrentCursor(); },
                                               settings);
}
