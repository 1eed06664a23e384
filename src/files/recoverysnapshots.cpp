/*
 * Saves time-stamped copies of a project and thins out the old ones, with no state besides the
 * files on disk. save() turns the project path into a base name, makes the folders, lets the
 * caller's writer produce each file and then prunes. The file name carries all the bookkeeping:
 * listing, ordering and the choice of what to delete rest on parsing it, so a file that does not
 * match is left alone. Writing comes before deleting in both folders, so a failed write costs no
 * older copy.
 */
#include "files/recoverysnapshots.h"

#include "model/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

// Fixed width with the largest unit first, so text order is time order. The pattern is as long as
// its output, 19 characters, which parseSnapshotFileName() relies on.
const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
const QString Suffix = QStringLiteral(".qlne");
const QString Untitled = QStringLiteral("UNTITLED");

// Compares cleaned absolute paths as text, without resolving links. The added slash keeps a
// sibling out: "/a/Recovery2" is not inside "/a/Recovery", and the root is not inside itself.
bool insideFolder(const QString &root, const QString &path)
{
    const QString cleanRoot = QDir::cleanPath(QDir(root).absolutePath());
    const QString cleanPath = QDir::cleanPath(QDir(path).absolutePath());
    return cleanPath.startsWith(cleanRoot + QLatin1Char('/'));
}

} // namespace

QString RecoverySnapshots::defaultRecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Quillane/Recovery");
}

QString RecoverySnapshots::baseNameForProject(const QString &currentFilePath)
{
    if (currentFilePath.isEmpty())
        return Untitled;
    // Cuts at the last dot only: "Draft.v2.qlne" gives "Draft.v2".
    QString base = QFileInfo(currentFilePath).completeBaseName();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &ch : base) {
        if (forbidden.contains(ch) || ch.unicode() < 0x20)
            ch = QLatin1Char('_');
    }
    // all_of is true for an empty range, so an empty name lands here too. A base of ".." would
    // otherwise name the parent folder.
    const bool onlyDots = std::all_of(base.cbegin(), base.cend(),
                                      [](QChar ch) { return ch == QLatin1Char('.'); });
    return onlyDots ? Untitled : base;
}

QString RecoverySnapshots::snapshotFileName(const QString &baseName, const QDateTime &time)
{
    return baseName + QLatin1Char('_') + time.toString(StampFormat) + Suffix;
}

bool RecoverySnapshots::parseSnapshotFileName(const QString &fileName, const QString &baseName,
                                              QDateTime *time)
{
    const qsizetype stampLength = StampFormat.size();
    // The exact length, 5 + 1 + 19 + 5 = 30 for "Draft", makes the at() below valid and keeps
    // apart bases that share a beginning, such as "Draft" and "Draft_2".
    if (fileName.size() != baseName.size() + 1 + stampLength + Suffix.size())
        return false;
    if (!fileName.startsWith(baseName) || fileName.at(baseName.size()) != QLatin1Char('_')
        || !fileName.endsWith(Suffix))
        return false;
    const QString stamp = fileName.mid(baseName.size() + 1, stampLength);
    // Also rejects stamps of the right shape that are no real date, such as February 30.
    const QDateTime parsed = QDateTime::fromString(stamp, StampFormat);
    if (!parsed.isValid())
        return false;
    if (time)
        *time = parsed;
    return true;
}

QStringList RecoverySnapshots::snapshotFiles(const QString &folder, const QString &baseName)
{
    struct Entry
    {
        QString path;
        QString name;
        QDateTime modified;
    };
    QList<Entry> entries;
    // A base that begins with a dot makes hidden files on Unix; without Hidden they would escape
    // pruning.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : infos) {
        if (parseSnapshotFileName(info.fileName(), baseName))
            entries.append({info.absoluteFilePath(), info.fileName(), info.lastModified()});
    }
    // The stamp in the name is the snapshot's time; names of one base sort
    // by it. Equal names cannot occur, the file time only breaks no ties.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.name != b.name)
            return a.name > b.name;
        return a.modified > b.modified;
    });
    QStringList paths;
    for (const Entry &entry : std::as_const(entries))
        paths.append(entry.path);
    return paths;
}

void RecoverySnapshots::pruneToCount(const QString &folder, const QString &baseName, int keep)
{
    const QStringList files = snapshotFiles(folder, baseName);
    // The list is newest first, so the tail is the oldest: with 12 files and keep 10, indexes 10
    // and 11 go.
    for (int i = keep; i < files.size(); ++i)
        QFile::remove(files.at(i));
}

bool RecoverySnapshots::save(const Options &options, const QString &currentFilePath,
                             const Writer &writer)
{
    const QString root = options.folder.isEmpty() ? defaultRecoveryFolder() : options.folder;
    const QString base = baseNameForProject(currentFilePath);
    const QString projectFolder = QDir(root).filePath(base);
    // Checked before mkpath(), so a refused name creates no folder.
    if (!insideFolder(root, projectFolder))
        return false;
    // A count of 0 becomes 1; pruning to 0 would delete the snapshot just written.
    const int keepRecent = std::clamp(options.keepRecent, MinimumCount, MaximumCount);
    const int workDayCount = std::clamp(options.workDayCount, MinimumCount, MaximumCount);

    const QString recentFolder = QDir(projectFolder).filePath(QStringLiteral("Recent"));
    if (!QDir().mkpath(recentFolder))
        return false;

    // Read once, so both copies share one name and the day compared below is the day in that name.
    const QDateTime now = Clock::currentDateTime();
    const QString fileName = snapshotFileName(base, now);
    if (!writer(QDir(recentFolder).filePath(fileName)))
        return false;
    pruneToCount(recentFolder, base, keepRecent);

    if (!options.keepWorkDays)
        return true;

    const QString workDaysFolder = QDir(projectFolder).filePath(QStringLiteral("WorkDays"));
    if (!QDir().mkpath(workDaysFolder))
        return false;
    // The day's new snapshot goes in before the day's older one goes out, so
    // a failed write never leaves the day without a copy.
    if (!writer(QDir(workDaysFolder).filePath(fileName)))
        return false;
    // Leaves one file for today: after a 14:00 save the 09:00 one goes. Doing this before pruning
    // lets workDayCount count days rather than saves.
    const QStringList files = snapshotFiles(workDaysFolder, base);
    for (const QString &path : files) {
        QDateTime stamp;
        const QString name = QFileInfo(path).fileName();
        if (name != fileName && parseSnapshotFileName(name, base, &stamp)
            && stamp.date() == now.date())
            QFile::remove(path);
    }
    pruneToCount(workDaysFolder, base, workDayCount);
    return true;
}
