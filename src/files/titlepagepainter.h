#pragma once

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QFontMetrics;
class QPainter;

// Paints the title page into a rectangle of the page's own units. The
// title page dialog hands it the values; PDF export, printing and the
// dialog's preview differ only in the geometry they pass.
class TitlePagePainter
{
public:
    enum Style { Plain = 0, Underlined = 1, Quoted = 2 };

    struct Content
    {
        QString title;            // as it is to be shown (trimmed or as typed)
        int style = Plain;
        int fontSize = 12;        // title size in points
        bool bold = false;
        bool italic = false;
        QByteArray imageData;     // empty: no image, the title is drawn instead
        QString imageFormat;      // "svg" renders as SVG; anything else is decoded from the bytes
        int imageScale = 100;     // per cent, 10..100
        QString writtenBy;
        QString contact;
    };

    struct Geometry
    {
        QFont baseFont;           // written-by and contact text
        QFont titleFont;
        QRect titleBox;
        QRect imageBox;
        QRect writtenByBox;
        QRect contactBox;
    };

    // Device pixels of a page of width × height (the PDF writer's page).
    static Geometry pdfGeometry(const Content &content, int width, int height);
    // An 8.5 × 11 inch page at the given resolution (printing at the layout's DPI).
    static Geometry printGeometry(const Content &content, double dpiX, double dpiY);
    // The preview's 850 × 1100 unit page.
    static Geometry previewGeometry(const Content &content);

    // The text drawn in the title box: "Untitled" for an empty title,
    // quoted for the quoted style; no line break yet.
    static QString displayTitle(const Content &content);

    // Turns at most one space into a line break when the text is wider than
    // boxWidth: the break that leaves the first line the longer of the two
    // by the least, the leftmost on a tie. Without such a space the text is
    // returned as it is.
    static QString breakTitle(const QString &text, const QFontMetrics &metrics, int boxWidth);

    // The decoded size of the image bytes; an invalid size when they do not decode.
    static QSize imageSize(const QByteArray &data, const QString &format);

    // Where an image of imageSize lands in box at the given scale: fitted to
    // the box keeping its aspect, shrunk by scale per cent, centred.
    static QRect imageTargetRect(const QSize &imageSize, const QRect &box, int scale);

    // Paints the page in the painter's current coordinates; the painter's
    // pen and font are changed, so callers save and restore around it.
    static void paint(QPainter &painter, const Content &content, const Geometry &geometry);

private:
    static QFont pixelFont(int pixelSize, bool bold, bool italic);
    static QRect titleBox(const QFont &titleFont, int width, int height);
    static void paintTitle(QPainter &painter, const Content &content, const Geometry &geometry);
    static void paintImage(QPainter &painter, const Content &content, const QRect &box);
};
