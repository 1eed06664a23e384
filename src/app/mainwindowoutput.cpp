// Printing and PDF export, each behind the page view's empty-block review
// and the editor's colour check.
#include "app/mainwindow.h"

#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

bool MainWindow::outputChecksPass()
{
    // The colour check is asked only after the review agreed.
    return m_viewport->reviewEmptyBlocksBeforePrint() && editor()->confirmColorsBeforeOutput();
}

void MainWindow::printWithChecks()
{
    if (outputChecksPass())
        editor()->printProject();
}

void MainWindow::exportPdfWithChecks()
{
    if (outputChecksPass())
        editor()->exportPdf();
}
