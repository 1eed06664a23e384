// Production commands in any order on a small script: lock, tag through the
// Tag Helper (the selection, every place in the scene or in the script, a
// department given and taken back), revise a page and edit it, lock the
// revision with and without carrying its tags over, browse and switch
// revisions, unlock into a new draft from the script as locked or as it
// now reads with and without the tagged items, undo and redo where they
// apply, save and open. After every command the project keeps its
// invariants (tests/support/projectinvariants.h), and saving, opening and
// saving again gives the same records.
#include "fuzzsupport.h"

#include "model/screenplayrevisionrelease.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "production/wholewordsearch.h"
#include "support/projectinvariants.h"
#include "support/taghelperdriver.h"

#include <QDialog>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMaximumSteps = 32;

// Texts a tag is made of, in several cases, and the words typed into pages.
const char *const kWords[] = {"gun", "Will", "will", "hat", "Edward", "EDWARD", "flashlight", "car",
                              "the", "Gun"};

const char *g_lastStep = "";

QString pickWord(Fuzz::Bytes &in)
{
    return QString::fromLatin1(kWords[in.below(int(sizeof(kWords) / sizeof(kWords[0])))]);
}

// Five scenes over about five pages; pages begin inside scenes, every scene
// holds words to tag, some of them several times, and the third a pair of
// speeches taller than a page.
QList<ScreenplayBlock> startingScript(QHash<int, DualDialogueData> &pairs)
{
    const QString filler = QStringLiteral("They wait in the dark and say nothing at all for a while. ");
    const QStringList lines = {
        QStringLiteral("Will will go. YOUNG EDWARD waits for Edward with the gun."),
        QStringLiteral("A flashlight and a hat. The car stops. Gun in hand, Will nods."),
        QStringLiteral("Edward finds the hat; the flashlight dies. Nobody will know."),
    };
    QList<ScreenplayBlock> blocks;
    int id = 1;
    for (int scene = 0; scene < 5; ++scene) {
        blocks.append(ScreenplayBlock(id++, SceneHeading, QStringLiteral("INT. ROOM %1 - DAY").arg(scene + 1)));
        for (int k = 0; k < 3; ++k)
            blocks.append(ScreenplayBlock(id++, Action, lines.at((scene + k) % 3) + QLatin1Char(' ')
                                                            + filler.repeated(3 + (scene + k) % 4)));
        blocks.append(ScreenplayBlock(id++, Character, QStringLiteral("WILL")));
        blocks.append(ScreenplayBlock(id++, Dialogue, QStringLiteral("I will take the gun, Edward.")));
        if (scene != 2)
            continue;
        const int pair = id++;
        blocks.append(ScreenplayBlock(pair, DualDialogue));
        DualDialogueData columns;
        columns.left = {ScreenplayBlock(id++, Character, QStringLiteral("WILL")),
                        ScreenplayBlock(id++, Dialogue, QStringLiteral("I will take the gun, Edward. ").repeated(100))};
        columns.right = {ScreenplayBlock(id++, Character, QStringLiteral("EDWARD")),
                         ScreenplayBlock(id++, Dialogue, lines.at(1).repeated(45))};
        pairs.insert(pair, columns);
    }
    return blocks;
}

ScreenplayRevision *openRevision(Fuzz::Project &project)
{
    for (ScreenplayRevision &revision : project.document.revisions()) {
        if (revision.id == project.editor.activeRevisionIdValue())
            return &revision;
    }
    return nullptr;
}

// ---- commands ----------------------------------------------------------------

void lockScript(Fuzz::Project &project)
{
    if (project.document.isScriptLocked())
        return;
    project.editor.assignProductionSceneNumbers();
    project.editor.resolveProductionTagOccurrencesForLock();
    project.document.setScriptLocked(true);
    project.editor.markProjectChanged();
}

// A selection of one block's text, a word as written or any run, finished
// in tag mode, then departments assigned in the Tag Helper.
void tag(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    ProductionData &production = *project.document.productionData();
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    if (blocks.isEmpty())
        return;
    // Mostly a word of the list where it stands (the first block from a
    // chosen one that has any), at times any run of characters.
    int index = in.below(int(blocks.size()));
    int start = 0;
    int length = 0;
    if (in.below(4) > 0) {
        QList<QPair<int, int>> places;
        for (int tried = 0; tried < blocks.size() && places.isEmpty(); ++tried) {
            index = (index + tried) % int(blocks.size());
            for (const char *word : kWords) {
                const QString needle = QString::fromLatin1(word);
                for (int position : WholeWordSearch::wholeWordMatches(blocks.at(index).text(), needle,
                                                                      Qt::CaseSensitive))
                    places.append({position, int(needle.size())});
            }
        }
        if (places.isEmpty())
            return;
        const QPair<int, int> place = places.at(in.below(int(places.size())));
        start = place.first;
        length = place.second;
    } else {
        const QString text = blocks.at(index).text();
        if (text.isEmpty())
            return;
        start = in.below(int(text.size()));
        length = 1 + in.below(int(std::min<qsizetype>(12, text.size() - start)));
    }
    TagHelperDriver::select(editor, index, start, length);
    if (!production.tagHelperDialog())
        return;
    TagHelperDriver::setAllInstances(production, in.below(3) == 0, in.below(2) == 0);
    const int available = int(TagHelperDriver::entries(production, QStringLiteral("tagAvailableList")).size());
    QList<int> rows = {in.below(available)};
    if (in.below(3) == 0)
        rows.append(in.below(available));
    TagHelperDriver::chooseRows(production, QStringLiteral("tagAvailableList"), rows);
    TagHelperDriver::click(production, QStringLiteral(">"));
}

void unassign(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ProductionData &production = *project.document.productionData();
    const int assigned = int(TagHelperDriver::entries(production, QStringLiteral("tagAssignedList")).size());
    if (assigned == 0)
        return;
    TagHelperDriver::chooseRows(production, QStringLiteral("tagAssignedList"), {in.below(assigned)});
    TagHelperDriver::click(production, QStringLiteral("<"));
}

// Asks for a revision of a page as the prompt's "Revise Page" does: of a
// main page, or of a sub-page of the revision on show.
void revisePage(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    if (!editor.isScriptLocked() || editor.isRevisionBrowsingPage())
        return;
    ScreenplayRevision *revision = nullptr;
    int subPage = 0;
    if (editor.isRevisionMode()) {
        subPage = in.below(std::max(1, RevisionPages::pageCount(editor.layoutItems())));
        revision = editor.createRevisionForPage(editor.revisionViewPageNumberValue() - 1, subPage);
    } else {
        revision = editor.createRevisionForPage(in.below(std::max(1, RevisionPages::pageCount(editor.layoutItems()))), 0);
    }
    if (!revision)
        return;
    const int id = revision->id;
    if (editor.isRevisionMode())
        editor.switchActiveRevision(id, subPage);
    else
        editor.enterRevisionMode(id);
}

void key(ScreenplayEditor &editor, int code, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
    editor.keyPress(&event);
}

// Writing on a page that may change: words typed, a character taken back, a
// new Action. A revision's scene headings are left as they are, so that
// every page keeps the scenes it was revised in.
void edit(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    if (!editor.canModifyScreenplay() || editor.isRevisionBrowsingPage())
        return;
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    if (blocks.isEmpty())
        return;
    int index = in.below(int(blocks.size()));
    const bool headingsStay = editor.isScriptLocked();
    if (headingsStay) {
        while (index < blocks.size() && blocks.at(index).type() == SceneHeading)
            ++index;
        if (index >= blocks.size())
            return;
    }
    const int length = int(blocks.at(index).text().size());
    editor.setCursorPosition(index, length == 0 ? 0 : in.below(length + 1));
    switch (in.below(headingsStay ? 4 : 5)) {
    case 0:
    case 1:
        for (const QChar ch : QLatin1Char(' ') + pickWord(in) + QLatin1Char(' '))
            key(editor, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(ch));
        break;
    case 2:
        if (editor.cursorPos() > 0)
            key(editor, Qt::Key_Backspace);
        break;
    case 3:
        editor.insertActionBlock();
        for (const QChar ch : pickWord(in))
            key(editor, Qt::Key_A, QString(ch));
        break;
    default:
        editor.insertSceneHeadingBlock();
        for (const QChar ch : QStringLiteral("INT. NEW PLACE - NIGHT"))
            key(editor, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(ch));
        break;
    }
}

// The Lock Revision dialog's accept: a new release or the last one, and the
// tags carried over when the question says yes.
void lockRevision(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    ScreenplayRevision *open = openRevision(project);
    if (!open || open->locked)
        return;
    editor.storeOpenRevisionBlocks();
    const int id = open->id;
    const bool carry = !openRevision(project)->tagCarryovers.isEmpty() && in.below(3) > 0;
    int releaseId = 0;
    if (project.document.revisionReleases().isEmpty() || in.below(2) == 0)
        releaseId = project.document.createRevisionRelease()->id;
    else
        releaseId = project.document.revisionReleases().last().id;
    openRevision(project)->releaseId = releaseId;
    if (!project.document.lockRevision(id))
        return;
    editor.markProjectChanged();
    if (carry) {
        for (ScreenplayRevision &revision : project.document.revisions()) {
            if (revision.id == id)
                editor.carryOverRevisionTags(revision);
        }
    }
}

void moveAbout(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    const QList<ScreenplayRevision> &revisions = project.document.revisions();
    switch (in.below(4)) {
    case 0:
        editor.leaveRevisionMode();
        break;
    case 1:
        if (!revisions.isEmpty()) {
            const int id = revisions.at(in.below(int(revisions.size()))).id;
            if (editor.isRevisionMode())
                editor.switchActiveRevision(id, 0);
            else
                editor.enterRevisionMode(id);
        }
        break;
    case 2:
        editor.showNextRevisionPage();
        break;
    default:
        editor.showPreviousRevisionPage();
        break;
    }
}

void unlock(Fuzz::Project &project, Fuzz::Bytes &in)
{
    ScreenplayEditor &editor = project.editor;
    if (!editor.isScriptLocked())
        return;
    const bool latest = in.below(2) == 0
        && std::any_of(project.document.revisions().cbegin(), project.document.revisions().cend(),
                       [](const ScreenplayRevision &r) { return r.locked; });
    const QList<ScreenplayBlock> blocks =
        latest ? editor.latestRevisionScreenplayBlocks() : editor.originalLockedScreenplayBlocks();
    editor.createNewWritingDraft(blocks, in.below(2) == 0);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's records but the catalogues': those follow the writer's typing
// and are made again from the blocks when a file is opened. A draft made
// without its tags has no departments until it is opened again, when it
// gets the default ones: then departments are left out too.
QByteArray recordsOf(const QByteArray &bytes, bool withDepartments)
{
    QByteArray kept;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith("CHARACTER|") || line.startsWith("LOCATION|")
            || (!withDepartments && line.startsWith("PRODUCTIONDEPARTMENT|")))
            continue;
        kept += line + '\n';
    }
    return kept;
}

// Saved, opened again into the same project and saved again: the same records.
void saveAndOpen(Fuzz::Project &project)
{
    ScreenplayEditor &editor = project.editor;
    const QString first = Fuzz::scratchPath(QStringLiteral("production-a.qlne"));
    const QString second = Fuzz::scratchPath(QStringLiteral("production-b.qlne"));
    Fuzz::check(editor.saveProjectToFile(first), "save failed", editor.lastFileErrorString());
    Fuzz::check(editor.openProjectFromFile(first), "saved project did not open", editor.lastFileErrorString());
    Fuzz::check(editor.saveProjectToFile(second), "second save failed", editor.lastFileErrorString());
    const QByteArray before = bytesOf(first);
    const bool departments = before.contains("\nPRODUCTIONDEPARTMENT|");
    Fuzz::check(recordsOf(before, departments) == recordsOf(bytesOf(second), departments),
                "save, open and save gave other records",
                QString::fromUtf8(before) + QStringLiteral("\n---- saved again\n")
                    + QString::fromUtf8(bytesOf(second)));
}

void step(Fuzz::Project &project, Fuzz::Bytes &in)
{
    switch (in.below(12)) {
    case 0:
        g_lastStep = "lock";
        lockScript(project);
        break;
    case 1:
    case 2:
        g_lastStep = "tag";
        tag(project, in);
        break;
    case 3:
        g_lastStep = "unassign";
        unassign(project, in);
        break;
    case 4:
        g_lastStep = "revise a page";
        revisePage(project, in);
        break;
    case 5:
    case 6:
        g_lastStep = "edit";
        edit(project, in);
        break;
    case 7:
        g_lastStep = "lock the revision";
        lockRevision(project, in);
        break;
    case 8:
        g_lastStep = "move about";
        moveAbout(project, in);
        break;
    case 9:
        g_lastStep = "unlock";
        unlock(project, in);
        break;
    case 10:
        g_lastStep = in.below(2) == 0 ? "undo" : "redo";
        if (g_lastStep[0] == 'u')
            project.editor.performUndo();
        else
            project.editor.performRedo();
        break;
    default:
        g_lastStep = "save and open";
        saveAndOpen(project);
        break;
    }
}

void checkWhole(ScreenplayEditor &editor, int stepIndex)
{
    const QStringList broken = ProjectInvariants::violations(editor);
    if (!broken.isEmpty())
        Fuzz::fail("production data not whole",
                   QStringLiteral("after step %1 (%2):\n").arg(stepIndex).arg(QString::fromLatin1(g_lastStep))
                       + ProjectInvariants::report(broken));
    Fuzz::checkScript(editor, g_lastStep);
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Bytes in(data, size);
    Fuzz::Project project;
    ScreenplayEditor &editor = project.editor;
    ProductionData &production = *project.document.productionData();
    QHash<int, DualDialogueData> pairs;
    const QList<ScreenplayBlock> blocks = startingScript(pairs);
    editor.setScreenplayBlocks(blocks, pairs);
    editor.setTagMode(true);
    TagHelperDriver::connect(editor, production);
    if (in.below(2) == 0)
        lockScript(project);

    // QUILLANE_FUZZ_TRACE=1 names every step of a replayed input.
    static const bool trace = qEnvironmentVariableIsSet("QUILLANE_FUZZ_TRACE");
    for (int i = 0; i < kMaximumSteps && !in.atEnd(); ++i) {
        step(project, in);
        if (trace)
            std::fprintf(stderr, "---- step %d (%s): locked %d, revision %d, %d tags\n", i, g_lastStep,
                         int(editor.isScriptLocked()), editor.activeRevisionIdValue(),
                         int(production.tags().size()));
        checkWhole(editor, i);
    }
    saveAndOpen(project);
    checkWhole(editor, kMaximumSteps);
    production.closeTagHelper();
    return 0;
}
