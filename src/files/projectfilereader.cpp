#include "files/projectfilereader.h"

#include "files/projectfieldescape.h"
#include "production/productiondata.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Fields = QList<QString>;

int toInt(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : 0;
}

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

QColor hexColor(const QString &field)
{
    if (field.isEmpty())
        return QColor();
    const QColor color = QColor::fromString(field);
    return color.isValid() ? color : QColor();
}

// "r,g,b" (and ",a" when alpha is allowed); anything else is no colour.
QColor componentColor(const QString &field, bool alphaAllowed)
{
    const QStringList parts = field.split(QLatin1Char(','));
    const bool accepted = alphaAllowed ? parts.size() >= 3 : parts.size() == 3;
    if (!accepted)
        return QColor();
    auto part = [&parts](int i) { return std::clamp(toInt(parts.at(i)), 0, 255); };
    const int alpha = alphaAllowed && parts.size() >= 4 ? part(3) : 255;
    return QColor(part(0), part(1), part(2), alpha);
}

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
    QString field(const Fields &fields, int i, ProjectFieldEscape olderForm) const
    {
        return i < fields.size() ? unescapeProjectField(fields.at(i), v3() ? ProjectFieldEscape::Full : olderForm)
                                 : QString();
    }
    QString rest(const Fields &fields, int i, ProjectFieldEscape olderForm) const
    {
        return unescapeProjectField(projectFieldRest(fields, i), v3() ? ProjectFieldEscape::Full : olderForm);
    }
    ScreenplayBlock block(const Fields &fields, int idField) const
    {
        return ScreenplayBlock(toInt(fields.at(idField)), blockTypeFromKeyword(fields.at(idField + 1)),
                               rest(fields, idField + 2, ProjectFieldEscape::LineBreak));
    }
    static TextFormatRange run(const Fields &fields, int startField, qsizetype textLength);
    ScreenplayRevision *revision(int id);

    void titlePage(const Fields &f);
    void beat(const Fields &f);
    void catalogue(const Fields &f, QList<ProjectFileContent::CatalogueEntry> &list);
    void release(const Fields &f);
    void revisionRecord(const Fields &f);
    void revisionFormat(const Fields &f);

    ProjectFileContent &m_content;
    ProductionData *m_production;
    int m_version;
    AltRail m_alts; // loaded through the rail's own loaders
};

TextFormatRange Reader::run(const Fields &f, int i, qsizetype textLength)
{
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

ScreenplayRevision *Reader::revision(int id)
{
    for (ScreenplayRevision &revision : m_content.revisions) {
        if (revision.id == id)
            return &revision;
    }
    return nullptr;
}

void Reader::titlePage(const Fields &f)
{
    ProjectFileContent::TitlePage &page = m_content.titlePage;
    page = ProjectFileContent::TitlePage();
    page.title = field(f, 1, ProjectFieldEscape::Raw);
    page.writtenBy = field(f, 2, ProjectFieldEscape::LineBreak);
    page.contact = field(f, 3, ProjectFieldEscape::LineBreak);
    page.style = toInt(f.at(4));
    if (f.size() >= 6)
        page.fontSize = toInt(f.at(5));
    page.bold = f.size() >= 7 && toBool(f.at(6));
    page.italic = f.size() >= 8 && toBool(f.at(7));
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
    beat.manualTopY = toReal(f.at(3));
    beat.height = std::max(1, toInt(f.at(4)));
    beat.extraFlag = toBool(f.at(5));
    beat.isSetup = toBool(f.at(6));
    beat.payoffBeatId = toInt(f.at(7));
    beat.timeAdjustmentSeconds = toInt(f.at(8));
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
    revision.pageNumber = toInt(f.at(2));
    revision.revisionNumber = toInt(f.at(3));
    revision.parentRevisionId = toInt(f.at(4));
    revision.locked = toBool(f.at(5));
    revision.createdAt = QDateTime::fromString(f.at(6), Qt::ISODateWithMs);
    revision.lockedAt = QDateTime::fromString(f.at(7), Qt::ISODateWithMs);
    revision.extraText1 = field(f, 8, ProjectFieldEscape::Full);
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
    ScreenplayRevision *target = revision(toInt(f.at(1)));
    if (!target)
        return;
    const int blockId = toInt(f.at(2));
    for (ScreenplayBlock &block : target->blocks) {
        if (block.blockId() == blockId) {
            block.formatRanges().append(run(f, 3, block.text().size()));
            return;
        }
    }
}

// True when the line is a record this file format knows.
bool Reader::line(const Fields &fields)
{
    if (m_production && m_production->loadProductionLine(fields, m_version))
        return true;
    const QString &key = fields.first();
    const qsizetype n = fields.size();
    ProjectFileContent &c = m_content;
    struct Record
    {
        int minimum;
        bool attached;
        std::function<void()> apply;
    };
    const QHash<QString, Record> records = {
        {QStringLiteral("QLNE"), {1, true, [] {}}},
        {QStringLiteral("SCRIPTLOCKED"), {2, c.hasDocument, [&] { c.scriptLocked = toBool(fields.at(1)); }}},
        {QStringLiteral("NEXTBLOCKID"), {2, true, [&] { c.nextBlockId = toInt(fields.at(1)); }}},
        {QStringLiteral("NEXTBEATID"), {2, c.hasBeatIdCounter, [&] { c.nextBeatId = toInt(fields.at(1)); }}},
        {QStringLiteral("ESTIMATEDSECONDSPERPAGE"), {2, c.hasBeatRail, [&] {
             c.estimatedSecondsPerPage = std::max(1, toInt(fields.at(1)));
             c.estimatedSecondsPerPageRead = true;
         }}},
        {QStringLiteral("TITLEPAGE"), {5, c.hasDocument, [&] { titlePage(fields); }}},
        {QStringLiteral("BLOCK"), {3, true, [&] { c.blocks.append(block(fields, 1)); }}},
        {QStringLiteral("FORMAT"), {8, true, [&] {
             const int id = toInt(fields.at(1));
             for (ScreenplayBlock &b : c.blocks) {
                 if (b.blockId() == id) {
                     b.formatRanges().append(run(fields, 2, b.text().size()));
                     break;
                 }
             }
         }}},
        // Kept so that a dual dialogue with empty columns survives a round trip.
        {QStringLiteral("DUAL"), {2, true, [&] { c.dualDialogues[toInt(fields.at(1))]; }}},
        {QStringLiteral("DUALLEFTBLOCK"), {4, true, [&] {
             c.dualDialogues[toInt(fields.at(1))].left.append(block(fields, 2));
         }}},
        {QStringLiteral("DUALRIGHTBLOCK"), {4, true, [&] {
             c.dualDialogues[toInt(fields.at(1))].right.append(block(fields, 2));
         }}},
        {QStringLiteral("ALT"), {5, c.hasAltRail, [&] {
             m_alts.addLoadedAlt(toInt(fields.at(1)), toInt(fields.at(2)), toBool(fields.at(3)),
                                 toReal(fields.at(4)), rest(fields, 5, ProjectFieldEscape::Raw));
         }}},
        {QStringLiteral("ALTREF"), {3, c.hasAltRail, [&] {
             m_alts.addLoadedAltReference(toInt(fields.at(1)), toInt(fields.at(2)));
         }}},
        {QStringLiteral("ALTBLOCK"), {4, c.hasAltRail, [&] {
             m_alts.addLoadedAltBlock(toInt(fields.at(1)), block(fields, 2));
         }}},
        {QStringLiteral("ALTDUAL"), {3, c.hasAltRail, [&] {
             m_alts.addLoadedAltDualDialogue(toInt(fields.at(1)), toInt(fields.at(2)));
         }}},
        {QStringLiteral("ALTDUALLEFTBLOCK"), {5, c.hasAltRail, [&] {
             m_alts.addLoadedAltDualLeftBlock(toInt(fields.at(1)), toInt(fields.at(2)), block(fields, 3));
         }}},
        {QStringLiteral("ALTDUALRIGHTBLOCK"), {5, c.hasAltRail, [&] {
             m_alts.addLoadedAltDualRightBlock(toInt(fields.at(1)), toInt(fields.at(2)), block(fields, 3));
         }}},
        {QStringLiteral("PAGENOTE"), {4, true, [&] {
             ProjectFileContent::PageNote note;
             note.pageIndex = std::max(0, toInt(fields.at(1)));
             note.color = std::clamp(toInt(fields.at(2)), 0, 7);
             note.text = rest(fields, 3, ProjectFieldEscape::LineBreak);
             c.pageNotes.append(note);
         }}},
        {QStringLiteral("ACTMARKER"), {3, c.hasBeatRail, [&] {
             c.actMarkers.append({toReal(fields.at(1)), componentColor(fields.at(2), true)});
         }}},
        {QStringLiteral("BEAT"), {13, c.hasBeatList, [&] { beat(fields); }}},
        {QStringLiteral("CHARACTER"), {3, c.hasDocument, [&] { catalogue(fields, c.characters); }}},
        {QStringLiteral("LOCATION"), {3, c.hasDocument, [&] { catalogue(fields, c.locations); }}},
        {QStringLiteral("REVISIONRELEASE"), {11, c.hasDocument, [&] { release(fields); }}},
        {QStringLiteral("REVISION"), {9, c.hasDocument, [&] { revisionRecord(fields); }}},
        {QStringLiteral("REVISIONPAGESUFFIX"), {4, c.hasDocument, [&] {
             if (ScreenplayRevision *r = revision(toInt(fields.at(1))))
                 r->customPageSuffixes.insert(toInt(fields.at(2)), field(fields, 3, ProjectFieldEscape::Full));
         }}},
        {QStringLiteral("REVISIONBLOCK"), {5, c.hasDocument, [&] {
             if (ScreenplayRevision *r = revision(toInt(fields.at(1))))
                 r->blocks.append(block(fields, 2));
         }}},
        {QStringLiteral("REVISIONFORMAT"), {9, c.hasDocument, [&] { revisionFormat(fields); }}},
        {QStringLiteral("CURSOR"), {3, true, [&] {
             c.cursorBlock = toInt(fields.at(1));
             c.cursorPos = toInt(fields.at(2));
         }}},
    };
    const auto it = records.constFind(key);
    if (it == records.constEnd())
        return false;
    if (n >= it->minimum && it->attached)
        it->apply();
    return true;
}

void Reader::finish()
{
    ProjectFileContent &c = m_content;
    if (m_production)
        m_production->finishProductionLoad();
    if (c.hasAltRail)
        c.altMarkers = m_alts.getMarkers();

    // No id handed out later may repeat one that was read.
    int highestBlockId = 0;
    auto see = [&highestBlockId](const QList<ScreenplayBlock> &blocks) {
        for (const ScreenplayBlock &block : blocks)
            highestBlockId = std::max(highestBlockId, block.blockId());
    };
    auto seeDual = [&](const QHash<int, DualDialogueData> &table) {
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            highestBlockId = std::max(highestBlockId, it.key());
            see(it.value().left);
            see(it.value().right);
        }
    };
    see(c.blocks);
    seeDual(c.dualDialogues);
    for (const AltRail::AltMarker &marker : std::as_const(c.altMarkers)) {
        for (const AltRail::Alt &alt : marker.alts) {
            see(alt.blocks);
            seeDual(alt.dualDialogues);
        }
    }
    for (const ScreenplayRevision &revision : std::as_const(c.revisions))
        see(revision.blocks);
    if (highestBlockId < INT_MAX)
        c.nextBlockId = std::max({c.nextBlockId, highestBlockId + 1, 1});
    for (const BeatData &beat : std::as_const(c.beats)) {
        if (beat.id < INT_MAX)
            c.nextBeatId = std::max(c.nextBeatId, beat.id + 1);
    }

    if (c.blocks.isEmpty()) {
        c.blocks.append(ScreenplayBlock(c.nextBlockId, SceneHeading));
        if (c.nextBlockId < INT_MAX)
            ++c.nextBlockId;
    }
    c.cursorBlock = std::clamp(c.cursorBlock, 0, int(c.blocks.size()) - 1);
    c.cursorPos = std::clamp(c.cursorPos, 0, int(c.blocks.at(c.cursorBlock).text().size()));
}

// A version 3 file always ends with its cursor record and a line break;
// anything else was cut short.
bool isCompleteVersion3(const QString &text)
{
    if (!text.endsWith(QLatin1Char('\n')))
        return false;
    QStringView body = QStringView(text).chopped(1);
    if (body.endsWith(QLatin1Char('\r')))
        body.chop(1);
    const qsizetype lastBreak = body.lastIndexOf(QLatin1Char('\n'));
    return body.mid(lastBreak + 1).startsWith(QLatin1String("CURSOR|"));
}

} // namespace

bool ProjectFileReader::readData(const QByteArray &data, ProjectFileContent &content,
                                 ProductionData *production, QString *errorString)
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(data);
    if (decoder.hasError() || text.contains(QChar(0)))
        return fail(tr("The file is not a Quillane project (it is not UTF-8 text)."));

    QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int version = lines.isEmpty() ? ProjectFileVersion2
                                        : projectFileVersionFromHeader(splitProjectLine(lines.first().toString()));
    if (version >= ProjectFileVersion3 && !isCompleteVersion3(text))
        return fail(tr("The project file is incomplete: it ends before its last record."));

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
    if (records == 0)
        return fail(tr("The file is not a Quillane project (it holds no project records)."));
    reader.finish();
    content = result;
    return true;
}

bool ProjectFileReader::readFile(const QString &path, ProjectFileContent &content,
                                 ProductionData *production, QString *errorString)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return readData(data, content, production, errorString);
}
