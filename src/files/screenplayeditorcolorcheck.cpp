// The colour check before printing and PDF export: editorial colours and
// highlights are for the writer's eyes, not for the pages sent out.
#include "model/screenplayeditor.h"

#include "files/filedialogs.h"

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
    if (box.clickedButton() == remove) {
        removeAllEditorialColors();
        return true;
    }
    if (box.clickedButton() == saveCopy)
        return saveColorFreeCopy();
    return false;
}

// The colour-free script becomes the open project under a new name; the
// original file keeps its colours.
bool ScreenplayEditor::saveColorFreeCopy()
{
    QString path =
        FileDialogs::getSaveFileName(nullptr, tr("Save Color-Free Screenplay"), m_currentFilePath,
                                     tr("Quillane Project (*.qlne)"), QStringLiteral("qlne"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".qlne"), Qt::CaseInsensitive))
        path += QLatin1String(".qlne");
    if (!m_currentFilePath.isEmpty()
        && QFileInfo(path).absoluteFilePath() == QFileInfo(m_currentFilePath).absoluteFilePath()) {
        warn(tr("Save As"), tr("Choose a different filename to preserve the original."));
        return false;
    }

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
