#pragma once

#include <QWidget>

// Shows the title page of its parent TitlePageDialog as it will print.
class TitlePagePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TitlePagePreviewWidget(QWidget *parent = nullptr);

    // The largest 8.5 × 11 page that fits a widget of this size with a 2 px
    // border, centred across the spare direction.
    static QRect pageRectForSize(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
};
