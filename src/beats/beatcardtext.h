#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;

// A beat card's title and description fitted into its text area in whole
// lines: a line that does not fit is left out, never cut through, and the
// last line shown of a text that goes on ends in "…". When both cannot be
// shown whole, the description keeps at least one line (about a third of
// the area when it is tall enough) and the title takes the rest, so a long
// title never pushes the description out of sight.
class BeatCardText
{
public:
    struct Part
    {
        QString text;
        QFont font;
    };

    struct Line
    {
        QString text;
        QRectF rect;
        bool title = false;
        double ascent = 0.0; // from the top of the line to its baseline
    };

    struct Request
    {
        Part title;
        Part description;
        QRectF area;
        double gap = 8.0;      // between the title and the description
        QRectF keepClear;      // a badge: lines beside it end before it
        QPaintDevice *device = nullptr; // whose font metrics to use
    };

    static QList<Line> fit(const Request &request);

    // Draws the lines in their fonts and colours (description in `descriptionColor`).
    static void draw(QPainter &painter, const QList<Line> &lines, const Request &request,
                     const QColor &titleColor, const QColor &descriptionColor);
};
