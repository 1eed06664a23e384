// The colour check before printing and PDF export: editorial colours and
// highlights are for the writer's eyes, not for the pages sent out.
#include "model/screenplayeditor.h"

#include "files/filedialogs.h"
#include "files/projectfilewriter.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

void warn(const QString &title, const QString &text, const QString &details = QString())
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setInformativeText(details);
    box.exec();
}

} // namespace

bool ScreenplayEditor::confirmColorsBeforeOutput()
{
    if (!hasEditorialColors())
        return true;
    QMessageBox box;
    box.setWindowTitle(tr("Screenplay Formatting"));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("This screenplay contains colored text or highlights."));
    box.setInformativeText(tr("Remove all colors and highlights before proceeding?"));
    QPushButton *saveCopy =
        box.addButton(tr("Save As New File and Proceed"), QMessageBox::ActionRole);
    QPushButton *remove = box.addButton(tr("Remove Colors and Proceed"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // A locked script is never changed: its colours stay in the script and
    // its output leaves them out (renderPagedDocument).
    if (box.clickedButton() == remove) {
        removeAllEditorialColors();
        return true;
    }
    if (box.clickedButton() == saveCopy)
        return saveColorFreeCopy();
    return false;
}

// The file for the colour-free copy: never the project's own file. Empty
// when cancelled or refused.
QString ScreenplayEditor::askColorFreeCopyPath()
{
    QString path =
        FileDialogs::getSaveFileName(nullptr, tr("Save Color-Free Screenplay"), m_currentFilePath,
                                     tr("Quillane Project (*.qlne)"), QStringLiteral("qlne"));
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1String(".qlne"), Qt::CaseInsensitive))
        path += QLatin1String(".qlne");
    if (!m_currentFilePath.isEmpty()
        && QFileInfo(path).absoluteFilePath() == QFileInfo(m_currentFilePath).absoluteFilePath()) {
        warn(tr("Save As"), tr("Choose a different filename to preserve the original."));
        return QString();
    }
    return path;
}

// A locked script stays open as it is; the copy in the new file is the same
// project without editorial colours.
bool ScreenplayEditor::writeColorFreeCopyOfLockedScript(const QString &path)
{
    ProjectFileContent content = projectFileContent();
    content.blocks = blocksWithoutEditorialColors(content.blocks);
    for (ScreenplayRevision &revision : content.revisions)
        revision.blocks = blocksWithoutEditorialColors(revision.blocks);
    m_lastFileError.clear();
    if (ProjectFileWriter::writeFile(path, content, documentProductionData(), &m_lastFileError))
        return true;
    showSaveFailed(path);
    return false;
}

// The colour-free script becomes the open project under a new name; the
// original file keeps its colours.
bool ScreenplayEditor::saveColorFreeCopy()
{
    const QString path = askColorFreeCopyPath();
    if (path.isEmpty())
        return false;
    if (!canModifyScreenplay())
        return writeColorFreeCopyOfLockedScript(path);

    const QList<ScreenplayBlock> savedBlocks = m_screenplayBlocks;
    const QString savedPath = m_currentFilePath;
    const bool savedUnsaved = m_unsavedChanges;
    const QList<UndoState> savedUndoStack = m_undoStack;
    const int savedUndoIndex = m_undoIndex;
    removeAllEditorialColors();
    if (saveProjectAs(path))
        return true;

    // The save has shown why it failed; the editor goes back to exactly
    // what it was, undo history included.
    m_screenplayBlocks = savedBlocks;
    m_currentFilePath = savedPath;
    m_unsavedChanges = savedUnsaved;
    m_undoStack = savedUndoStack;
    m_undoIndex = savedUndoIndex;
    rebuildEntireLayout();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
    return false;
}
