#pragma once

#include "model/screenplayeditor.h"
#include "support/scriptfixture.h"
#include "view/screenplayviewport.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>


// A page view in a shown top-level window with its own shared scroll bar,
// the way the main window holds it.
struct ViewFixture
{
    explicit ViewFixture(const QSize &viewSize = QSize(1000, 800))
    {
        view = new ScreenplayViewport(&window);
        scrollBar = new QScrollBar(Qt::Vertical, &window);
        view->setScrollBar(scrollBar);
        view->setGeometry(0, 0, viewSize.width(), viewSize.height());
        scrollBar->setGeometry(viewSize.width(), 0, 16, viewSize.height());
        window.resize(viewSize.width() + 16, viewSize.height());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("page view window not exposed");
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("page view window not active");
        view->updateVerticalScrollRange(-1);
    }

    ScreenplayEditor *editor() const { return view->editor(); }

    void load(const ScriptFixture &script)
    {
        editor()->setScreenplayBlocks(script.blocks(), script.dualDialogues());
        view->updateVerticalScrollRange(-1);
    }

    // A click near the start of a block's first line, scrolled into view;
    // false when the block is not laid out.
    bool clickIntoBlock(int blockIndex)
    {
        for (const LayoutItem &item : editor()->layoutItems()) {
            if (item.blockIndex != blockIndex)
                continue;
            view->scrollToDocumentYCentered(item.y);
            const QPointF at = view->documentToViewport(QPointF(20.0, item.y + 4.0));
            QTest::mouseClick(view, Qt::LeftButton, {}, at.toPoint());
            return true;
        }
        return false;
    }

    // Screen DPI and the page geometry symbols as the view computes them.
    double dpiX() const { return view->screen()->logicalDotsPerInchX(); }
    double dpiY() const { return view->screen()->logicalDotsPerInchY(); }
    double pageWidth() const { return 8.5 * dpiX(); }
    double pageHeight() const { return 11.0 * dpiY(); }
    double gap() const { return editor()->pageGap(); }
    QRectF band() const { return editor()->editorRect(); }

    QWidget window;
    ScreenplayViewport *view = nullptr;
    QScrollBar *scrollBar = nullptr;
};
