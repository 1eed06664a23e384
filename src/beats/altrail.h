#pragma once

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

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
    };

    struct AltMarker
    {
        int anchorBlockId = 0;
        double documentY = 0.0; // used while the anchor is not laid out
        QList<Alt> alts;
        int pageIndex = 0;
        double pageY = 0.0;
    };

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

    // The rail column left of one page, a marker's popup, and the end of an
    // insert the editor has placed.
    void paint(QPainter &painter, const QRectF &railRect, const QRectF &pageRect, int pageIndex,
               double zoom, bool dark);
    void showPopup(QWidget *parent, const QPoint &globalPos, int markerIndex);
    void finishPendingInsert(int anchorBlockId);

    // The pending insert is kept by ALT id, so clearing or replacing the
    // markers can never leave it pointing at a record that is gone.
    int pendingInsertAltId() const { return m_pendingInsertAltId; }
    void setPendingInsertAltId(int altId) { m_pendingInsertAltId = altId; }
    void cancelPendingAltInsert() { m_pendingInsertAltId = -1; }

    int nextAltId() const { return m_nextAltId; }
    Alt *altById(int altId);

    const QPixmap &scaledMarkerPixmap() const { return m_scaledMarkerPixmap; }

private:
    double markerDocumentY(const AltMarker &marker) const;
    AltMarker *markerForAnchor(int anchorBlockId);

    QList<AltMarker> m_markers;
    int m_nextAltId = 0;
    int m_pendingInsertAltId = -1;
    QPixmap m_markerPixmap;
    QPixmap m_scaledMarkerPixmap;
    ScreenplayEditor *m_screenplayEditor = nullptr;
    ScreenplayViewport *m_screenplayViewport = nullptr;
};
