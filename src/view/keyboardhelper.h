#pragma once

#include "view/framelessdragresize.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QWidget>

// A floating reference card of the block shortcuts and of what Enter does in
// each element type. Dragged by its body, resized by the corner grip.
class KeyboardHelper : public QWidget
{
    Q_OBJECT

public:
    // One painted text: its baseline start and whether it is bold.
    struct TextRow
    {
        int x = 0;
        int y = 0;
        bool bold = false;
        QString text;
    };

    explicit KeyboardHelper(QWidget *parent);

    static const QList<TextRow> &textRows();
    bool overResizeGrip(const QPoint &point) const;

    // The card's size at full scale, and the scale it is drawn at so that it
    // fits the panel (1 when the panel holds it whole).
    QSizeF contentSize() const;
    double contentScale() const;

Q_SIGNALS:
    void geometryChanged(QRect geometry);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FramelessDragResize m_dragResize{QSize(180, 120)};
};
