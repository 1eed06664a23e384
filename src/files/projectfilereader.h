#pragma once

#include "files/projectfilecontent.h"

#include <QList>
#include <QString>

class ProductionData;

// Reads a project file of any version into a ProjectFileContent: "QLNE|3"
// files with every text field fully escaped, and "QLNE|2" or header-less
// files with the older field treatments and record forms. Lenient with
// records (unknown lines, short records and records naming nothing are
// skipped) but strict with the file: one that is not UTF-8 text, holds no
// project record at all, or is a version 3 file cut short is refused.
// Values read are brought into range and id counters are raised past every
// id read.
class ProjectFileReader
{
public:
    // `content` comes in with the parts the project has (the has* flags) and
    // the values to keep when the file does not set them (the next block id,
    // the seconds per page); on success it holds the file's project.
    // `production`, when given, is reset, offered every line first and
    // finished. On failure neither is meaningful and errorString says why.
    static bool readFile(const QString &path, ProjectFileContent &content, ProductionData *production,
                         QString *errorString = nullptr);
    static bool readData(const QByteArray &data, ProjectFileContent &content, ProductionData *production,
                         QString *errorString = nullptr);

    // The largest point size a formatting run keeps.
    static constexpr int MaximumPointSize = 144;
    // Document y values (beats, act and ALT markers) lie within this far of
    // the top: some hundred thousand pages.
    static constexpr double MaximumDocumentY = 1.0e8;
    static constexpr int MaximumBeatHeight = 100'000'000;
    // Seconds per page and a beat's time adjustment, as their controls allow
    // (an hour per page at most).
    static constexpr int MaximumSecondsPerPage = 3600;
    static constexpr int MaximumTimeAdjustment = 3600;
};
