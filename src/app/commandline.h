#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// The project named on the command line: the first argument after the
// program path, when its suffix is "qlne" in any letter case; otherwise
// empty. Every further argument is ignored.
QString projectPathFromArguments(const QStringList &arguments);

// Opens the project named on the command line in the window. A file that
// is not opened (missing, unreadable, not a project, or without the
// project suffix) is reported in an "Open Failed" box naming it, and the
// window keeps its new project.
void openCommandLineProject(MainWindow &window, const QStringList &arguments);
