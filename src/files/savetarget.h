#pragma once

#include <QByteArray>
#include <QString>

// Files are written through a temporary file that then replaces the target.
// That must never happen to something that is not a plain file (a device,
// a folder): this check refuses such targets before anything is written.
// False, with a reason, when the path names an existing non-regular file.
bool isReplaceableSaveTarget(const QString &path, QString *errorString = nullptr);

// Writes `bytes` to `path` through a temporary file that replaces the target
// only once every byte was written. False, with the system's reason (for
// example "No space left on device"), when the target is refused or opening,
// any write or the final rename fails; the previous file then stays as it was.
bool writeFileReplacing(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);
