/*
 * Wraps title and description separately into whole lines, shares the height of the area between
 * them, cuts each list to its share and sets the description under the title. fit() does the
 * measuring and returns placed lines; draw() only paints them, but takes its fonts from the
 * request, so it needs the one the lines were fitted with. Nothing is kept between calls.
 */
#include "beats/beatcardtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// One text fully wrapped, before any cut. A blank text leaves lineHeight at 0, which linesIn()
// answers with no lines.
struct Wrapped
{
    QList<BeatCardText::Line> lines;
    double lineHeight = 0.0;
};

// Breaks the text into the lines it takes from `top` down, all of them,
// each as wide as the area allows beside the badge.
Wrapped wrap(const BeatCardText::Part &part, const BeatCardText::Request &request, double top,
             bool title)
{
    Wrapped wrapped;
    if (part.text.trimmed().isEmpty())
        return wrapped;
    QString text = part.text;
    // QTextLayout lays out a single paragraph and breaks at a line separator, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, part.font, request.device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = top;
    const QRectF &area = request.area;
    const QFontMetricsF metrics(part.font, request.device);
    const double height = metrics.height();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const bool besideBadge = !request.keepClear.isNull() && y < request.keepClear.bottom()
                                 && y + height > request.keepClear.top();
        const double width = besideBadge ? request.keepClear.left() - 2.0 - area.left()
                                         : area.width();
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0.0, y - top));
        wrapped.lineHeight = height;
        QString lineText = text.mid(line.textStart(), line.textLength());
        // The separator counts as part of the line it ends and must not reach the drawn text.
        lineText.remove(QChar::LineSeparator);
        wrapped.lines.append(
            {lineText.trimmed(), QRectF(area.left(), y, width, height), title, metrics.ascent()});
        y += height;
    }
    layout.endLayout();
    return wrapped;
}

// The first `count` lines; the last of them ends in "…" when more follow.
QList<BeatCardText::Line> firstLines(const Wrapped &wrapped, int count, const QFont &font,
                                     QPaintDevice *device)
{
    QList<BeatCardText::Line> lines = wrapped.lines.mid(0, count);
    if (count > 0 && count < wrapped.lines.size()) {
        BeatCardText::Line &last = lines.last();
        const QFontMetricsF metrics(font, device);
        const QChar ellipsis(0x2026);
        // On its own the last line fits and would get no "…"; with the next line joined on, it
        // normally overflows and is cut at the width.
        const QString rest = last.text + QLatin1Char(' ') + wrapped.lines.at(count).text;
        QString shown = metrics.elidedText(rest, Qt::ElideRight, last.rect.width());
        // A line that ended at a line break fits whole: its "…" goes after it.
        if (!shown.endsWith(ellipsis))
            shown = metrics.elidedText(last.text + ellipsis, Qt::ElideRight, last.rect.width());
        last.text = shown;
    }
    return lines;
}

// The small addend keeps a quotient that rounding left just under a whole number from losing a
// line.
int linesIn(double room, double lineHeight)
{
    return lineHeight > 0.0 && room > 0.0 ? int(std::floor(room / lineHeight + 1e-6)) : 0;
}

} // namespace

QList<BeatCardText::Line> BeatCardText::fit(const Request &request)
{
    const QRectF &area = request.area;
    if (area.width() <= 0.0 || area.height() <= 0.0)
        return {};
    const Wrapped title = wrap(request.title, request, area.top(), true);
    const double titleHeight = title.lineHeight;
    const int room = linesIn(area.height(), titleHeight);
    int titleLines = std::min<int>(int(title.lines.size()), room);
    const bool describe = !request.description.text.trimmed().isEmpty();
    // Wrapped once below the badge, where every line has the whole width;
    // moved into place afterwards unless it has to start beside the badge.
    const double clearTop =
        request.keepClear.isNull() ? area.top() : std::max(area.top(), request.keepClear.bottom());
    Wrapped description;
    if (describe)
        description = wrap(request.description, request, clearTop, false);
    if (describe && titleLines > 0) {
        // With an area 90 high, lines of 15, a gap of 8, six title lines and five of description,
        // keep is min(75, 30) = 30. The title gets 52 / 15, so 3 lines, and the description starts
        // at 53 with room for 2.
        const double descriptionHeight = description.lineHeight;
        // The description keeps a line, or a third of the area, of its own.
        const double keep = std::min<double>(description.lines.size() * descriptionHeight,
                                             std::max(descriptionHeight, area.height() / 3.0));
        const int titleRoom = linesIn(area.height() - request.gap - keep, titleHeight);
        // If no title line would be left, the title keeps its count and the description has to
        // manage with what remains, which can be nothing.
        if (titleRoom >= 1)
            titleLines = std::min(titleLines, titleRoom);
    }
    QList<Line> lines = firstLines(title, titleLines, request.title.font, request.device);
    if (!describe)
        return lines;
    const double top = titleLines > 0 ? area.top() + titleLines * titleHeight + request.gap
                                      : area.top();
    // Beside the badge the lines are narrower and break elsewhere, so the text is wrapped anew;
    // below it a shift is enough.
    if (top < clearTop)
        description = wrap(request.description, request, top, false);
    else
        for (BeatCardText::Line &line : description.lines)
            line.rect.translate(0.0, top - clearTop);
    // Counted only now, since wrapping again can change the number of lines.
    const int descriptionLines = std::min<int>(
        int(description.lines.size()), linesIn(area.bottom() - top, description.lineHeight));
    lines.append(firstLines(description, descriptionLines, request.description.font, request.device));
    return lines;
}

void BeatCardText::draw(QPainter &painter, const QList<Line> &lines, const Request &request,
                        const QColor &titleColor, const QColor &descriptionColor)
{
    const QFont font = painter.font();
    for (const Line &line : lines) {
        painter.setFont(line.title ? request.title.font : request.description.font);
        painter.setPen(line.title ? titleColor : descriptionColor);
        // drawText() at a point takes the baseline, hence the ascent added to the top.
        painter.drawText(QPointF(line.rect.left(), line.rect.top() + line.ascent), line.text);
    }
    painter.setFont(font);
}
