#pragma once

#include "app/mainwindow.h"
#include "editing/editortesthelpers.h"
#include "model/screenplayeditor.h"
#include "production/revisionpages.h"
#include "support/scriptfixture.h"

#include <QLineEdit>
#include <QPushButton>

// The revision controls of a main window under test, and a revision that a
// writer makes longer.
namespace RevisionWindow {

inline QPushButton *lockButton(MainWindow &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString tip = button->toolTip();
        if (tip == QLatin1String("Lock Revision") || tip == QLatin1String("Script Locked")
            || tip == QLatin1String("Revision Locked"))
            return button;
    }
    return nullptr;
}

// The page arrow beside the header line: "→" or "←".
inline QPushButton *pageArrow(MainWindow &window, bool next)
{
    const QString tip = next ? QStringLiteral("Next Page") : QStringLiteral("Previous Page");
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

inline QLineEdit *header(MainWindow &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("revisionHeaderEdit"));
}

// Types until the revision fills `pages` pages and starts a last block on
// the last of them.
inline void growOntoPages(ScreenplayEditor &editor, QChar letter, int pages)
{
    const int last = int(editor.screenplayBlocks().size()) - 1;
    editor.setCursorPosition(last, int(editor.screenplayBlocks().at(last).text().size()));
    for (int i = 0; i < 20 && RevisionPages::pageCount(editor.layoutItems()) < pages; ++i)
        EditorTest::keys(editor, QLatin1Char(' ') + ScriptFixture::words(40, letter));
    EditorTest::keys(editor, QStringLiteral("{Enter}Second page of ") + letter + QLatin1Char('.'));
}

} // namespace RevisionWindow
