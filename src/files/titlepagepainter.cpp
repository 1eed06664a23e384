/*
 * Lays out and draws a title page: a title or an image, then the written-by text and the contact
 * text. A geometry function first turns a page size or resolution into fonts and boxes, and
 * paint() then draws the content into them. The print and preview geometries start from the PDF
 * one and replace the fonts and the boxes that differ. No state is kept between calls, so an image
 * is decoded anew whenever it is measured or painted.
 */
#include "files/titlepagepainter.h"

#include "model/fontmanager.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// 100 units per inch on a page of 8.5 × 11 inches. The dialog's paintPreviewPage() divides by the
// same 850, so the two have to change together.
constexpr int previewWidth = 850;
constexpr int previewHeight = 1100;

bool isSvg(const QString &format)
{
    return format.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

// Point sizes become pixel sizes of the page's own units, so the page looks
// the same whatever device or screen resolution it is painted on.
int pointsToPixels(double points, double unitsPerInch)
{
    // 12 points at 100 units per inch are 16.67, rounded to 17; at 1200 they are 200. The lower
    // bound keeps tiny sizes valid, since a font's pixel size must be above zero.
    return std::max(1, int(std::lround(points * unitsPerInch / 72.0)));
}

} // namespace

// A size in pixels keeps the font from depending on the resolution of the device. Hinting is
// turned off so that glyph shapes and widths stay in proportion between small and large sizes.
QFont TitlePagePainter::pixelFont(int pixelSize, bool bold, bool italic)
{
    QFont font(FontManager::screenplayFontFamily);
    font.setPixelSize(std::max(1, pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The height is three lines of the title font, so the box has to be computed again whenever that
// font changes. Fractions are cut off: on a width of 850 the left edge is 127, not 127.5.
QRect TitlePagePainter::titleBox(const QFont &titleFont, int width, int height)
{
    const int lineHeight = QFontMetrics(titleFont).height();
    return QRect(int(0.15 * width), int(0.35 * height), int(0.7 * width), 3 * lineHeight);
}

TitlePagePainter::Geometry TitlePagePainter::pdfGeometry(const Content &content, int width,
                                                         int height)
{
    Geometry g;
    // A 66th of the height stands for 12 points, as 11 inches are 792 points. A page 9900 high
    // gives a base size of 150 and an 18-point title of 225. The division drops the remainder.
    const int basePixels = height / 66;
    g.baseFont = pixelFont(basePixels, false, false);
    g.titleFont = pixelFont(int(content.fontSize / 12.0 * basePixels), content.bold,
                            content.italic);
    g.titleBox = titleBox(g.titleFont, width, height);
    // This overlaps the title box, which does no harm because paint() draws either the image or
    // the title.
    g.imageBox = QRect(int(0.1 * width), int(0.225 * height), int(0.8 * width), int(0.25 * height));
    g.writtenByBox = QRect(int(0.15 * width), int(0.5 * height), int(0.7 * width), int(0.2 * height));
    g.contactBox = QRect(int(0.1 * width), int(0.75 * height), int(0.35 * width), int(0.15 * height));
    return g;
}

TitlePagePainter::Geometry TitlePagePainter::printGeometry(const Content &content, double dpiX,
                                                           double dpiY)
{
    const int width = int(8.5 * dpiX);
    const int height = int(11.0 * dpiY);
    // The image and written-by boxes are kept from here; fonts, title box and contact box are
    // replaced below. At 600 dpi the page is 5100 × 6600.
    Geometry g = pdfGeometry(content, width, height);
    g.baseFont = pixelFont(pointsToPixels(12.0, dpiY), false, false);
    g.titleFont = pixelFont(pointsToPixels(content.fontSize, dpiY), content.bold, content.italic);
    g.titleBox = titleBox(g.titleFont, width, height);
    // One inch from the left, its bottom one and a half inches above the paper's bottom.
    g.contactBox = QRect(int(dpiX), int(height - 1.5 * dpiY) - 200, 300, 200);
    return g;
}

TitlePagePainter::Geometry TitlePagePainter::previewGeometry(const Content &content)
{
    const double unitsPerInch = previewWidth / 8.5;
    Geometry g = pdfGeometry(content, previewWidth, previewHeight);
    g.baseFont = pixelFont(pointsToPixels(12.0, unitsPerInch), false, false);
    g.titleFont = pixelFont(pointsToPixels(content.fontSize, unitsPerInch), content.bold,
                            content.italic);
    g.titleBox = titleBox(g.titleFont, previewWidth, previewHeight);
    // Matches the print geometry at 100 dpi: 1100 - 150 - 200 gives the top at 750, and the left
    // edge is one inch in.
    g.contactBox = QRect(100, 750, 300, 200);
    return g;
}

QString TitlePagePainter::displayTitle(const Content &content)
{
    // A title of blanks is not empty, so the preview, which takes the title as typed, shows no
    // "Untitled" for it.
    QString text = content.title.isEmpty() ? QStringLiteral("Untitled") : content.title;
    if (content.style == Quoted)
        text = QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

// With characters of equal width, "A Long Walk Home" splits as 1 and 14, 6 and 9, or 11 and 4. The
// first two leave the second line longer and are skipped, so the break falls before "Home". The
// first line may still be wider than the box, and drawText() then wraps it.
QString TitlePagePainter::breakTitle(const QString &text, const QFontMetrics &metrics,
                                     int boxWidth)
{
    if (metrics.horizontalAdvance(text) <= boxWidth)
        return text;
    int best = -1;
    int bestDifference = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            continue;
        const int left = metrics.horizontalAdvance(text.left(i));
        const int right = metrics.horizontalAdvance(text.mid(i + 1));
        if (left < right)
            continue;
        const int difference = left - right;
        // The strict comparison keeps the earlier space when two differ equally; best below zero
        // lets the first candidate in.
        if (best < 0 || difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    if (best < 0)
        return text;
    QString broken = text;
    // The space is replaced, not kept, so it adds no width to either centred line.
    broken[best] = QLatin1Char('\n');
    return broken;
}

// The dialog calls this to refuse a file that cannot be painted, so it has to decode the bytes the
// same way as paintImage().
QSize TitlePagePainter::imageSize(const QByteArray &data, const QString &format)
{
    if (data.isEmpty())
        return QSize();
    if (isSvg(format)) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return QSize();
        const QSize size = renderer.defaultSize();
        return size.width() > 0 && size.height() > 0 ? size : QSize();
    }
    const QImage image = QImage::fromData(data);
    return image.width() > 0 && image.height() > 0 ? image.size() : QSize();
}

QRect TitlePagePainter::imageTargetRect(const QSize &imageSize, const QRect &box, int scale)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return QRect();
    // The smaller ratio makes both sides fit, and it may exceed 1, so small images are enlarged.
    // An image of 400 × 200 in a box of 680 × 275 has ratios 1.7 and 1.375; at scale 50 it becomes
    // 275 × 137.
    const double fit = std::min(double(box.width()) / imageSize.width(),
                                double(box.height()) / imageSize.height());
    const double s = scale / 100.0 * fit;
    const int w = int(imageSize.width() * s);
    const int h = int(imageSize.height() * s);
    const int left = (box.left() + box.right()) / 2 - w / 2;
    const int top = (box.top() + box.bottom()) / 2 - h / 2;
    return QRect(left, top, w, h);
}

void TitlePagePainter::paint(QPainter &painter, const Content &content, const Geometry &geometry)
{
    painter.setPen(Qt::black);
    painter.setFont(geometry.baseFont);
    // A stored image takes the title's place.
    if (!content.imageData.isEmpty())
        paintImage(painter, content, geometry.imageBox);
    else
        paintTitle(painter, content, geometry);

    // paintTitle() leaves the title font set, so the base font has to be chosen again.
    painter.setFont(geometry.baseFont);
    painter.drawText(geometry.writtenByBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     content.writtenBy);
    painter.drawText(geometry.contactBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                     content.contact);
}

void TitlePagePainter::paintTitle(QPainter &painter, const Content &content,
                                  const Geometry &geometry)
{
    const QRect &box = geometry.titleBox;
    const QFontMetrics metrics(geometry.titleFont);
    // The underlines below are measured from this same text and these metrics, so they fit the
    // lines drawn.
    const QString text = breakTitle(displayTitle(content), metrics, box.width());
    painter.setFont(geometry.titleFont);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text);
    if (content.style != Underlined)
        return;

    // One underline per explicit line; lines wrapped by drawText get none.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int h = metrics.height();
    const int n = int(lines.size());
    const int cx = (box.left() + box.right()) / 2;
    // Bottom of the first line in a block centred on the box. With the centre at 400, two lines of
    // height 20 fill 380 to 420, and the underlines lie at 400 and 420.
    int y = (box.top() + box.bottom()) / 2 - (h * n) / 2 + h;
    for (const QString &line : lines) {
        const int w = metrics.horizontalAdvance(line);
        painter.drawLine(QPoint(cx - w / 2, y), QPoint(cx + w / 2, y));
        y += h;
    }
}

// Bytes that do not decode, or a target rounded down to nothing, leave the area blank without an
// error.
void TitlePagePainter::paintImage(QPainter &painter, const Content &content, const QRect &box)
{
    if (isSvg(content.imageFormat)) {
        QSvgRenderer renderer(content.imageData);
        if (!renderer.isValid())
            return;
        const QRect target = imageTargetRect(renderer.defaultSize(), box, content.imageScale);
        if (!target.isEmpty())
            renderer.render(&painter, QRectF(target));
        return;
    }
    // The decoder recognises the type from the bytes, so the stored format matters just for
    // telling SVG apart. A failed decode gives a null image, whose zero size yields an empty
    // target.
    const QImage image = QImage::fromData(content.imageData);
    const QRect target = imageTargetRect(image.size(), box, content.imageScale);
    if (!image.isNull() && !target.isEmpty())
        painter.drawImage(target, image);
}
