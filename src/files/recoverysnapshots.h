#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Periodic recovery copies of the open project. Each project has a folder
// of its own inside the recovery folder, holding the newest snapshots in
// "Recent" and one snapshot per work day in "WorkDays". Only files named by
// this class (base + "_yyyy-MM-dd_HH-mm-ss.qlne") are ever removed. The time
// stamp comes from Clock, so tests can pin it.
class RecoverySnapshots
{
public:
    struct Options
    {
        QString folder; // empty: defaultRecoveryFolder()
        int keepRecent = 10;
        bool keepWorkDays = true;
        int workDayCount = 10;
    };

    // Writes a complete project file to the given path; false on failure.
    using Writer = std::function<bool(const QString &path)>;

    // Writes the snapshot into Recent (and WorkDays) and prunes both; true
    // when every snapshot it attempted was written.
    static bool save(const Options &options, const QString &currentFilePath, const Writer &writer);

    // The documents folder followed by "/Quillane/Recovery".
    static QString defaultRecoveryFolder();
    // "UNTITLED" for an untitled project, else the file's complete base name
    // with the characters that folders and file names cannot hold replaced
    // by "_"; a name that is empty or only dots is "UNTITLED" as well.
    static QString baseNameForProject(const QString &currentFilePath);
    static QString snapshotFileName(const QString &baseName, const QDateTime &time);
    // Whether the file name is base + "_" + a valid time stamp + ".qlne";
    // the stamp's time through `time` when it is.
    static bool parseSnapshotFileName(const QString &fileName, const QString &baseName,
                                      QDateTime *time = nullptr);
    // The snapshot files of that base in the folder, newest first.
    static QStringList snapshotFiles(const QString &folder, const QString &baseName);

    static constexpr int MinimumCount = 1;
    static constexpr int MaximumCount = 100;

private:
    static void pruneToCount(const QString &folder, const QString &baseName, int keep);
};
