#include "beats/altrail.h"

#include "model/listequality.h"
#include "model/screenplayeditor.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <climits>
#include <cmath>

Q_LOGGING_CATEGORY(lcAltRail, "quillane.altrail", QtWarningMsg)

namespace {
constexpr double kMarkerOffset = 18.0;
constexpr double kMarkerHeight = 22.0;
constexpr double kMarkerWidth = 20.0;
} // namespace

AltRail::AltRail()
{
    // Pixmaps need a GUI application; a rail made without one paints nothing.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_markerPixmap = QPixmap(QStringLiteral(":/images/alt_marker.png"));
        if (!m_markerPixmap.isNull())
            m_scaledMarkerPixmap = m_markerPixmap.scaled(20, 22, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation);
    }
}

AltRail::~AltRail() = default;

bool AltRail::Alt::operator==(const Alt &other) const
{
    return id == other.id && name == other.name && active == other.active
        && sameElements(blockIds, other.blockIds)
        && blocks == other.blocks && dualDialogues == other.dualDialogues;
}

bool AltRail::sameMarkers(const QList<AltMarker> &a, const QList<AltMarker> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const AltMarker &x = a.at(i);
        const AltMarker &y = b.at(i);
        if (x.anchorBlockId != y.anchorBlockId || x.documentY != y.documentY || x.alts != y.alts)
            return false;
    }
    return true;
}

AltRail::AltMarker *AltRail::markerForAnchor(int anchorBlockId)
{
    for (AltMarker &marker : m_markers) {
        if (marker.anchorBlockId == anchorBlockId)
            return &marker;
    }
    return nullptr;
}

AltRail::Alt *AltRail::altById(int altId)
{
    for (AltMarker &marker : m_markers) {
        for (Alt &alt : marker.alts) {
            if (alt.id == altId)
                return &alt;
        }
    }
    return nullptr;
}

int AltRail::markerIndexOfAlt(int altId) const
{
    for (int i = 0; i < m_markers.size(); ++i) {
        for (const Alt &alt : m_markers.at(i).alts) {
            if (alt.id == altId)
                return i;
        }
    }
    return -1;
}

void AltRail::addMarker(int anchorBlockId, const QString &name, const QList<int> &blockIds)
{
    AltMarker *marker = markerForAnchor(anchorBlockId);
    if (!marker) {
        AltMarker fresh;
        fresh.anchorBlockId = anchorBlockId;
        if (m_screenplayEditor) {
            qCDebug(lcAltRail) << "Creating ALT:" << "anchor =" << anchorBlockId << "blocks ="
                               << blockIds;
            fresh.documentY = m_screenplayEditor->blockBottom(anchorBlockId) + kMarkerOffset;
        }
        m_markers.append(fresh);
        marker = &m_markers.last();
    }
    Alt alt;
    alt.id = m_nextAltId++;
    alt.name = name;
    alt.active = true;
    alt.blockIds = blockIds;
    marker->alts.append(alt);
}

void AltRail::setMarkers(const QList<AltMarker> &markers)
{
    m_markers = markers;
    // The ALT that waited to be placed belongs to the state that was
    // replaced; the editor drops its blocks along with it.
    m_pendingInsertAltId = -1;
}

void AltRail::clearMarkers()
{
    m_markers.clear();
    m_pendingInsertAltId = -1;
}

void AltRail::addLoadedAlt(int altId, int anchorBlockId, bool active, double markerY,
                           const QString &name)
{
    // Ids name ALTs: the records that follow go to the first ALT of an id,
    // so a second ALT with that id (a damaged file) would stay empty and
    // take the next file's records. It is left out.
    if (altById(altId))
        return;
    AltMarker *marker = markerForAnchor(anchorBlockId);
    if (!marker) {
        AltMarker fresh;
        fresh.anchorBlockId = anchorBlockId;
        fresh.documentY = markerY;
        m_markers.append(fresh);
        marker = &m_markers.last();
    }
    Alt alt;
    alt.id = altId;
    alt.name = name;
    alt.active = active;
    marker->alts.append(alt);
    // Loaded ids are in range (the reader settles them); the counter still
    // never wraps.
    if (altId >= m_nextAltId)
        m_nextAltId = altId < INT_MAX ? altId + 1 : INT_MAX;
}

void AltRail::addLoadedAltReference(int altId, int blockId)
{
    if (Alt *alt = altById(altId))
        alt->blockIds.append(blockId);
}

void AltRail::addLoadedAltBlock(int altId, const ScreenplayBlock &block)
{
    if (Alt *alt = altById(altId))
        alt->blocks.append(block);
}

void AltRail::addLoadedAltDualDialogue(int altId, int key)
{
    if (Alt *alt = altById(altId))
        alt->dualDialogues.insert(key, DualDialogueData());
}

void AltRail::addLoadedAltDualLeftBlock(int altId, int key, const ScreenplayBlock &block)
{
    if (Alt *alt = altById(altId))
        alt->dualDialogues[key].left.append(block);
}

void AltRail::addLoadedAltDualRightBlock(int altId, int key, const ScreenplayBlock &block)
{
    if (Alt *alt = altById(altId))
        alt->dualDialogues[key].right.append(block);
}

void AltRail::layoutMarkerForBlock(int blockId, int pageIndex, double pageY)
{
    if (AltMarker *marker = markerForAnchor(blockId)) {
        marker->pageIndex = pageIndex;
        marker->pageY = pageY + kMarkerOffset;
    }
}

double AltRail::printableHeight() const
{
    return m_screenplayEditor ? m_screenplayEditor->screenplayLayout().printableHeight() : 0.0;
}

// A marker answers where it is painted: where pagination last placed it
// (below the anchor's last piece; a deleted anchor leaves it there), or at
// its stored y until it has been placed. This reads no layout, so a click
// costs one pass over the markers.
double AltRail::markerDocumentY(const AltMarker &marker) const
{
    if (marker.pageIndex < 0)
        return marker.documentY;
    return marker.pageIndex * printableHeight() + marker.pageY;
}

void AltRail::markerPlace(const AltMarker &marker, int &pageIndex, double &pageY) const
{
    if (marker.pageIndex >= 0) {
        pageIndex = marker.pageIndex;
        pageY = marker.pageY;
        return;
    }
    // The page whose text holds the anchor's bottom, 18 px above the marker.
    const double height = printableHeight();
    pageIndex = height > 0.0 ? std::max(0, int(std::ceil((marker.documentY - kMarkerOffset) / height)) - 1)
                             : 0;
    pageY = marker.documentY - pageIndex * height;
}

int AltRail::markerAtDocumentY(double documentY) const
{
    if (!m_screenplayEditor)
        return -1;
    for (int i = 0; i < m_markers.size(); ++i) {
        const double top = markerDocumentY(m_markers.at(i));
        if (top <= documentY && documentY <= top + kMarkerHeight)
            return i;
    }
    return -1;
}

QRectF AltRail::markerRect(const AltMarker &marker) const
{
    if (!m_screenplayEditor)
        return QRectF(0, 0, 0, 0);
    return QRectF(-kMarkerWidth, markerDocumentY(marker), kMarkerWidth, kMarkerHeight);
}

int AltRail::markerAt(const QPointF &point) const
{
    for (int i = 0; i < m_markers.size(); ++i) {
        const QRectF r = markerRect(m_markers.at(i));
        // Edges count as inside.
        if (point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top()
            && point.y() <= r.bottom() && !r.isNull())
            return i;
    }
    return -1;
}

bool AltRail::selectionContainsActiveAlt(const QList<int> &blockIds, QString *name) const
{
    for (const AltMarker &marker : m_markers) {
        for (const Alt &alt : marker.alts) {
            if (!alt.active || alt.blockIds.isEmpty())
                continue;
            for (int id : alt.blockIds) {
                if (blockIds.contains(id)) {
                    if (name)
                        *name = alt.name;
                    return true;
                }
            }
        }
    }
    return false;
}
