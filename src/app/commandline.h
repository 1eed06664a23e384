#pragma once

#include <QString>
#include <QStringList>

// The project named on the command line: the first argument after the
// program path, when its suffix is "qlne" in any letter case; otherwise
// empty. Every further argument is ignored.
QString projectPathFromArguments(const QStringList &arguments);
