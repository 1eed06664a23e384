// The production side of page painting: scene numbers of a locked script
// and production-tag boxes in tag mode; and the one place that decides
// whether the script may be changed.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/productiondata.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include <optional>

namespace {

// The tag boxes of one paint, found by place: tags that box the same text
// share one box in all their colours.
class TagMarks
{
public:
    void add(int blockIndex, int start, int length, const QList<QColor> &colors)
    {
        const std::pair<qint64, int> place((qint64(blockIndex) << 32) | quint32(start), length);
        const auto found = m_at.constFind(place);
        if (found == m_at.cend()) {
            m_at.insert(place, m_marks.size());
            m_marks.append({blockIndex, start, length, colors});
            return;
        }
        QList<QColor> &shared = m_marks[*found].colors;
        for (const QColor &color : colors) {
            if (!shared.contains(color))
                shared.append(color);
        }
    }
    QList<ScreenplayEditor::ResolvedTagUnderline> take() { return std::move(m_marks); }

private:
    QList<ScreenplayEditor::ResolvedTagUnderline> m_marks;
    QHash<std::pair<qint64, int>, qsizetype> m_at;
};

QList<QColor> departmentColors(const ProductionData &production, const QList<int> &departmentIds)
{
    QList<QColor> colors;
    for (int departmentId : departmentIds) {
        for (const ProductionData::Department &department : production.departments()) {
            if (department.id == departmentId) {
                colors.append(department.color);
                break;
            }
        }
    }
    return colors;
}

// Where each block id first stands in `blocks`.
QHash<int, int> firstIndexOfIds(const QList<ScreenplayBlock> &blocks)
{
    QHash<int, int> indexes;
    indexes.reserve(blocks.size());
    for (qsizetype b = blocks.size() - 1; b >= 0; --b)
        indexes.insert(blocks.at(b).blockId(), int(b));
    return indexes;
}

// Positions count from the start of the whole block; a later piece of a
// split block starts further in.
void markOccurrences(TagMarks &marks, const QList<ScreenplayBlock> &blocks,
                     const QHash<int, int> &indexOfId, const QList<int> &blockStarts,
                     const QList<ProductionData::ProductionTagOccurrence> &occurrences, const QList<QColor> &colors)
{
    for (const ProductionData::ProductionTagOccurrence &occurrence : occurrences) {
        const int b = indexOfId.value(occurrence.blockId, -1);
        if (b < 0)
            continue;
        const qint64 start = qint64(occurrence.startIndex) - blockStarts.value(b, 0);
        const qint64 end = start + occurrence.length;
        if (start >= 0 && occurrence.length >= 1 && end <= blocks.at(b).text().size())
            marks.add(b, int(start), occurrence.length, colors);
    }
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void drawTagBox(QPainter *painter, const QRectF &box, const QList<QColor> &colors)
{
    painter->save();
    if (colors.size() == 1) {
        QPen pen(colors.first(), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(withAlpha(colors.first(), 51));
        painter->drawRect(box);
    } else if (colors.size() <= 4) {
        const double width = box.width() / colors.size();
        for (int i = 0; i < colors.size(); ++i) {
            const double left = box.left() + i * width;
            const double right = i == colors.size() - 1 ? box.right() : left + width;
            painter->fillRect(QRectF(left, box.top(), right - left, box.height()),
                              withAlpha(colors.at(i), 51));
            QPen edge(colors.at(i), 2);
            edge.setCapStyle(Qt::FlatCap);
            painter->setPen(edge);
            painter->drawLine(QPointF(left, box.top()), QPointF(right, box.top()));
            painter->drawLine(QPointF(left, box.bottom()), QPointF(right, box.bottom()));
        }
        painter->setPen(QPen(colors.first(), 2));
        painter->drawLine(box.topLeft(), box.bottomLeft());
        painter->setPen(QPen(colors.last(), 2));
        painter->drawLine(box.topRight(), box.bottomRight());
    } else {
        static const QColor stops[] = {QColor(255, 0, 0),   QColor(255, 140, 0),  QColor(255, 215, 0),
                                       QColor(0, 170, 70),  QColor(40, 110, 255), QColor(150, 70, 220)};
        QLinearGradient fill(box.topLeft(), box.topRight());
        QLinearGradient border(box.topLeft(), box.topRight());
        for (int i = 0; i < 6; ++i) {
            fill.setColorAt(i * 0.2, withAlpha(stops[i], 51));
            border.setColorAt(i * 0.2, stops[i]);
        }
        QPen pen(QBrush(border), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(fill);
        painter->drawRect(box);
    }
    painter->restore();
}

} // namespace

// The one answer every edit path asks: the main script only while it is
// unlocked, an open revision only while it is unlocked, a browsed page never.
bool ScreenplayEditor::canModifyScreenplay() const
{
    if (!m_revisionMode)
        return !m_document || !m_document->isScriptLocked();
    if (!m_document || m_revisionBrowsingPage)
        return false;
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    return open && !open->locked;
}

void ScreenplayEditor::paintSceneNumbers(const PaintContext &context, const ScreenplayBlock &block,
                                         const LinePaint &lp, double bx)
{
    if (!m_document || !m_document->isScriptLocked() || block.type() != SceneHeading)
        return;
    const QString number = m_document->productionData()->sceneNumberTextForBlockId(block.blockId());
    if (number.isEmpty())
        return;
    const double dpiX = m_screenplayLayout.dpiX();
    const double baseline = lp.top + lp.line.ascent();
    QPainter *painter = context.painter;
    painter->save();
    painter->setPen(context.textColor);
    painter->drawText(QPointF(0.75 * dpiX - bx, baseline), number);
    painter->drawText(QPointF(7.5 * dpiX - bx, baseline), number);
    painter->restore();
}

void ScreenplayEditor::paintTagBoxes(const PaintContext &context, int blockIndex, const LinePaint &lp)
{
    if (!m_tagMode)
        return;
    for (const ResolvedTagUnderline &mark : context.tagMarks) {
        if (mark.blockIndex != blockIndex || mark.colors.isEmpty())
            continue;
        const int a = std::max(mark.start, lp.start);
        const int b = std::min(mark.start + mark.length, lp.start + lp.length);
        if (a >= b)
            continue;
        const double x1 = lp.line.cursorToX(a - lp.paragraphStart);
        const double x2 = lp.line.cursorToX(b - lp.paragraphStart);
        const QRectF box(std::min(x1, x2) - 2.0, lp.top + 1.0, std::abs(x2 - x1) + 4.0,
                         lp.line.height() - 2.0);
        drawTagBox(context.painter, box, mark.colors);
    }
}

// The blocks of each scene, by the scene rule of tagging; those before the
// first heading of an open revision's page are listed under -1: they stand
// in the scene the page begins in.
QHash<int, QList<int>> ScreenplayEditor::blocksByScene(const QList<ScreenplayBlock> &blocks) const
{
    QHash<int, QList<int>> scenes;
    int scene = m_revisionMode && &blocks == &m_screenplayBlocks ? -1 : 0;
    for (int b = 0; b < blocks.size(); ++b) {
        scene = sceneInForce(blocks.at(b), scene);
        if (blocks.at(b).type() != SceneHeading && scene != 0)
            scenes[scene].append(b);
    }
    return scenes;
}

// On a locked script a tag is boxed at the places it recorded; a tag without
// places (an unlocked script) wherever its text stands in its scene.
QList<ScreenplayEditor::ResolvedTagUnderline>
ScreenplayEditor::resolveTagMarks(const QList<ScreenplayBlock> &blocks,
                                  const QList<int> &blockStarts) const
{
    if (!m_tagMode || !m_document)
        return {};
    TagMarks marks;
    const ProductionData &production = *m_document->productionData();
    // Built once per paint, and only for the tags that need them.
    std::optional<QHash<int, int>> indexOfId;
    std::optional<QHash<int, QList<int>>> scenes;
    // The scene an open revision's page begins in, looked up only when asked.
    int pageScene = -1;
    for (const ProductionData::ProductionTag &tag : production.tags()) {
        if (tag.sceneBlockId < 1 || tag.text.trimmed().isEmpty())
            continue;
        const QList<QColor> colors = departmentColors(production, tag.departmentIds);
        if (colors.isEmpty())
            continue;
        if (m_document->isScriptLocked() && !tag.occurrences.isEmpty()) {
            if (!indexOfId)
                indexOfId = firstIndexOfIds(blocks);
            markOccurrences(marks, blocks, *indexOfId, blockStarts, tag.occurrences, colors);
            continue;
        }
        if (!scenes)
            scenes = blocksByScene(blocks);
        QList<int> inScene = scenes->value(tag.sceneBlockId);
        if (scenes->contains(-1)) {
            if (pageScene < 0) {
                QString heading;
                resolveRevisionStartingProductionScene(pageScene, heading);
            }
            if (pageScene == tag.sceneBlockId)
                inScene = scenes->value(-1) + inScene;
        }
        for (int b : std::as_const(inScene)) {
            const QString &text = blocks.at(b).text();
            for (qsizetype found = text.indexOf(tag.text, 0, Qt::CaseInsensitive); found >= 0;
                 found = text.indexOf(tag.text, found + tag.text.size(), Qt::CaseInsensitive))
                marks.add(b, int(found), int(tag.text.size()), colors);
        }
    }
    return marks.take();
}

