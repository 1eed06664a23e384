#include "app/commandline.h"
#include "app/crashreporter.h"
#include "app/mainwindow.h"
#include "model/fontmanager.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    auto app = std::make_unique<QApplication>(argc, argv);
    // No organisation name: the data folders are named after the program alone.
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.93.0"));
    CrashReporter::initialize();
    FontManager::initialize();
    CrashReporter::offerPendingReport();

    auto window = std::make_unique<MainWindow>();
    window->show();

    auto arguments = std::make_unique<QStringList>(QCoreApplication::arguments());
    openCommandLineProject(*window, *arguments);

    const int exitCode = QApplication::exec();

    // Torn down in this order: the arguments, the window (which lets go of
    // every widget before its document and settings), the application.
    arguments.reset();
    window.reset();
    app.reset();
    return exitCode;
}
