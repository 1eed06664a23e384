#pragma once

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QAction;
class QPainter;
class QPoint;
class QWidget;
class ScreenplayEditor;
class ScreenplayViewport;

// The markers of alternate passages (ALTs) beside the pages. A marker hangs
// 18 px below its anchor block and carries every ALT made at that spot.
class AltRail
{
public:
    struct Alt
    {
        int id = 0;
        QString name;
        bool active = true;           // its blocks are live in the script
        QList<int> blockIds;          // live blocks of an active ALT
        QList<ScreenplayBlock> blocks; // stored blocks of a hidden ALT
        QHash<int, DualDialogueData> dualDialogues;

        bool operator==(const Alt &other) const;
        bool operator!=(const Alt &other) const { return !(*this == other); }
    };

    struct AltMarker
    {
        int anchorBlockId = 0;
        double documentY = 0.0; // used while the anchor has not been placed
        QList<Alt> alts;
        // Where pagination last placed the marker: page and y from the top of
        // that page's text area. Page -1: not placed yet, documentY holds.
        int pageIndex = -1;
        double pageY = 0.0;
    };

    // One entry of a marker's popup menu.
    struct PopupAction
    {
        QAction *action = nullptr;
        int altIndex = 0;
        int kind = 0; // 0 the name, 1 "Hide ALT", 2 "Insert ALT", 3 "Delete ALT"
    };

    // The same ALTs at the same anchors; where pagination put the markers
    // does not count.
    static bool sameMarkers(const QList<AltMarker> &a, const QList<AltMarker> &b);
    // What the view window of a hidden ALT shows.
    static QString storedText(const Alt &alt);

    AltRail();
    ~AltRail();

    void setScreenplayEditor(ScreenplayEditor *editor) { m_screenplayEditor = editor; }
    void setScreenplayViewport(ScreenplayViewport *viewport) { m_screenplayViewport = viewport; }

    void addMarker(int anchorBlockId, const QString &name, const QList<int> &blockIds);
    const QList<AltMarker> &getMarkers() const { return m_markers; }
    void setMarkers(const QList<AltMarker> &markers);
    void clearMarkers();

    void addLoadedAlt(int altId, int anchorBlockId, bool active, double markerY, const QString &name);
    void addLoadedAltReference(int altId, int blockId);
    void addLoadedAltBlock(int altId, const ScreenplayBlock &block);
    void addLoadedAltDualDialogue(int altId, int key);
    void addLoadedAltDualLeftBlock(int altId, int key, const ScreenplayBlock &block);
    void addLoadedAltDualRightBlock(int altId, int key, const ScreenplayBlock &block);

    void layoutMarkerForBlock(int blockId, int pageIndex, double pageY);
    int markerAtDocumentY(double documentY) const;
    QRectF markerRect(const AltMarker &marker) const;
    int markerAt(const QPointF &point) const;
    bool selectionContainsActiveAlt(const QList<int> &blockIds, QString *name) const;

    // The rail column left of one page (railRect, as tall as the page) and
    // its markers; pageRect is the whole page, margins included. Markers
    // keep their size on screen at every zoom.
    void paint(QPainter &painter, const QRectF &railRect, const QRectF &pageRect, int pageIndex,
               double zoom, bool dark);
    // A marker's menu: view, highlight, hide, insert or delete its ALTs.
    void showPopup(QWidget *parent, const QPoint &globalPos, int markerIndex);
    // The editor placed the blocks of the pending insert below anchorBlockId.
    void finishPendingInsert(int anchorBlockId);

    // The pending insert is kept by ALT id, so clearing or replacing the
    // markers can never leave it pointing at a record that is gone.
    int pendingInsertAltId() const { return m_pendingInsertAltId; }
    void cancelPendingAltInsert() { m_pendingInsertAltId = -1; }

    int nextAltId() const { return m_nextAltId; }
    Alt *altById(int altId);

    const QPixmap &scaledMarkerPixmap() const { return m_scaledMarkerPixmap; }

private:
    double printableHeight() const;
    double markerDocumentY(const AltMarker &marker) const;
    void markerPlace(const AltMarker &marker, int &pageIndex, double &pageY) const;
    AltMarker *markerForAnchor(int anchorBlockId);
    int markerIndexOfAlt(int altId) const;

    void toggleHighlight(int altId);
    void showStoredAlt(QWidget *parent, int altId);
    void hideAlt(int altId);
    void insertAlt(QWidget *parent, int altId);
    void deleteAlt(QWidget *parent, int altId);

    QList<AltMarker> m_markers;
    int m_nextAltId = 0;
    int m_pendingInsertAltId = -1;
    QPixmap m_markerPixmap;
    QPixmap m_scaledMarkerPixmap;
    ScreenplayEditor *m_screenplayEditor = nullptr;
    ScreenplayViewport *m_screenplayViewport = nullptr;
};
