/*
 * Turns a ProjectFileContent into project file text, one record to a line, each a keyword followed
 * by its fields. writeFile() renders everything into memory through write() and then hands the
 * bytes on to replace the file. write() puts out the header line first and then the groups of
 * records in a fixed order, sharing one RecordStream over one text stream. The has* flags decide
 * whether certain groups appear. Records that belong to an owner follow it, and repeat its id
 * where the keyword alone would not tell whose they are.
 */
#include "files/projectfilewriter.h"

#include "files/projectfieldescape.h"
#include "files/savetarget.h"
#include "production/productiondata.h"

#include <QBuffer>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

// The keys of a hash in rising order: records kept in a hash are written in
// that order, so the same project always gives the same bytes.
template <typename Value>
QList<int> sortedKeys(const QHash<int, Value> &hash)
{
    QList<int> keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A line break ends a record, so free text gets the full escape before it is joined with other
// fields. Numbers, flags, colours and base64 go in without it.
QString text(const QString &value)
{
    return escapeProjectField(value, ProjectFieldEscape::Full);
}

QString number(int value)
{
    return QString::number(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Packs a colour into a single field, parts split by commas: opaque red gives "255,0,0,255" with
// alpha and "255,0,0" without. An invalid colour gives an empty field, since its parts would
// otherwise read as black.
QString components(const QColor &color, bool withAlpha)
{
    if (!color.isValid())
        return QString();
    QString result = QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    if (withAlpha)
        result += QLatin1Char(',') + QString::number(color.alpha());
    return result;
}

// Borrows the text stream, which must outlive it. Callers pass keyword and prefix, so script, alts
// and revisions share one layout for blocks and runs.
class RecordStream
{
public:
    explicit RecordStream(QTextStream &stream) : m_stream(stream) {}
    void record(const QStringList &fields) { m_stream << joinProjectFields(fields) << '\n'; }

    // The prefix, holding the ids of the owners, sits between the keyword and the block id. A
    // block of alt 7 starts ALTBLOCK, 7, block id; a script block has an empty prefix and starts
    // BLOCK, block id.
    void block(const QString &keyword, const QStringList &prefix, const ScreenplayBlock &block)
    {
        record(QStringList{keyword} + prefix
               + QStringList{number(block.blockId()), blockTypeKeyword(block.type()), text(block.text())});
    }

    // Writes one record per formatting run and nothing for a block without runs. Each record
    // repeats the block id after the same prefix that block() used, and an unset colour becomes an
    // empty field.
    void runs(const QString &keyword, const QStringList &prefix, const ScreenplayBlock &block)
    {
        for (const TextFormatRange &run : block.formatRanges()) {
            record(QStringList{keyword} + prefix
                   + QStringList{number(block.blockId()), number(run.start), number(run.length),
                                 flag(run.bold), flag(run.italic), flag(run.underline),
                                 number(run.pointSize), ProjectFileWriter::formatHexColor(run.textColor),
                                 ProjectFileWriter::formatHexColor(run.highlightColor)});
        }
    }

    // The pair's key is added after the owner's prefix: pair 12 of alt 3 gives ALTDUALLEFTBLOCK,
    // 3, 12, while in the script it gives DUALLEFTBLOCK, 12. Runs of both columns share one FORMAT
    // keyword, so only the block id tells which column they belong to.
    void dualColumns(const QString &prefixKeyword, const QStringList &prefix, int key,
                     const DualDialogueData &data)
    {
        // A column block's runs follow it, as FORMAT follows BLOCK: the
        // columns print plain, but their blocks keep their formatting for
        // when the pair is taken apart again.
        const QStringList keyed = prefix + QStringList{number(key)};
        for (const ScreenplayBlock &column : data.left) {
            block(prefixKeyword + QStringLiteral("LEFTBLOCK"), keyed, column);
            runs(prefixKeyword + QStringLiteral("FORMAT"), keyed, column);
        }
        for (const ScreenplayBlock &column : data.right) {
            block(prefixKeyword + QStringLiteral("RIGHTBLOCK"), keyed, column);
            runs(prefixKeyword + QStringLiteral("FORMAT"), keyed, column);
        }
    }

private:
    QTextStream &m_stream;
};

void writeTitlePage(RecordStream &out, const ProjectFileContent::TitlePage &page)
{
    // The image bytes are written as base64, which keeps binary data within one line of text.
    out.record({QStringLiteral("TITLEPAGE"), text(page.title), text(page.writtenBy), text(page.contact),
                number(page.style), number(page.fontSize), flag(page.bold), flag(page.italic),
                text(page.imageFormat), QString::fromLatin1(page.imageData.toBase64()),
                number(page.imageScale)});
}

void writeScript(RecordStream &out, const ProjectFileContent &content)
{
    for (const ScreenplayBlock &block : content.blocks) {
        out.block(QStringLiteral("BLOCK"), {}, block);
        out.runs(QStringLiteral("FORMAT"), {}, block);
    }
    // The DUAL record is written even when both columns are empty, so the pair itself still
    // appears in the file.
    for (const int pair : sortedKeys(content.dualDialogues)) {
        out.record({QStringLiteral("DUAL"), number(pair)});
        out.dualColumns(QStringLiteral("DUAL"), {}, pair, content.dualDialogues.value(pair));
    }
}

// Markers have no record of their own: each ALT repeats its marker's anchor block id and y
// position, and a marker without alts writes nothing.
void writeAlts(RecordStream &out, const QList<AltRail::AltMarker> &markers)
{
    for (const AltRail::AltMarker &marker : markers) {
        for (const AltRail::Alt &alt : marker.alts) {
            const QString id = number(alt.id);
            out.record({QStringLiteral("ALT"), id, number(marker.anchorBlockId), flag(alt.active),
                        ProjectFileWriter::formatReal(marker.documentY), text(alt.name)});
            // An active alt is written as a list of block ids only, in the order held. Its own
            // blocks and pairs are written in full only when it is inactive.
            if (alt.active) {
                for (const int blockId : alt.blockIds)
                    out.record({QStringLiteral("ALTREF"), id, number(blockId)});
                continue;
            }
            for (const ScreenplayBlock &block : alt.blocks) {
                out.block(QStringLiteral("ALTBLOCK"), {id}, block);
                out.runs(QStringLiteral("ALTFORMAT"), {id}, block);
            }
            for (const int pair : sortedKeys(alt.dualDialogues)) {
                out.record({QStringLiteral("ALTDUAL"), id, number(pair)});
                out.dualColumns(QStringLiteral("ALTDUAL"), {id}, pair, alt.dualDialogues.value(pair));
            }
        }
    }
}

// Act markers and beats depend on separate flags, so either group can be written without the
// other. Act marker colours carry alpha, beat colours do not.
void writeBeats(RecordStream &out, const ProjectFileContent &content)
{
    if (content.hasBeatRail) {
        for (const ActMarker &marker : content.actMarkers) {
            out.record({QStringLiteral("ACTMARKER"), ProjectFileWriter::formatReal(marker.documentY),
                        components(marker.color, true)});
        }
    }
    if (!content.hasBeatList)
        return;
    for (const BeatData &beat : content.beats) {
        out.record({QStringLiteral("BEAT"), number(beat.id), flag(beat.assigned),
                    ProjectFileWriter::formatReal(beat.manualTopY), number(beat.height),
                    flag(beat.extraFlag), flag(beat.isSetup), number(beat.payoffBeatId),
                    number(beat.timeAdjustmentSeconds), number(beat.endsAct),
                    components(beat.color, false), components(beat.secondColor, false), text(beat.title),
                    text(beat.description)});
    }
}

// Characters and locations share this layout, and only the keyword tells them apart. Entries keep
// the order of the list.
void writeCatalogue(RecordStream &out, const QString &keyword,
                    const QList<ProjectFileContent::CatalogueEntry> &entries)
{
    for (const ProjectFileContent::CatalogueEntry &entry : entries) {
        out.record({keyword, text(entry.name), flag(entry.hidden), text(entry.notes),
                    number(entry.sortGroup), number(entry.manualOrder)});
    }
}

// Keeps the milliseconds; an invalid time, such as that of a revision with no lock time set,
// becomes an empty field.
QString isoDateTime(const QDateTime &value)
{
    return value.isValid() ? value.toString(Qt::ISODateWithMs) : QString();
}

// Releases are written whether or not there is a document and come before the revisions, which
// refer to them by releaseId.
void writeRevisions(RecordStream &out, const ProjectFileContent &content)
{
    for (const ScreenplayRevisionRelease &release : content.revisionReleases) {
        out.record({QStringLiteral("REVISIONRELEASE"), number(release.id), number(release.number),
                    number(release.color.red()), number(release.color.green()), number(release.color.blue()),
                    number(release.color.alpha()), flag(release.showDate),
                    release.date.isValid() ? release.date.toString(Qt::ISODate) : QString(),
                    text(release.dateFormat), text(release.name)});
    }
    if (!content.hasDocument)
        return;
    for (const ScreenplayRevision &revision : content.revisions) {
        const QString id = number(revision.id);
        out.record({QStringLiteral("REVISION"), id, number(revision.pageNumber), number(revision.revisionNumber),
                    number(revision.parentRevisionId), flag(revision.locked), isoDateTime(revision.createdAt),
                    isoDateTime(revision.lockedAt), text(revision.extraText1), text(revision.extraText2),
                    number(revision.releaseId), text(revision.pageSuffix)});
        // Custom suffixes are held in a hash by page, so there is one record for each page that
        // has an entry, in page order.
        for (const int page : sortedKeys(revision.customPageSuffixes))
            out.record({QStringLiteral("REVISIONPAGESUFFIX"), id, number(page), text(revision.customPageSuffixes.value(page))});
        for (const ScreenplayBlock &block : revision.blocks) {
            out.block(QStringLiteral("REVISIONBLOCK"), {id}, block);
            out.runs(QStringLiteral("REVISIONFORMAT"), {id}, block);
        }
    }
}

} // namespace

QString ProjectFileWriter::formatReal(double value)
{
    return QString::number(value, 'g', 6);
}

// Alpha comes first, so opaque red is "#ffff0000". The validity check matters because name() on an
// invalid colour would give a black that looks like a real choice.
QString ProjectFileWriter::formatHexColor(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

// The device must already be open for writing, and it is left open. `production` may be null,
// which leaves its records out.
bool ProjectFileWriter::write(QIODevice &device, const ProjectFileContent &content,
                              const ProductionData *production)
{
    QTextStream stream(&device);
    stream.setEncoding(QStringConverter::Utf8);
    RecordStream out(stream);

    stream << projectFileHeaderLine() << '\n';
    if (content.hasDocument) {
        writeTitlePage(out, content.titlePage);
        out.record({QStringLiteral("SCRIPTLOCKED"), flag(content.scriptLocked)});
    }
    // Written whatever the flags say, as are the script, the page notes and the cursor.
    out.record({QStringLiteral("NEXTBLOCKID"), number(content.nextBlockId)});
    if (content.hasBeatIdCounter)
        out.record({QStringLiteral("NEXTBEATID"), number(content.nextBeatId)});
    if (content.hasBeatRail)
        out.record({QStringLiteral("ESTIMATEDSECONDSPERPAGE"), number(content.estimatedSecondsPerPage)});
    writeScript(out, content);
    if (content.hasAltRail)
        writeAlts(out, content.altMarkers);
    for (const ProjectFileContent::PageNote &note : content.pageNotes)
        out.record({QStringLiteral("PAGENOTE"), number(note.pageIndex), number(note.color), text(note.text)});
    writeBeats(out, content);
    if (content.hasDocument) {
        writeCatalogue(out, QStringLiteral("CHARACTER"), content.characters);
        writeCatalogue(out, QStringLiteral("LOCATION"), content.locations);
    }
    writeRevisions(out, content);
    // The production data writes its lines straight to the shared stream, not through
    // RecordStream, so its place among the records is set by this call.
    if (content.hasDocument && production)
        production->saveProduction(stream);
    out.record({QStringLiteral("CURSOR"), number(content.cursorBlock), number(content.cursorPos)});
    // The stream buffers its output. Without the flush, the status could still be Ok for text that
    // the device has yet to take.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

// If rendering fails, it returns before the file at `path` is touched. errorString may be null.
bool ProjectFileWriter::writeFile(const QString &path, const ProjectFileContent &content,
                                  const ProductionData *production, QString *errorString)
{
    // The whole file is made in memory first, so that a failing disk is met
    // by plain writes whose error names the reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer, content, production)) {
        if (errorString)
            *errorString = buffer.errorString();
        return false;
    }
    buffer.close();
    return writeFileReplacing(path, bytes, errorString);
}

// Compares the same ten values that the TITLEPAGE record holds, so a field added to one belongs in
// the other. A null and an empty string count as equal.
bool ProjectFileContent::TitlePage::operator==(const TitlePage &other) const
{
    return title == other.title && writtenBy == other.writtenBy && contact == other.contact
        && style == other.style && fontSize == other.fontSize && bold == other.bold
        && italic == other.italic && imageFormat == other.imageFormat && imageData == other.imageData
        && imageScale == other.imageScale;
}

// Covers all three values of a PAGENOTE record, so equal notes give the same line.
bool ProjectFileContent::PageNote::operator==(const PageNote &other) const
{
    return pageIndex == other.pageIndex && color == other.color && text == other.text;
}
