// Project commands of ScreenplayEditor: save, save as, new, open, the
// unsaved-work question, recovery snapshots and FDX import and export.
#include "model/screenplayeditor.h"

#include "model/applicationsettings.h"
#include "beats/beatrail.h"
#include "files/fdxcodec.h"
#include "files/filedialogs.h"
#include "files/recoverysnapshots.h"
#include "model/screenplaydocument.h"
#include "production/productiondata.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>

namespace {

const char *const ProjectFilter = "Quillane Project (*.qlne)";
// A name typed without the suffix gets it from the dialog, so the file can
// be opened again and the overwrite question covers the real name.
const QString ProjectSuffix = QStringLiteral("qlne");

} // namespace

// The remembered folder counts only while it still exists as a directory. After it was deleted,
// renamed or unmounted, the dialog starts in the user's documents folder.
QString ScreenplayEditor::projectDialogStartFolder() const
{
    const QString last = ApplicationSettings().lastProjectDirectory();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Stored as an absolute folder, so a relative path does not tie the setting to the working
// directory of this run.
void ScreenplayEditor::rememberProjectFolder(const QString &filePath) const
{
    ApplicationSettings().setLastProjectDirectory(QFileInfo(filePath).absolutePath());
}

void ScreenplayEditor::showSaveFailed(const QString &filePath) const
{
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for the place
    // of the reason. The reason is whatever m_lastFileError holds, so this has to run before
    // another file operation clears it.
    showFileWarning(tr("Save Failed"), tr("The project could not be saved to \"%1\".\n\n%2")
                                           .arg(QDir::toNativeSeparators(filePath), m_lastFileError));
}

// Both save commands end here. A failed write is shown to the user and leaves the current path,
// the remembered folder and the unsaved flag as they were, so the project still belongs to its
// earlier file.
bool ScreenplayEditor::saveProjectToPath(const QString &filePath)
{
    if (!saveProjectToFile(filePath)) {
        showSaveFailed(filePath);
        return false;
    }
    finishSuccessfulSave(filePath);
    return true;
}

// The path and the flag are settled before projectSaved goes out, so its listeners already see the
// saved state.
void ScreenplayEditor::finishSuccessfulSave(const QString &filePath)
{
    m_currentFilePath = filePath;
    rememberProjectFolder(filePath);
    m_unsavedChanges = false;
    Q_EMIT projectSaved();
}

// A project without a path asks for one first. Cancelling that dialog returns false and changes
// nothing.
bool ScreenplayEditor::saveProject()
{
    QString path = m_currentFilePath;
    if (path.isEmpty()) {
        path = FileDialogs::getSaveFileName(nullptr, tr("Save Quillane Project"), projectDialogStartFolder(),
                                            tr(ProjectFilter), ProjectSuffix);
        if (path.isEmpty())
            return false;
    }
    return saveProjectToPath(path);
}

bool ScreenplayEditor::saveProjectAs()
{
    // Starting at the current file lets the dialog propose its folder and name; a project never
    // saved starts in the remembered folder.
    const QString start = m_currentFilePath.isEmpty() ? projectDialogStartFolder() : m_currentFilePath;
    const QString path = FileDialogs::getSaveFileName(nullptr, tr("Save Quillane Project"), start,
                                                      tr(ProjectFilter), ProjectSuffix);
    if (path.isEmpty())
        return false;
    return saveProjectToPath(path);
}

bool ScreenplayEditor::saveProjectAs(const QString &filePath)
{
    // An empty path is what a cancelled dialog gives, so it ends as "not saved" without a warning.
    if (filePath.isEmpty())
        return false;
    return saveProjectToPath(filePath);
}

// Only asks for a path. Nothing is written and m_currentFilePath stays, so the caller has to pass
// the answer on to a save.
QString ScreenplayEditor::promptForNewProjectFilePath() const
{
    return FileDialogs::getSaveFileName(nullptr, tr("Save Quillane Project"), m_currentFilePath,
                                        tr(ProjectFilter), ProjectSuffix);
}

// True means the caller may replace the open project. Discard leaves m_unsavedChanges set, so if
// the caller stops later, say at a cancelled file dialog, the work still counts as unsaved.
bool ScreenplayEditor::confirmSaveBeforeContinuing()
{
    if (!m_unsavedChanges)
        return true;
    QMessageBox box(QMessageBox::Question, tr("Unsaved Changes"),
                    tr("Save current screenplay before continuing?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // Closing the box or pressing Escape counts as Cancel and so never discards work.
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    saveProject();
    // The flag decides: a cancelled path dialog or a failed write leaves it set, and the caller
    // then stops.
    return !m_unsavedChanges;
}

bool ScreenplayEditor::newProject()
{
    if (!confirmSaveBeforeContinuing())
        return false;
    clearProject();
    if (ProductionData *production = documentProductionData())
        production->finishProductionLoad();
    // The counter restarts before the first block is made, so the empty scene heading gets id 1
    // and the next block 2.
    m_nextBlockId = 1;
    m_currentFilePath.clear();
    m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
    m_selectedBlockIds.clear();
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    pushUndoState();
    // Reset after all the steps above, so whatever they did to the flag, a new project starts with
    // nothing to save.
    m_unsavedChanges = false;
    return true;
}

bool ScreenplayEditor::openProject()
{
    // Asked before the file dialog, so a Cancel here ends the command at once.
    if (!confirmSaveBeforeContinuing())
        return false;
    const QString path = FileDialogs::getOpenFileName(nullptr, tr("Open Quillane Project"),
                                                      projectDialogStartFolder(), tr(ProjectFilter));
    if (path.isEmpty())
        return false;
    return openProjectFromPath(path);
}

// Does not ask about unsaved work; the caller must have done so. openProjectFromFile shows its own
// warning, so a failure only returns false here, with path and flag untouched.
bool ScreenplayEditor::openProjectFromPath(const QString &filePath)
{
    if (filePath.isEmpty() || !openProjectFromFile(filePath))
        return false;
    m_currentFilePath = filePath;
    rememberProjectFolder(filePath);
    m_unsavedChanges = false;
    Q_EMIT projectLoaded();
    return true;
}

bool ScreenplayEditor::saveRecoverySnapshot(const QString &recoveryFolder, int keepRecentCount,
                                            bool keepWorkDays, int workDayCount) const
{
    RecoverySnapshots::Options options;
    options.folder = recoveryFolder;
    options.keepRecent = keepRecentCount;
    options.keepWorkDays = keepWorkDays;
    options.workDayCount = workDayCount;
    // Writes through saveProjectToFile, not saveProjectToPath: a snapshot must not become the
    // current file, move the remembered folder or clear the unsaved flag. The path in the callback
    // is the snapshot's.
    return RecoverySnapshots::save(options, m_currentFilePath,
                                   [this](const QString &path) { return saveProjectToFile(path); });
}

// ---- FDX ----------------------------------------------------------------

void ScreenplayEditor::appendImportedBlock(ScreenplayBlockType type, const QString &text)
{
    m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, type, text.trimmed()));
}

bool ScreenplayEditor::importFdxFile(const QString &filePath)
{
    const QString shownPath = QDir::toNativeSeparators(filePath);
    // Checked before the unsaved-work question, so nobody is asked to save for an import that is
    // refused anyway.
    if (!canModifyScreenplay() || (m_document && m_document->isScriptLocked())) {
        showFileWarning(tr("Import Failed"),
                        tr("\"%1\" was not imported: the script is locked.").arg(shownPath));
        return false;
    }
    if (!confirmSaveBeforeContinuing())
        return false;

    FdxCodec::Script script;
    m_lastFileError.clear();
    // Read into a local script, so a file that cannot be read leaves the open project as it was.
    if (!FdxCodec::readFile(filePath, script, &m_lastFileError, 1)) {
        showFileWarning(tr("Import Failed"),
                        tr("\"%1\" could not be imported.\n\n%2").arg(shownPath, m_lastFileError));
        return false;
    }

    // An imported script is a project of its own, as after New: the title
    // page, notes, beats, ALTs, catalogues, revisions and production data of
    // the one that was open do not carry over.
    clearProject();
    if (ProductionData *production = documentProductionData())
        production->finishProductionLoad();

    m_screenplayBlocks = script.blocks;
    m_dualDialogues = script.dualDialogues;
    m_nextBlockId = 1;
    // The counter must pass every imported id, including those held only in dual dialogues. With
    // 40 as the highest id in the blocks and 43 in a right-hand column, it ends at 44.
    for (const ScreenplayBlock &block : std::as_const(m_screenplayBlocks))
        m_nextBlockId = std::max(m_nextBlockId, block.blockId() + 1);
    for (const DualDialogueData &data : std::as_const(m_dualDialogues)) {
        for (const ScreenplayBlock &block : data.left + data.right)
            m_nextBlockId = std::max(m_nextBlockId, block.blockId() + 1);
    }
    appendEmptySceneHeadingIfEmpty();
    rebuildCataloguesFromBlocks();
    if (m_document) {
        m_document->sortCharacters();
        m_document->sortSceneLocations();
    }
    // Without a path the next save asks for a name instead of overwriting the project that was
    // open before.
    m_currentFilePath.clear();
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    if (m_beatRail)
        m_beatRail->rebuildBeatTimingData();
    Q_EMIT editorChanged();
    pushUndoState();
    // An imported script is a new, unsaved project.
    m_unsavedChanges = true;
    return true;
}

bool ScreenplayEditor::exportFdxFile(const QString &filePath) const
{
    FdxCodec::Script script;
    // While a revision is open the live list holds its text, so the main script comes from the
    // stash. A failure shows no dialog; the caller gets false and the reason in m_lastFileError.
    script.blocks = m_revisionMode ? m_stashedMainBlocks : m_screenplayBlocks;
    script.dualDialogues = m_dualDialogues;
    m_lastFileError.clear();
    return FdxCodec::writeFile(filePath, script, &m_lastFileError);
}
