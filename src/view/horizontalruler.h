#pragma once

#include <QWidget>

class ScreenplayViewport;

// The quarter-inch ruler above the page view. It has no connection of its
// own to the view: it reads the page's place and width whenever it paints.
class HorizontalRuler : public QWidget
{
public:
    HorizontalRuler(ScreenplayViewport *viewport, QWidget *parent = nullptr);

    void setTicsVisible(bool visible);
    bool ticsVisible() const { return m_ticsVisible; }
    void setDarkMode(bool dark);
    bool darkMode() const { return m_darkMode; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_darkMode = false;
    bool m_ticsVisible = true;
    ScreenplayViewport *m_viewport = nullptr;
};
