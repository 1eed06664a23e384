/*
 * Gives the test process a private home and builds the paths to its fixtures, program and
 * artifacts. prepareEnvironment comes before the QApplication, since Qt picks its platform plugin
 * while that object is constructed, and prepareApplication comes after it. The folders derive from
 * one temporary directory shared through homeDir.
 */
#include "support/testmain.h"

#include "model/fontmanager.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace QuillaneTest {

namespace {
QTemporaryDir *homeDir()
{
    // Lives until the process ends; QTemporaryDir removes the folder then.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quillane-test-XXXXXX"));
    return &dir;
}
} // namespace

void prepareEnvironment()
{
    const QByteArray home = QFile::encodeName(homeDir()->path());
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_RUNTIME_DIR", home + "/.runtime");
    QDir().mkpath(QString::fromLocal8Bit(home + "/.runtime"));
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this.
    QFile::setPermissions(QString::fromLocal8Bit(home + "/.runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A platform chosen by the caller is kept, such as xcb for a run on a virtual display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void prepareApplication()
{
    // As the program does: the application name only, no organisation.
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QStandardPaths::setTestModeEnabled(true);
    FontManager::initialize();
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(QUILLANE_TEST_DATA_DIR "/") + relative;
}

QString sharedDataPath(const QString &relative)
{
    return QStringLiteral(QUILLANE_SHARED_DATA_DIR "/") + relative;
}

QString appBinaryPath()
{
    return QStringLiteral(QUILLANE_APP_BINARY);
}

QString artifactPath(const QString &fileName)
{
    const QString folder = QStringLiteral(QUILLANE_TEST_ARTIFACT_DIR);
    // mkpath also succeeds when the folder is there already, so repeated calls do no harm.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + fileName;
}

} // namespace QuillaneTest
