/*
 * Sets up the process-wide Qt state a benchmark executable needs before its first benchmark runs.
 */
#include "benchmain.h"

#include "model/fontmanager.h"

#include <QApplication>
#include <QStandardPaths>

void prepareBenchmarkApplication(int &argc, char **argv)
{
    // QApplication reads this while being constructed, so it is set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app);
    QApplication::setOrganizationName(QStringLiteral("Quillane"));
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QStandardPaths::setTestModeEnabled(true);
    FontManager::initialize();
}
