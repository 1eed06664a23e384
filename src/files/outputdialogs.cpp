/*
 * Runs the print dialog and opens URLs through two replaceable function objects. Each sits in a
 * function-local static that starts out with the real Qt call, and callers and setters reach it
 * through the same private accessor, so a replacement holds for the whole process until another
 * call changes it.
 */
#include "files/outputdialogs.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

bool realPrintDialog(QPrinter *printer)
{
    QPrintDialog dialog(printer);
    return dialog.exec() == QDialog::Accepted;
}

void realOpenUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

} // namespace

OutputDialogs::PrintDialogHook &OutputDialogs::printDialogHook()
{
    static PrintDialogHook hook = realPrintDialog;
    return hook;
}

OutputDialogs::OpenUrlHook &OutputDialogs::openUrlHook()
{
    static OpenUrlHook hook = realOpenUrl;
    return hook;
}

bool OutputDialogs::runPrintDialog(QPrinter *printer)
{
    return printDialogHook()(printer);
}

void OutputDialogs::openUrl(const QUrl &url)
{
    openUrlHook()(url);
}

void OutputDialogs::setPrintDialogHook(PrintDialogHook hook)
{
    // Calling an empty std::function throws, so the real dialog takes its place.
    printDialogHook() = hook ? std::move(hook) : PrintDialogHook(realPrintDialog);
}

void OutputDialogs::setOpenUrlHook(OpenUrlHook hook)
{
    openUrlHook() = hook ? std::move(hook) : OpenUrlHook(realOpenUrl);
}

void OutputDialogs::resetToDefaults()
{
    printDialogHook() = realPrintDialog;
    openUrlHook() = realOpenUrl;
}
