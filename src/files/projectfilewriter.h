#pragma once

#include "files/projectfilecontent.h"

#include <QString>

class ProductionData;
class QColor;
class QIODevice;

// Writes a project file ("QLNE|3"): one record per line in a fixed order,
// every text field fully escaped. Nothing is sorted or skipped; hash-held
// tables go in their iteration order.
class ProjectFileWriter
{
public:
    // The records of the content (and the production records, when given)
    // onto the device; false when any write fails.
    static bool write(QIODevice &device, const ProjectFileContent &content,
                      const ProductionData *production);
    // The same through a temporary file that replaces the target only after
    // the last byte was written; the old file stays when anything fails.
    static bool writeFile(const QString &path, const ProjectFileContent &content,
                          const ProductionData *production, QString *errorString = nullptr);

    // Six significant digits, as a text stream writes doubles.
    static QString formatReal(double value);
    // "#aarrggbb"; empty for no colour.
    static QString formatHexColor(const QColor &color);
};
