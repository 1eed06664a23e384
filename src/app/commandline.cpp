/*
 * Takes a project path from the program's arguments and opens it in the main window, or shows a
 * warning when the file suffix is not the project one. Only the argument after the program name is
 * read.
 */
#include "app/commandline.h"

#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

bool hasProjectSuffix(const QString &path)
{
    // Compares what follows the last dot, ignoring case, so "a.b.QLNE" passes; the file itself is
    // not looked at.
    return QFileInfo(path).suffix().compare(QStringLiteral("qlne"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString projectPathFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2 || !hasProjectSuffix(arguments.at(1)))
        return QString();
    return arguments.at(1);
}

void openCommandLineProject(MainWindow &window, const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    const QString path = arguments.at(1);
    if (hasProjectSuffix(path)) {
        // The editor's open reports a file it cannot read in its own words.
        window.openProjectFromPath(path);
        return;
    }
    QMessageBox box(QMessageBox::Warning,
                    QCoreApplication::translate("CommandLine", "Open Failed"),
                    QCoreApplication::translate(
                        "CommandLine",
                        "The project \"%1\" could not be opened.\n\nOnly Quillane projects "
                        "(.qlne) can be opened.")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok);
    // Keeps a path that contains markup characters from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
