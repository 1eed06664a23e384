/*
 * Fits a letter-shaped page into the widget, paints it white on grey, then hands the painter to
 * the parent dialog for the page's content.
 */
#include "files/titlepagepreviewwidget.h"

#include "files/titlepagedialog.h"

#include <QPainter>

namespace {
constexpr double pageAspect = 8.5 / 11.0;
}

TitlePagePreviewWidget::TitlePagePreviewWidget(QWidget *parent) : QWidget(parent) {}

QRect TitlePagePreviewWidget::pageRectForSize(const QSize &size)
{
    const int availableWidth = size.width() - 4;
    const int availableHeight = size.height() - 4;
    // Height is the limit here: a 400 by 200 widget leaves 396 by 196, and 196 is below int(396 /
    // 0.7727) = 512, so the page is 151 by 196 at x 124.
    if (availableHeight < int(availableWidth / pageAspect)) {
        const int height = availableHeight;
        const int width = int(height * pageAspect);
        return QRect((size.width() - width) / 2, 2, width, height);
    }
    const int width = availableWidth;
    const int height = int(width / pageAspect);
    return QRect(2, (size.height() - height) / 2, width, height);
}

void TitlePagePreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(242, 242, 242));
    const QRect page = pageRectForSize(size());
    // A widget 4 px wide or high has nothing left inside the border.
    if (page.width() <= 0 || page.height() <= 0)
        return;
    painter.fillRect(page, Qt::white);
    painter.setPen(QColor(220, 220, 220));
    painter.drawRect(page);
    // Under any other parent, or none, the page stays blank.
    if (auto *dialog = qobject_cast<TitlePageDialog *>(parentWidget()))
        dialog->paintPreviewPage(painter, page);
}
