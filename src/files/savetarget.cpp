#include "files/savetarget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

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

bool writeFileReplacing(const QString &path, const QByteArray &bytes, QString *errorString)
{
    if (!isReplaceableSaveTarget(path, errorString))
        return false;
    QSaveFile file(path);
    auto fail = [&file, errorString]() {
        if (errorString)
            *errorString = file.errorString();
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a buffered tail that fails only when flushed loses its
    // reason, and QSaveFile would then still replace the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    // A write may stop short without an error when the disk fills up; the
    // write of the rest then fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return fail();
        written += n;
    }
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}
