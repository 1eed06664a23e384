#pragma once

#include <QPoint>
#include <QPushButton>

// The Smart Palette's dynamic button: a push button that also reports
// double clicks and right clicks.
class PaletteButton : public QPushButton
{
    Q_OBJECT

public:
    PaletteButton(const QString &text, QWidget *parent);

Q_SIGNALS:
    void doubleClicked();
    void rightClicked(QPoint globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
