/*
 * Parses project data into a fresh ProjectFileContent and hands it over once the whole text is
 * accepted. readFile fetches the bytes; readData checks encoding and completeness, picks the
 * version and feeds the split lines to a Reader. The production object, when there is one, is
 * offered a line first, and a keyword table picks the handler for the rest. Handlers find earlier
 * records by id, so a record must follow the one it belongs to. finish() then collects the ALTs,
 * settles the ids and fits the cursor, which needs all records to be in.
 */
#include "files/projectfilereader.h"

#include "files/loadedprojectids.h"
#include "files/projectfieldescape.h"
#include "model/idrenumbering.h"
#include "model/textunits.h"
#include "production/productiondata.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

using Fields = QList<QString>;

// Empty, malformed or overflowing numbers read as 0, so one bad field does not cost the whole
// record: "", "abc" and "3000000000" all give 0.
int toInt(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : 0;
}

// Goes through toInt, so "2" is true and the word "true" is false.
bool toBool(const QString &field)
{
    return toInt(field) != 0;
}

// Malformed and non-finite values read as 0.
double toReal(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// toReal has already turned NaN and infinity into 0, so the clamp compares ordinary numbers.
double toDocumentY(const QString &field)
{
    const double limit = ProjectFileReader::MaximumDocumentY;
    return std::clamp(toReal(field), -limit, limit);
}

// Kept at the eight bits per channel the file stores, so that a colour
// written with more ("#rrrrggggbbbb") saves and reads back the same.
QColor hexColor(const QString &field)
{
    if (field.isEmpty())
        return QColor();
    const QColor color = QColor::fromString(field);
    return color.isValid() ? QColor::fromRgba(color.rgba()) : QColor();
}

// "r,g,b" (and ",a" when alpha is allowed); anything else is no colour.
QColor componentColor(const QString &field, bool alphaAllowed)
{
    // Components are clamped, not refused: "300,-5,7" gives 255, 0, 7. With alpha allowed, three
    // parts are opaque and parts after the fourth are ignored; without it, a fourth part makes the
    // whole field no colour.
    const QStringList parts = field.split(QLatin1Char(','));
    const bool accepted = alphaAllowed ? parts.size() >= 3 : parts.size() == 3;
    if (!accepted)
        return QColor();
    auto part = [&parts](int i) { return std::clamp(toInt(parts.at(i)), 0, 255); };
    const int alpha = alphaAllowed && parts.size() >= 4 ? part(3) : 255;
    return QColor(part(0), part(1), part(2), alpha);
}

// Fits a run into its text. With a text of 10, start 8 and length 5 become 8 and 2, and start 12
// becomes 10 with length 0. The start is settled first because the room left for the length
// depends on it. The point size is limited at the top and passes through unchanged below that.
void clampRun(TextFormatRange &run, qsizetype textLength)
{
    const qint64 length = textLength;
    const qint64 start = std::clamp<qint64>(run.start, 0, length);
    run.start = int(start);
    run.length = int(std::clamp<qint64>(run.length, 0, length - start));
    run.pointSize = std::min(run.pointSize, ProjectFileReader::MaximumPointSize);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("ProjectFileReader", text);
}

// Holds the state of one load. The records go through line() in file order and finish() comes once
// after the last; until then the content holds the ids as the file has them.
class Reader
{
public:
    Reader(ProjectFileContent &content, ProductionData *production, int version)
        : m_content(content), m_production(production), m_version(version)
    {
    }

    bool line(const Fields &fields);
    void finish();

private:
    bool v3() const { return m_version >= ProjectFileVersion3; }
    // olderForm is the escape this field had before version 3, which uses the full escape
    // throughout. A field beyond the end of the record reads as empty, so optional fields need no
    // check of their own.
    QString field(const Fields &fields, int i, ProjectFieldEscape olderForm) const
    {
        return i < fields.size() ? unescapeProjectField(fields.at(i), v3() ? ProjectFieldEscape::Full : olderForm)
                                 : QString();
    }
    // For the last text of a record. An older text may hold bare bars and was split at them, so
    // the pieces are joined before the escape is undone.
    QString rest(const Fields &fields, int i, ProjectFieldEscape olderForm) const
    {
        return unescapeProjectField(projectFieldRest(fields, i), v3() ? ProjectFieldEscape::Full : olderForm);
    }
    // A carriage return inside a block's text (written by hand or by another
    // program) is the script's line break, as in pasted and imported text.
    ScreenplayBlock block(const Fields &fields, int idField) const
    {
        // The id and type fields must exist, which the minimums in line() ensure. The text may be
        // absent: "BLOCK|4|" and a type keyword alone make an empty block.
        return ScreenplayBlock(toInt(fields.at(idField)), blockTypeFromKeyword(fields.at(idField + 1)),
                               TextUnits::normalizeLineBreaks(rest(fields, idField + 2, ProjectFieldEscape::LineBreak)));
    }
    static TextFormatRange run(const Fields &fields, int startField, qsizetype textLength);
    static bool appendRun(QList<ScreenplayBlock> &blocks, const Fields &fields, int idField);
    ScreenplayRevision *revision(int id);
    // The ALT the records after an ALT record belong to: the latest one
    // read with that id. -1 when there is none.
    int altSlot(int fileId) const { return m_altSlots.value(fileId, -1); }

    // The record handlers use at() without a size check for fields below the minimum that line()
    // has tested for their keyword. Reading a further field with at() means raising that minimum
    // or testing the size.
    void titlePage(const Fields &f);
    void beat(const Fields &f);
    void catalogue(const Fields &f, QList<ProjectFileContent::CatalogueEntry> &list);
    void release(const Fields &f);
    void revisionRecord(const Fields &f);
    void revisionFormat(const Fields &f);
    void scriptLocked(const Fields &f);
    void nextBlockId(const Fields &f);
    void nextBeatId(const Fields &f);
    void secondsPerPage(const Fields &f);
    void scriptBlock(const Fields &f);
    void format(const Fields &f);
    void dual(const Fields &f);
    void dualLeft(const Fields &f);
    void dualRight(const Fields &f);
    void dualFormat(const Fields &f);
    void alt(const Fields &f);
    void altReference(const Fields &f);
    void altBlock(const Fields &f);
    void altFormat(const Fields &f);
    void altDual(const Fields &f);
    void altDualLeft(const Fields &f);
    void altDualRight(const Fields &f);
    void altDualFormat(const Fields &f);
    void pageNote(const Fields &f);
    void actMarker(const Fields &f);
    void character(const Fields &f);
    void location(const Fields &f);
    void revisionPageSuffix(const Fields &f);
    void revisionBlock(const Fields &f);
    void cursor(const Fields &f);

    // The part of the project a record belongs to; records of a part the
    // project lacks are skipped.
    enum class Part { Always, Document, BeatRail, BeatList, AltRail, BeatIdCounter };
    bool attached(Part part) const;

    ProjectFileContent &m_content;
    // May be null; production records then count as unknown lines.
    ProductionData *m_production;
    int m_version;
    // Loaded through the rail's own loaders, each ALT under the number of
    // its record, so that a repeated id in the file keeps its own records.
    AltRail m_alts;
    // While reading, an ALT's id inside m_alts is its index in this list; finish() uses the list
    // to put the file's ids back.
    QList<int> m_altFileIds; // by record number
    QHash<int, int> m_altSlots; // file id -> record number of the latest
    // Index of the first script block read with each id, for FORMAT records.
    QHash<int, qsizetype> m_blockIndex;
};

TextFormatRange Reader::run(const Fields &f, int i, qsizetype textLength)
{
    // Six fields from i on must exist; the two colours after them are optional. For FORMAT, i is
    // 2, so the point size is field 7 and the colours are fields 8 and 9.
    TextFormatRange range;
    range.start = toInt(f.at(i));
    range.length = toInt(f.at(i + 1));
    range.bold = toBool(f.at(i + 2));
    range.italic = toBool(f.at(i + 3));
    range.underline = toBool(f.at(i + 4));
    range.pointSize = toInt(f.at(i + 5));
    if (f.size() > i + 6)
        range.textColor = hexColor(f.at(i + 6));
    if (f.size() > i + 7)
        range.highlightColor = hexColor(f.at(i + 7));
    clampRun(range, textLength);
    return range;
}

// A run for the first of the blocks with the id in field idField; the run's
// fields follow the id. False when no block has that id.
bool Reader::appendRun(QList<ScreenplayBlock> &blocks, const Fields &f, int idField)
{
    const int blockId = toInt(f.at(idField));
    for (ScreenplayBlock &block : blocks) {
        if (block.blockId() == blockId) {
            // The run is clamped to the text read so far, which is why a block's record has to
            // come before its formatting.
            block.formatRanges().append(run(f, idField + 1, block.text().size()));
            return true;
        }
    }
    return false;
}

// The records after a REVISION record belong to it, also when an earlier
// revision has the same id.
ScreenplayRevision *Reader::revision(int id)
{
    // Searches from the end so that the latest revision with the id wins. The returned pointer
    // leads into the list and may dangle once another revision is appended.
    for (qsizetype i = m_content.revisions.size() - 1; i >= 0; --i) {
        if (m_content.revisions.at(i).id == id)
            return &m_content.revisions[i];
    }
    return nullptr;
}

void Reader::titlePage(const Fields &f)
{
    ProjectFileContent::TitlePage &page = m_content.titlePage;
    // Starts again from the defaults, so a repeated title page record replaces the earlier one
    // whole and leaves none of its values behind.
    page = ProjectFileContent::TitlePage();
    page.title = field(f, 1, ProjectFieldEscape::Raw);
    page.writtenBy = field(f, 2, ProjectFieldEscape::LineBreak);
    page.contact = field(f, 3, ProjectFieldEscape::LineBreak);
    page.style = toInt(f.at(4));
    // Five fields are guaranteed; the later ones are tested one by one, and a shorter record keeps
    // the default for what it lacks, such as a font size of 12.
    if (f.size() >= 6)
        page.fontSize = toInt(f.at(5));
    page.bold = f.size() >= 7 && toBool(f.at(6));
    page.italic = f.size() >= 8 && toBool(f.at(7));
    // The format is taken only together with data, because an empty format is what marks a page
    // without an image.
    if (f.size() >= 10 && !f.at(9).isEmpty()) {
        page.imageFormat = field(f, 8, ProjectFieldEscape::Raw);
        page.imageData = QByteArray::fromBase64(f.at(9).toLatin1());
    }
    if (f.size() >= 11)
        page.imageScale = toInt(f.at(10));
}

void Reader::beat(const Fields &f)
{
    BeatData beat;
    beat.id = toInt(f.at(1));
    beat.assigned = toBool(f.at(2));
    beat.manualTopY = toDocumentY(f.at(3));
    // At least 1, so a height that is 0, negative or unreadable still leaves the beat some extent.
    beat.height = std::clamp(toInt(f.at(4)), 1, ProjectFileReader::MaximumBeatHeight);
    beat.extraFlag = toBool(f.at(5));
    beat.isSetup = toBool(f.at(6));
    // Still the file's number: the beat it names may come later in the file, so it is settled
    // after all beats are read.
    beat.payoffBeatId = toInt(f.at(7));
    beat.timeAdjustmentSeconds = std::clamp(toInt(f.at(8)), -ProjectFileReader::MaximumTimeAdjustment,
                                            ProjectFileReader::MaximumTimeAdjustment);
    beat.endsAct = std::clamp(toInt(f.at(9)), 0, 5);
    beat.color = componentColor(f.at(10), false);
    beat.secondColor = componentColor(f.at(11), false);
    beat.title = field(f, 12, ProjectFieldEscape::LineBreak);
    beat.description = rest(f, 13, ProjectFieldEscape::LineBreak);
    m_content.beats.append(beat);
}

void Reader::catalogue(const Fields &f, QList<ProjectFileContent::CatalogueEntry> &list)
{
    ProjectFileContent::CatalogueEntry entry;
    entry.name = field(f, 1, ProjectFieldEscape::Raw);
    entry.hidden = toBool(f.at(2));
    // Two record shapes. With six fields or more, the notes are one field followed by group and
    // order. A shorter record has notes up to its end: the five fields CHARACTER, name, 0, "a",
    // "b" give the notes "a|b".
    if (f.size() >= 6) {
        entry.notes = field(f, 3, ProjectFieldEscape::LineBreak);
        entry.sortGroup = std::clamp(toInt(f.at(4)), 0, 2);
        entry.manualOrder = toInt(f.at(5));
    } else {
        entry.notes = rest(f, 3, ProjectFieldEscape::LineBreak);
    }
    list.append(entry);
}

void Reader::release(const Fields &f)
{
    ScreenplayRevisionRelease release;
    release.id = toInt(f.at(1));
    release.number = toInt(f.at(2));
    const int r = toInt(f.at(3)), g = toInt(f.at(4)), b = toInt(f.at(5)), a = toInt(f.at(6));
    auto inRange = [](int c) { return c >= 0 && c <= 255; };
    // One component out of range drops the whole colour here, unlike componentColor, which clamps:
    // a red of 256 gives an invalid QColor and not 255.
    release.color = inRange(r) && inRange(g) && inRange(b) && inRange(a) ? QColor(r, g, b, a) : QColor();
    release.showDate = toBool(f.at(7));
    release.date = QDate::fromString(f.at(8), Qt::ISODate);
    release.dateFormat = field(f, 9, ProjectFieldEscape::Format);
    release.name = rest(f, 10, ProjectFieldEscape::Full);
    m_content.revisionReleases.append(release);
}

void Reader::revisionRecord(const Fields &f)
{
    ScreenplayRevision revision;
    revision.id = toInt(f.at(1));
    // Counted on from (page - 1, number + 1): kept clear of the int's ends.
    revision.pageNumber = std::clamp(toInt(f.at(2)), 0, IdRenumbering::Highest);
    revision.revisionNumber = std::clamp(toInt(f.at(3)), 0, IdRenumbering::Highest);
    // A parent may be recorded after its child, so the number is not looked up here; finish() has
    // it settled once all revisions are known.
    revision.parentRevisionId = toInt(f.at(4));
    revision.locked = toBool(f.at(5));
    revision.createdAt = QDateTime::fromString(f.at(6), Qt::ISODateWithMs);
    revision.lockedAt = QDateTime::fromString(f.at(7), Qt::ISODateWithMs);
    revision.extraText1 = field(f, 8, ProjectFieldEscape::Full);
    // Up to ten fields there is no release id, and the second text runs to the end of the record;
    // with nine fields it is empty. From eleven fields on it is a single field, followed by the
    // release id and a page suffix that may be absent.
    if (f.size() <= 10) {
        revision.extraText2 = rest(f, 9, ProjectFieldEscape::Full);
    } else {
        revision.extraText2 = field(f, 9, ProjectFieldEscape::Full);
        revision.releaseId = toInt(f.at(10));
        revision.pageSuffix = field(f, 11, ProjectFieldEscape::Raw);
    }
    m_content.revisions.append(revision);
}

void Reader::revisionFormat(const Fields &f)
{
    // Null when no revision with this id has been read yet; the record is then dropped.
    ScreenplayRevision *target = revision(toInt(f.at(1)));
    if (target)
        appendRun(target->blocks, f, 2);
}

void Reader::scriptLocked(const Fields &f)
{
    m_content.scriptLocked = toBool(f.at(1));
}

void Reader::nextBlockId(const Fields &f)
{
    m_content.nextBlockId = toInt(f.at(1));
}

void Reader::nextBeatId(const Fields &f)
{
    m_content.nextBeatId = toInt(f.at(1));
}

void Reader::secondsPerPage(const Fields &f)
{
    // The lower bound of 1 keeps a zero or unreadable value from giving a page no duration.
    m_content.estimatedSecondsPerPage = std::clamp(toInt(f.at(1)), 1, ProjectFileReader::MaximumSecondsPerPage);
    // Tells a value from the file apart from the caller's own, which readData copied in
    // beforehand.
    m_content.estimatedSecondsPerPageRead = true;
}

void Reader::scriptBlock(const Fields &f)
{
    const ScreenplayBlock read = block(f, 1);
    // The list's size before the append is the index the new block will get. A repeated id leaves
    // the first entry in place, so FORMAT records keep going to the first block.
    if (!m_blockIndex.contains(read.blockId()))
        m_blockIndex.insert(read.blockId(), m_content.blocks.size());
    m_content.blocks.append(read);
}

void Reader::format(const Fields &f)
{
    // Looks the block up through the index instead of searching the script for each run. The index
    // stays right because blocks are only appended during the read.
    const auto found = m_blockIndex.constFind(toInt(f.at(1)));
    if (found == m_blockIndex.constEnd())
        return;
    ScreenplayBlock &target = m_content.blocks[*found];
    target.formatRanges().append(run(f, 2, target.text().size()));
}

// Kept so that a dual dialogue with empty columns survives a round trip.
void Reader::dual(const Fields &f)
{
    // The subscript alone does the work: it inserts empty columns for a new key and leaves
    // existing ones as they are.
    m_content.dualDialogues[toInt(f.at(1))];
}

void Reader::dualLeft(const Fields &f)
{
    // Creates the entry when needed, so no DUAL record has to come first. Field 1 is the key of
    // the dual dialogue, and the block's own id follows in field 2.
    m_content.dualDialogues[toInt(f.at(1))].left.append(block(f, 2));
}

void Reader::dualRight(const Fields &f)
{
    m_content.dualDialogues[toInt(f.at(1))].right.append(block(f, 2));
}

// The runs of a column block, in the left column or else the right one.
void Reader::dualFormat(const Fields &f)
{
    // Uses find() and not the subscript, so that a stray format record does not create an empty
    // dual dialogue.
    const auto it = m_content.dualDialogues.find(toInt(f.at(1)));
    if (it != m_content.dualDialogues.end() && !appendRun(it->left, f, 2))
        appendRun(it->right, f, 2);
}

void Reader::alt(const Fields &f)
{
    // Records are numbered from 0 in reading order. If two ALT records both have file id 7, they
    // get slots 0 and 1, and the insert below points 7 at slot 1, so the records that follow reach
    // the second.
    const int slot = int(m_altFileIds.size());
    m_altFileIds.append(toInt(f.at(1)));
    m_altSlots.insert(toInt(f.at(1)), slot);
    m_alts.addLoadedAlt(slot, toInt(f.at(2)), toBool(f.at(3)), toDocumentY(f.at(4)),
                        rest(f, 5, ProjectFieldEscape::Raw));
}

void Reader::altReference(const Fields &f)
{
    m_alts.addLoadedAltReference(altSlot(toInt(f.at(1))), toInt(f.at(2)));
}

void Reader::altBlock(const Fields &f)
{
    m_alts.addLoadedAltBlock(altSlot(toInt(f.at(1))), block(f, 2));
}

// The formatting runs of a hidden ALT's block, as FORMAT gives a script block's.
void Reader::altFormat(const Fields &f)
{
    // The rail knows its ALTs by slot during the load, so the file's id has to be translated
    // before asking for one.
    AltRail::Alt *alt = m_alts.altById(altSlot(toInt(f.at(1))));
    if (alt)
        appendRun(alt->blocks, f, 2);
}

void Reader::altDual(const Fields &f)
{
    m_alts.addLoadedAltDualDialogue(altSlot(toInt(f.at(1))), toInt(f.at(2)));
}

void Reader::altDualLeft(const Fields &f)
{
    m_alts.addLoadedAltDualLeftBlock(altSlot(toInt(f.at(1))), toInt(f.at(2)), block(f, 3));
}

void Reader::altDualRight(const Fields &f)
{
    m_alts.addLoadedAltDualRightBlock(altSlot(toInt(f.at(1))), toInt(f.at(2)), block(f, 3));
}

void Reader::altDualFormat(const Fields &f)
{
    AltRail::Alt *alt = m_alts.altById(altSlot(toInt(f.at(1))));
    if (!alt)
        return;
    // Field 2 is the key of the dual dialogue inside the ALT and field 3 the column block. As in
    // dualFormat, a missing entry is not created.
    const auto it = alt->dualDialogues.find(toInt(f.at(2)));
    if (it != alt->dualDialogues.end() && !appendRun(it->left, f, 3))
        appendRun(it->right, f, 3);
}

void Reader::pageNote(const Fields &f)
{
    ProjectFileContent::PageNote note;
    // Clamped on both sides, so a negative index lands on page 0.
    note.pageIndex = std::clamp(toInt(f.at(1)), 0, IdRenumbering::Highest);
    note.color = std::clamp(toInt(f.at(2)), 0, 7);
    note.text = rest(f, 3, ProjectFieldEscape::LineBreak);
    m_content.pageNotes.append(note);
}

void Reader::actMarker(const Fields &f)
{
    // Alpha is accepted here, while beat colours are limited to three components.
    m_content.actMarkers.append({toDocumentY(f.at(1)), componentColor(f.at(2), true)});
}

void Reader::character(const Fields &f)
{
    catalogue(f, m_content.characters);
}

void Reader::location(const Fields &f)
{
    catalogue(f, m_content.locations);
}

void Reader::revisionPageSuffix(const Fields &f)
{
    if (ScreenplayRevision *target = revision(toInt(f.at(1))))
        target->customPageSuffixes.insert(toInt(f.at(2)), field(f, 3, ProjectFieldEscape::Full));
}

void Reader::revisionBlock(const Fields &f)
{
    // A block whose revision has not been read is dropped; it does not fall back to the main
    // script.
    if (ScreenplayRevision *target = revision(toInt(f.at(1))))
        target->blocks.append(block(f, 2));
}

void Reader::cursor(const Fields &f)
{
    // Stored unchecked, since the final block list is not known yet; finish() brings both values
    // into range.
    m_content.cursorBlock = toInt(f.at(1));
    m_content.cursorPos = toInt(f.at(2));
}

bool Reader::attached(Part part) const
{
    switch (part) {
    case Part::Always:
        return true;
    case Part::Document:
        return m_content.hasDocument;
    case Part::BeatRail:
        return m_content.hasBeatRail;
    case Part::BeatList:
        return m_content.hasBeatList;
    case Part::AltRail:
        return m_content.hasAltRail;
    case Part::BeatIdCounter:
        return m_content.hasBeatIdCounter;
    }
    return false;
}

// True when the line is a record this file format knows.
bool Reader::line(const Fields &fields)
{
    // Production comes first, and a line it accepts is not looked up in the table below.
    if (m_production && m_production->loadProductionLine(fields, m_version))
        return true;
    struct Record
    {
        int minimum; // fields, the keyword included
        Part part;
        // Null for the header, which counts as a known record but has nothing to store: its
        // version was read before the first call.
        void (Reader::*apply)(const Fields &);
    };
    // Built on the first call and shared by later readers. The minimums must cover the highest
    // field a handler reads with an unchecked at(): ALTDUALFORMAT's run starts at field 4 and
    // takes six, up to field 9, hence 10.
    static const QHash<QString, Record> records = {
        {QStringLiteral("QLNE"), {1, Part::Always, nullptr}},
        {QStringLiteral("SCRIPTLOCKED"), {2, Part::Document, &Reader::scriptLocked}},
        {QStringLiteral("NEXTBLOCKID"), {2, Part::Always, &Reader::nextBlockId}},
        {QStringLiteral("NEXTBEATID"), {2, Part::BeatIdCounter, &Reader::nextBeatId}},
        {QStringLiteral("ESTIMATEDSECONDSPERPAGE"), {2, Part::BeatRail, &Reader::secondsPerPage}},
        {QStringLiteral("TITLEPAGE"), {5, Part::Document, &Reader::titlePage}},
        {QStringLiteral("BLOCK"), {3, Part::Always, &Reader::scriptBlock}},
        {QStringLiteral("FORMAT"), {8, Part::Always, &Reader::format}},
        {QStringLiteral("DUAL"), {2, Part::Always, &Reader::dual}},
        {QStringLiteral("DUALLEFTBLOCK"), {4, Part::Always, &Reader::dualLeft}},
        {QStringLiteral("DUALRIGHTBLOCK"), {4, Part::Always, &Reader::dualRight}},
        {QStringLiteral("DUALFORMAT"), {9, Part::Always, &Reader::dualFormat}},
        {QStringLiteral("ALT"), {5, Part::AltRail, &Reader::alt}},
        {QStringLiteral("ALTREF"), {3, Part::AltRail, &Reader::altReference}},
        {QStringLiteral("ALTBLOCK"), {4, Part::AltRail, &Reader::altBlock}},
        {QStringLiteral("ALTFORMAT"), {9, Part::AltRail, &Reader::altFormat}},
        {QStringLiteral("ALTDUAL"), {3, Part::AltRail, &Reader::altDual}},
        {QStringLiteral("ALTDUALLEFTBLOCK"), {5, Part::AltRail, &Reader::altDualLeft}},
        {QStringLiteral("ALTDUALRIGHTBLOCK"), {5, Part::AltRail, &Reader::altDualRight}},
        {QStringLiteral("ALTDUALFORMAT"), {10, Part::AltRail, &Reader::altDualFormat}},
        {QStringLiteral("PAGENOTE"), {4, Part::Always, &Reader::pageNote}},
        {QStringLiteral("ACTMARKER"), {3, Part::BeatRail, &Reader::actMarker}},
        {QStringLiteral("BEAT"), {13, Part::BeatList, &Reader::beat}},
        {QStringLiteral("CHARACTER"), {3, Part::Document, &Reader::character}},
        {QStringLiteral("LOCATION"), {3, Part::Document, &Reader::location}},
        {QStringLiteral("REVISIONRELEASE"), {11, Part::Document, &Reader::release}},
        {QStringLiteral("REVISION"), {9, Part::Document, &Reader::revisionRecord}},
        {QStringLiteral("REVISIONPAGESUFFIX"), {4, Part::Document, &Reader::revisionPageSuffix}},
        {QStringLiteral("REVISIONBLOCK"), {5, Part::Document, &Reader::revisionBlock}},
        {QStringLiteral("REVISIONFORMAT"), {9, Part::Document, &Reader::revisionFormat}},
        {QStringLiteral("CURSOR"), {3, Part::Always, &Reader::cursor}},
    };
    // There is a first field even for a blank line, because splitting an empty text gives one
    // empty field; that keyword is not in the table.
    const auto it = records.constFind(fields.first());
    if (it == records.constEnd())
        return false;
    // A record that is too short, or that belongs to a part the project lacks, is skipped but
    // still reported as known, so it counts towards recognising the file.
    if (it->apply && fields.size() >= it->minimum && attached(it->part))
        (this->*(it->apply))(fields);
    return true;
}

void Reader::finish()
{
    ProjectFileContent &c = m_content;
    // Comes before the settling, which goes through the block references production has loaded.
    if (m_production)
        m_production->finishProductionLoad();
    if (c.hasAltRail) {
        c.altMarkers = m_alts.getMarkers();
        for (qsizetype m = 0; m < c.altMarkers.size(); ++m) {
            for (qsizetype a = 0; a < c.altMarkers[m].alts.size(); ++a) {
                AltRail::Alt &alt = c.altMarkers[m].alts[a];
                // Turns slots back into file ids. Two ALTs that both had id 7 are both 7 again
                // here, and settle() then gives one of them a fresh id.
                alt.id = m_altFileIds.value(alt.id);
            }
        }
    }
    // Has to run before the cursor is fitted: it leaves at least one block in the script. With an
    // empty list, the clamp's upper bound would be -1, below its lower bound, and at() would have
    // no block to read.
    LoadedProjectIds::settle(c, m_production);
    c.cursorBlock = std::clamp(c.cursorBlock, 0, int(c.blocks.size()) - 1);
    // The block is chosen first, since the position is fitted to that block's text.
    c.cursorPos = TextUnits::snapped(c.blocks.at(c.cursorBlock).text(), c.cursorPos);
}

// A version 3 file always ends with its cursor record and a line break;
// anything else was cut short.
bool isCompleteVersion3(const QString &text)
{
    if (!text.endsWith(QLatin1Char('\n')))
        return false;
    // Takes off the final line break, and a carriage return before it, so that the last break left
    // is the one in front of the last record.
    QStringView body = QStringView(text).chopped(1);
    if (body.endsWith(QLatin1Char('\r')))
        body.chop(1);
    const qsizetype lastBreak = body.lastIndexOf(QLatin1Char('\n'));
    // With a single line lastBreak is -1, and the test then looks at the whole text from index 0.
    return body.mid(lastBreak + 1).startsWith(QLatin1String("CURSOR|"));
}

} // namespace

bool ProjectFileReader::readData(const QByteArray &data, ProjectFileContent &content,
                                 ProductionData *production, QString *errorString)
{
    // Returns false so that a failed check can report and leave in one statement; the caller may
    // pass a null errorString.
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    QStringDecoder decoder(QStringConverter::Utf8);
    // Must be stored as a QString: the decoder converts on assignment, and hasError() means
    // nothing before that. A zero character is valid UTF-8 but has no place in a text file, so it
    // is refused separately.
    const QString text = decoder(data);
    if (decoder.hasError() || text.contains(QChar(0)))
        return fail(tr("The file is not a Quillane project (it is not UTF-8 text)."));

    // The views point into text, which must outlive them. A final line break leaves an empty last
    // piece: "A\nB\n" splits into "A", "B" and "", and the last is removed.
    QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int version = lines.isEmpty() ? ProjectFileVersion2
                                        : projectFileVersionFromHeader(splitProjectLine(lines.first().toString()));
    // Tested before production loading begins, so a file that was cut short leaves the production
    // object alone as well.
    if (version >= ProjectFileVersion3 && !isCompleteVersion3(text))
        return fail(tr("The project file is incomplete: it ends before its last record."));

    // Takes over which parts exist, and the counters and page time as fallbacks for a file without
    // those records. Everything else starts from the defaults, so nothing of the old script mixes
    // with the new one.
    ProjectFileContent result;
    result.hasDocument = content.hasDocument;
    result.hasBeatRail = content.hasBeatRail;
    result.hasBeatList = content.hasBeatList;
    result.hasAltRail = content.hasAltRail;
    result.hasBeatIdCounter = content.hasBeatIdCounter;
    result.nextBlockId = content.nextBlockId;
    result.nextBeatId = content.nextBeatId;
    result.estimatedSecondsPerPage = content.estimatedSecondsPerPage;

    if (production)
        production->beginProductionLoad();
    Reader reader(result, production, version);
    int records = 0;
    for (const QStringView line : std::as_const(lines)) {
        if (reader.line(splitProjectLine(line.toString())))
            ++records;
    }
    // Unknown lines are passed over and do not fail the load by themselves; it fails when no line
    // at all was recognised, as with an empty file.
    if (records == 0)
        return fail(tr("The file is not a Quillane project (it holds no project records)."));
    reader.finish();
    // The caller's content is replaced here, after the last check, so the failures above leave it
    // as it was.
    content = result;
    return true;
}

bool ProjectFileReader::readFile(const QString &path, ProjectFileContent &content,
                                 ProductionData *production, QString *errorString)
{
    QFile file(path);
    // Opened without text translation, so the bytes arrive as stored; splitProjectLine drops the
    // carriage returns of CR LF files.
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    // readAll() has no failure result of its own. Without this check, a read that broke off would
    // be parsed as if it were the whole file.
    if (file.error() != QFileDevice::NoError) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return readData(data, content, production, errorString);
}
