// The light and dark theme of the window's chrome: the theme switch in the
// toolbar and the style sheets and icons it swaps. The page view and the
// ruler paint themselves from the window's dark flag.
#include "app/mainwindow.h"

#include "app/mainwindowstylesheets.h"
#include "view/horizontalruler.h"
#include "view/screenplayviewport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

namespace {

const QColor kDarkIconTint(184, 184, 184);

} // namespace

void MainWindow::buildThemeButton()
{
    m_themeButton = new QPushButton(m_toolbarStrip);
    m_themeButton->setObjectName(QStringLiteral("themeButton"));
    m_themeButton->setFixedSize(34, 34);
    m_themeButton->setToolTip(tr("Switch light or dark mode"));
    m_themeButton->setStyleSheet(MainWindowStyleSheets::toolbarButton());
    m_themeButton->setIconSize(QSize(24, 24));
    m_themeButton->setIcon(themeButtonIcon(false));
    m_themeButton->setCursor(Qt::PointingHandCursor);
    m_toolbarLayout->addWidget(m_themeButton);
    connect(m_themeButton, &QPushButton::clicked, this, &MainWindow::toggleDarkMode);
}

// A circle, its left half black: light and dark side by side.
QIcon MainWindow::themeButtonIcon(bool dark)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1.5, 1.5, 17, 17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor(230, 230, 230) : QColor(Qt::white));
    painter.drawEllipse(circle);
    painter.setBrush(Qt::black);
    painter.drawPie(circle, 90 * 16, 180 * 16);
    painter.setPen(QPen(dark ? QColor(230, 230, 230) : QColor(80, 80, 80), 1.5, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    painter.end();
    return QIcon(pixmap);
}

QIcon MainWindow::darkTintedIcon(const QIcon &icon, const QSize &size)
{
    QPixmap pixmap = icon.pixmap(size, QIcon::Normal);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), size), kDarkIconTint);
    painter.end();
    return QIcon(pixmap);
}

void MainWindow::toggleDarkMode()
{
    m_darkMode = !m_darkMode;
    m_settings.setDarkModeEnabled(m_darkMode);
    m_ruler->setDarkMode(m_darkMode);
    applyChromeTheme();
    // The pages and everything else painted from the flag follow at once.
    m_viewStack->update();
    m_viewport->update();
}

void MainWindow::applyChromeTheme()
{
    const bool dark = m_darkMode;
    // A widget that has not been polished yet keeps the rules of its first
    // sheet when the sheet is replaced (the theme switched on during
    // construction): polish the chrome before restyling it.
    ensurePolished();
    m_menuStrip->setStyleSheet(MainWindowStyleSheets::menuStrip(dark));
    m_menuBar->setStyleSheet(MainWindowStyleSheets::menuBar(dark));
    m_toolbarStrip->setStyleSheet(MainWindowStyleSheets::toolbarStrip(dark));
    m_rulerStrip->setStyleSheet(MainWindowStyleSheets::rulerStrip(dark));
    for (QPushButton *button :
         {m_fontSizeButton, m_boldButton, m_italicButton, m_underlineButton, m_themeButton})
        button->setStyleSheet(MainWindowStyleSheets::toolbarButton(dark));
    m_themeButton->setIcon(themeButtonIcon(dark));
    applyColorButtonsTheme();
    m_revisionHeaderEdit->setStyleSheet(MainWindowStyleSheets::headerLine(dark));
    m_zoomSlider->setStyleSheet(MainWindowStyleSheets::zoomSlider(dark));
    m_zoomField->setStyleSheet(MainWindowStyleSheets::zoomField(dark));
    applyHelperButtonsTheme();
    applyBeatBoardStripTheme();
    updateRevisionHeader();
}

void MainWindow::applyHelperButtonsTheme()
{
    for (QPushButton *button : helperButtons()) {
        if (m_darkMode) {
            button->setIcon(darkTintedIcon(button->icon(), QSize(20, 20)));
        } else {
            button->setStyleSheet(MainWindowStyleSheets::helperButtonLight());
            button->setIcon(QIcon(button->property("iconPath").toString()));
        }
    }
    if (m_darkMode)
        m_altRailButton->setStyleSheet(MainWindowStyleSheets::altRailButtonDark());
}
