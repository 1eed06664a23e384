#include "app/commandline.h"

#include <QFileInfo>

QString projectPathFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QString &candidate = arguments.at(1);
    if (QFileInfo(candidate).suffix().compare(QStringLiteral("qlne"), Qt::CaseInsensitive) != 0)
        return QString();
    return candidate;
}
