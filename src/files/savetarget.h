#pragma once

#include <QString>

// Files are written through a temporary file that then replaces the target.
// That must never happen to something that is not a plain file (a device,
// a folder): this check refuses such targets before anything is written.
// False, with a reason, when the path names an existing non-regular file.
bool isReplaceableSaveTarget(const QString &path, QString *errorString = nullptr);
