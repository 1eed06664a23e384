#pragma once

#include <QPoint>
#include <QPushButton>
#include <QString>

// The Smart Palette's dynamic button: a push button that also reports
// double clicks and right clicks. A text too long for the button (a long
// character or location name) is drawn cut with "…", and the whole text is
// the button's tool tip; text() stays the whole text, which is what the
// palette acts on.
class PaletteButton : public QPushButton
{
    Q_OBJECT

public:
    PaletteButton(const QString &text, QWidget *parent);

    // What the button draws: text() whole, or cut with "…" to fit.
    QString shownText() const;
    bool isTextElided() const { return shownText() != text(); }

Q_SIGNALS:
    void doubleClicked();
    void rightClicked(QPoint globalPos);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int textRoom() const;
};
