#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// Runs a command on a fresh virtual X display (xvfb-run, no window
// manager), for tests that drive or photograph the real program as a
// writer would see it.
namespace VirtualX {

// The names of the given tools that are not on PATH, joined by ", ";
// empty when every one is there.
QString missingTools(const QStringList &tools);

// Starts the command (program first) under xvfb-run on a screen of the
// given size. QT_QPA_PLATFORM is set to xcb, so Qt takes the X display
// (even in a test binary, which would otherwise pick offscreen); returns
// false when xvfb-run is missing.
bool start(QProcess &process, const QStringList &command, const QString &screen = QStringLiteral("1400x1000x24"),
           QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

// The same for a shell script, run as `sh -c script` with the arguments as
// its $0, $1, ...
bool startScript(QProcess &process, const QString &script, const QStringList &arguments,
                 const QString &screen = QStringLiteral("1400x1000x24"),
                 QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

} // namespace VirtualX
