#pragma once

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "beats/beatrailhost.h"
#include "model/writingformat.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class PageViewHost;
class QAction;
class QMenu;
class QPainter;
class QScrollBar;
class ScreenplayEditor;

// The page view: the script as a vertical stack of pages, the ALT rail left
// and the beat rail right of every page. It owns the editor object, maps
// view pixels to document coordinates and back, drives the main window's
// shared vertical scroll bar, forwards input to the rails and the editor and
// opens the block-type popups next to the caret's block.
//
// Implemented by concern: screenplayviewport.cpp (object, geometry,
// scrolling), screenplayviewportinput.cpp, screenplayviewportpainting.cpp,
// screenplayviewportpopups.cpp.
class ScreenplayViewport : public QWidget, public BeatRailHost
{
    Q_OBJECT
    // The main window writes the stored zoom straight into m_zoom while it
    // builds itself, before anything is laid out.
    friend class MainWindow;

public:
    explicit ScreenplayViewport(QWidget *parent = nullptr);
    ~ScreenplayViewport() override;

    ScreenplayEditor *editor() const override { return m_editor; }
    BeatRail &beatRail() { return m_beatRail; }
    AltRail &altRail() { return m_altRail; }
    void setScrollBar(QScrollBar *scrollBar);
    QScrollBar *scrollBar() const { return m_scrollBar; }
    // The view's own bar for pages and rails wider than the view; hidden
    // while they fit.
    QScrollBar *horizontalScrollBar() const { return m_horizontalScrollBar; }
    void setNextBeatIdCounter(int *counter);
    void requestCreateBeat(double documentY, bool buildingOnRail) override;
    QWidget *railWidget() override { return this; }
    void railWidthChanged() override;

    // ---- geometry
    QPointF pageOriginInViewport() const;
    double rulerPageLeft() const;
    double rulerPageWidth() const;
    QRectF editorRect() const override;
    QPointF viewportToDocument(const QPointF &viewPoint) const;
    QPointF documentToViewport(const QPointF &documentPoint) const;
    QRectF beatRailPageRectForPage(int pageIndex) const;
    QRectF beatRailViewportRectForPage(int pageIndex) const;
    // The page of the stack under a view point (0-based, never negative):
    // a page's margins and the gap below it belong to that page.
    int pageStackIndexAt(const QPointF &viewPoint) const;
    // The main script's page index shown under a view point: the stack page,
    // or in the latest-revisions view the main page whose unit is there
    // (revised pages that grew push the later pages down the stack).
    int scriptPageIndexAt(const QPointF &viewPoint) const;
    // The other way: where the main script's page `pageIndex` stands in the
    // stack (in the latest revisions, its first unit).
    int stackIndexOfScriptPage(int pageIndex) const;
    // The index of the latest-revisions unit under a view point, or -1 when
    // that view is not shown.
    int latestRevisionUnitAt(const QPointF &viewPoint) const;
    // The document point the editor gets for a press or move at a view
    // point: below the last text of its page it is taken to that text's last
    // line, so the press stays on the page that was clicked.
    QPointF editorPointAt(const QPointF &viewPoint) const;
    double zoom() const { return m_zoom; }
    double scrollY() const { return m_scrollY; }

    // ---- scrolling and zoom
    void updateVerticalScrollRange(int pageCount);
    void scrollToCurrentCursor();
    // After New, Open or Import: the top of the first page, margin and all,
    // when the caret can be seen from there; else as scrollToCurrentCursor.
    void scrollToLoadedCursor();
    void scrollToDocumentYCentered(double documentY);
    void scrollToBeatTop(double documentY) override;
    void scrollToBeatBottom(double documentY) override;
    void goToPage(int pageNumber);
    void setZoomAnchoredToCursor(double zoom);
    void ensureCursorVisible();

    // ---- view flags
    void setAutoScrollToTopOnNewPage(bool enabled);
    void setLockNotesAtTop(bool lock);
    void setBeatRailVisible(bool visible);
    void setAltRailVisible(bool visible);
    bool isAltRailVisible() const { return m_altRailVisible; }
    bool isBeatRailVisible() const { return m_beatRailVisible; }
    void setUsingBeatBoard(bool usingBeatBoard);
    void setBeatBoardContentHeight(double height);
    // The widget shown in this view's place while the beat board is used:
    // the board's scroll range is measured against its height, since this
    // hidden view keeps the size it had when it was last shown.
    void setBeatBoardView(QWidget *board) { m_beatBoardView = board; }
    int beatBoardViewHeight() const { return m_beatBoardView ? m_beatBoardView->height() : height(); }

    // The dark theme is on in the main window this view sits in.
    bool isDarkTheme() const;
    // The main window, when this view sits in one.
    PageViewHost *host() const;

    // Before printing or PDF export: offers to review the empty blocks.
    // True: go on with the output.
    bool reviewEmptyBlocksBeforePrint();

    // ---- painting helpers
    QRectF pageNoteIconRect(const QRectF &pageRect) const;
    QString saveToastText() const { return m_saveToastText; }
    bool isSaveToastActive() const { return m_saveToastActive; }
    // Where the save notice is and how opaque, after the given milliseconds.
    static void saveToastPlacement(qint64 elapsedMs, double &y, double &opacity);
    // Tooltip text of a page note: trimmed, cut at 700 characters, wrapped
    // after a blank once a line passes 71 characters.
    static QString pageNoteTooltipText(const QString &noteText);

    // ---- popups
    QPoint popupPositionForCurrentBlock(const QSize &popupSize) const;

Q_SIGNALS:
    void openRevisionRequested(int revisionId);
    void viewportGeometryChanged();
    void zoomWheelRequested(int steps);
    void scrollYChanged(double scrollY);
    void createBeatRequested(double documentY, bool buildingOnRail);

public Q_SLOTS:
    void showSaveConfirmation();
    void showEmptyBlockPopup();
    void showSceneHeadingPrefixMenu();
    void showTransitionPopup();
    void showCharacterSuffixPopup();
    void showSceneSlugDialog();
    void showTransitionDialog();

    void createAlt(int anchorBlockId, const QString &name, const QList<int> &liveBlockIds);
    void finishAltInsert(int anchorBlockId);
    void cancelAltInsert();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private Q_SLOTS:
    void handleScrollValueChanged(int value);
    void handleEditorChanged();
    void autoScrollTick();
    void saveToastTick();

private:
    // The symbols every geometry call recomputes from the screen, the
    // format and the editor.
    struct PageGeometry
    {
        double dpiX = 0.0;
        double dpiY = 0.0;
        double pageWidth = 0.0;  // W
        double pageHeight = 0.0; // H
        double gap = 0.0;        // G
        QRectF band;             // Ex, Ey, Ew, Eh
        double zoom = 1.0;       // z
        double scroll = 0.0;     // s
        double originX = 0.0;    // Ox
    };
    PageGeometry pageGeometry() const;
    double pageLeftInView(double pageWidthInView) const;
    void updateHorizontalScrollRange();
    // The height the pages are seen in: the view's, less the horizontal bar.
    int viewHeight() const;
    bool screenDpi(double &dpiX, double &dpiY) const;
    double scrollTarget(double documentY) const;
    bool showsLatestRevisions() const;
    // The y in the page stack (unzoomed) of a document y of the live list.
    double stackY(double documentY) const;
    void setScrollValueClamped(double value);
    int documentPageCount() const;

    // ---- input
    bool handleAltRailClick(QMouseEvent *event);
    bool handleBeatRailClick(QMouseEvent *event);
    bool handleBeatRailDoubleClick(QMouseEvent *event);
    bool beatRailShown() const;
    bool inNotesMargin(const QPointF &documentPoint) const;
    void runPageNoteFlow(int page);
    bool runPageSuffixFlow(const QPointF &documentPoint);
    bool runRevisedPagePrompt(const QPointF &documentPoint);
    void showPageNoteTooltip(QMouseEvent *event);
    void startAutoScroll(const QPointF &position);
    void stopAutoScroll();
    static bool isEditorControlShortcut(const QKeyEvent *event);

    // ---- painting
    void paintLatestRevisionView(QPainter &painter, bool dark);
    void paintPageMark(QPainter &painter, const QRectF &pageRect, const QString &text,
                       const QColor &color) const;
    void paintPageNoteIcon(QPainter &painter, const QRectF &pageRect, int pageIndex) const;
    void paintPageLabel(QPainter &painter, const QRectF &pageRect, const QString &label,
                        const QString &header, const QColor &color) const;
    void paintRails(QPainter &painter, int pageIndex, const PageGeometry &g, bool dark);
    void paintPageText(QPainter &painter, int pageIndex, int stackIndex, const PageGeometry &g,
                       bool dark);
    void paintSaveToast(QPainter &painter, bool dark);

    // ---- popups
    bool handleEmptyBlockMenuKey(QKeyEvent *event);
    bool handlePrefixMenuKey(QKeyEvent *event);

    BeatRail m_beatRail;
    double m_zoom = 1.0;
    bool m_altRailVisible = true;
    bool m_beatRailVisible = true;
    bool m_autoScrollToTopOnNewPage = false;
    bool m_saveToastActive = false;
    QElapsedTimer m_saveToastClock;
    QTimer m_saveToastTimer;
    QString m_saveToastText;
    bool m_lockNotesAtTop = false;
    QMenu *m_sceneHeadingPrefixMenu = nullptr;
    QMenu *m_emptyBlockMenu = nullptr;
    QAction *m_emptyBlockActionItem = nullptr;
    QAction *m_emptyBlockTransitionItem = nullptr;
    QAction *m_emptyBlockCharacterItem = nullptr;
    QAction *m_emptyBlockSceneHeadingItem = nullptr;
    QAction *m_emptyBlockCancelItem = nullptr;
    QAction *m_menuKeyChoice = nullptr; // entry chosen by its key while a menu is open
    bool m_autoScrollActive = false;
    QPoint m_autoScrollAnchor;
    QPoint m_autoScrollCurrent;
    QTimer *m_autoScrollTimer = nullptr;
    double m_beatBoardContentHeight = 0.0;
    bool m_usingBeatBoard = false;
    QPointer<QWidget> m_beatBoardView;
    AltRail m_altRail;
    ScreenplayEditor *m_editor = nullptr;
    WritingFormat m_format;
    QScrollBar *m_scrollBar = nullptr;
    double m_scrollY = 0.0;
    QScrollBar *m_horizontalScrollBar = nullptr;
    int m_lastPageCount = 1; // page count seen by the last editorChanged
};
