#include "files/savetarget.h"

#include <QCoreApplication>
#include <QFileInfo>

bool isReplaceableSaveTarget(const QString &path, QString *errorString)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        if (errorString)
            *errorString = QCoreApplication::translate("SaveTarget", "The path does not name a plain file.");
        return false;
    }
    return true;
}
