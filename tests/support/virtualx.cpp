/*
 * Wraps a command in xvfb-run and starts it through the caller's QProcess. startScript only puts a
 * shell in front and hands over to start.
 */
#include "support/virtualx.h"

#include <QProcess>
#include <QStandardPaths>

namespace VirtualX {

QString missingTools(const QStringList &tools)
{
    QStringList missing;
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    }
    return missing.join(QStringLiteral(", "));
}

bool start(QProcess &process, const QStringList &command, const QString &screen, QProcessEnvironment environment)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty() || command.isEmpty())
        return false;
    // The environment is a copy, so the platform set here does not reach the caller's own.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    // With -a xvfb-run looks for a free display number, so tests running side by side do not
    // collide. start() does not wait, so true only means that the launch was requested.
    process.start(xvfbRun, QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                       QStringLiteral("-screen 0 ") + screen}
                               + command);
    return true;
}

bool startScript(QProcess &process, const QString &script, const QStringList &arguments, const QString &screen,
                 QProcessEnvironment environment)
{
    return start(process, QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script} + arguments, screen,
                 std::move(environment));
}

} // namespace VirtualX
