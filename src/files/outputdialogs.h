#pragma once

#include <QUrl>

#include <functional>

class QPrinter;

// The platform dialogs of the output commands: the print dialog and handing
// a finished file to the desktop. Each is a replaceable hook so that tests
// can answer them without a person; the defaults run the real thing. (File
// choosers go through FileDialogs.)
class OutputDialogs
{
public:
    // Shows the print dialog for the printer; true when it was accepted.
    using PrintDialogHook = std::function<bool(QPrinter *printer)>;
    // Opens a file or folder with the desktop's handler for it.
    using OpenUrlHook = std::function<void(const QUrl &url)>;

    static bool runPrintDialog(QPrinter *printer);
    static void openUrl(const QUrl &url);

    // An empty hook restores the real one.
    static void setPrintDialogHook(PrintDialogHook hook);
    static void setOpenUrlHook(OpenUrlHook hook);
    static void resetToDefaults();

private:
    static PrintDialogHook &printDialogHook();
    static OpenUrlHook &openUrlHook();
};
