// The File and Edit commands of the main window: thin handlers that order
// the editor's project, output and search operations and build the
// window's own small dialogs.
#include "app/mainwindow.h"

#include "files/filedialogs.h"
#include "files/recoverysettingsdialog.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The threshold is warning, so the debug lines of this category stay silent until logging rules
// turn them on.
Q_LOGGING_CATEGORY(lcCommands, "quillane.commands", QtWarningMsg)

QPushButton *addDialogButton(QHBoxLayout *row, QDialog *dialog, const QString &text)
{
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then
    // take Enter. The dialog is the parent from the start because the row belongs to no layout yet
    // when the buttons are made.
    auto *button = new QPushButton(text, dialog);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

// When newProject() returns false, the window keeps its state. Otherwise the parts that reflect
// the old project are reset: the production manager closes, and the lock controls go back to an
// unlocked script.
void MainWindow::startNewProject()
{
    if (!editor()->newProject())
        return;
    closeProductionManager();
    m_unlockScriptAction->setEnabled(false);
    m_lockButton->hide();
    refreshRevisionControls();
    m_viewport->scrollToLoadedCursor();
    m_viewport->update();
    m_viewport->setFocus(Qt::OtherFocusReason);
}

void MainWindow::openProjectFromDialog()
{
    editor()->openProject();
    // The lock state is read from the document, not from the outcome of the command, so it is
    // right whether or not another project was opened.
    m_unlockScriptAction->setEnabled(m_document.isScriptLocked());
    updateRevisionHeader();
}

void MainWindow::saveCurrentProject()
{
    editor()->saveProject();
}

void MainWindow::saveCurrentProjectAs()
{
    editor()->saveProjectAs();
}

void MainWindow::showRecoverySettings()
{
    RecoverySettingsDialog dialog(this);
    dialog.setRecoveryEnabled(m_settings.recoveryEnabled());
    dialog.setRecoveryIntervalMinutes(m_settings.recoveryIntervalMinutes());
    dialog.setRecentRecoveryCount(m_settings.recoveryRecentFileCount());
    dialog.setKeepWorkDays(m_settings.recoveryKeepWorkDays());
    dialog.setWorkDayCount(m_settings.recoveryWorkDayCount());
    dialog.setRecoveryFolder(m_settings.recoveryFolder());
    if (dialog.exec() != QDialog::Accepted)
        return;

    // A chosen snapshot comes before the settings. If it loads, or the user keeps the open
    // project, the command ends and the other values in the dialog are dropped. They are stored
    // only when no file was chosen or the file could not be read.
    const QString file = dialog.selectedRecoveryFile();
    if (!file.isEmpty() && loadRecoverySnapshot(file))
        return;

    // Stored first, because the timer lines below read the interval and the switch back from the
    // settings.
    storeRecoveryDialogValues(dialog);
    // Minutes to milliseconds: 5 minutes become 300000.
    m_recoveryTimer.setInterval(m_settings.recoveryIntervalMinutes() * 60000);
    if (m_settings.recoveryEnabled())
        m_recoveryTimer.start();
    else
        m_recoveryTimer.stop();
}

// A snapshot is opened like any project, but as an untitled one, so that
// the next Save asks where to put it instead of overwriting the snapshot.
// False only when the file could not be read; keeping the open project at
// the save question also ends the command.
bool MainWindow::loadRecoverySnapshot(const QString &file)
{
    ScreenplayEditor *screenplayEditor = editor();
    // Asked before the file is read, since opening it replaces the project in the editor.
    if (!screenplayEditor->confirmSaveBeforeContinuing())
        return true; // the user kept the open project; nothing else changes
    if (!screenplayEditor->openProjectFromFile(file))
        return false;
    // The path is cleared before projectLoaded goes out, so that its receivers already find an
    // untitled project. The beat board is one of them: it refreshes on this signal if it is shown.
    screenplayEditor->clearCurrentFilePath();
    Q_EMIT screenplayEditor->projectLoaded();
    m_unlockScriptAction->setEnabled(m_document.isScriptLocked());
    updateRevisionHeader();
    m_viewport->update();
    return true;
}

// The counterpart of the setters in showRecoverySettings: a new option needs a line in both, or it
// is shown but not kept.
void MainWindow::storeRecoveryDialogValues(const RecoverySettingsDialog &dialog)
{
    m_settings.setRecoveryEnabled(dialog.recoveryEnabled());
    m_settings.setRecoveryIntervalMinutes(dialog.recoveryIntervalMinutes());
    m_settings.setRecoveryRecentFileCount(dialog.recentRecoveryCount());
    m_settings.setRecoveryKeepWorkDays(dialog.keepWorkDays());
    m_settings.setRecoveryWorkDayCount(dialog.workDayCount());
    m_settings.setRecoveryFolder(dialog.recoveryFolder());
}

// The switch is checked on each call, so nothing is written while recovery is off, whoever calls.
void MainWindow::writeRecoverySnapshot()
{
    if (!m_settings.recoveryEnabled())
        return;
    editor()->saveRecoverySnapshot(m_settings.recoveryFolder(), m_settings.recoveryRecentFileCount(),
                                   m_settings.recoveryKeepWorkDays(),
                                   m_settings.recoveryWorkDayCount());
}

void MainWindow::importScreenplay()
{
    const QString path = FileDialogs::getOpenFileName(this, tr("Import Screenplay"), QString(),
                                                      tr("Final Draft (*.fdx)"));
    if (path.isEmpty())
        return;
    // After a failed import the production manager stays open and the view does not scroll.
    if (editor()->importFdxFile(path)) {
        qCDebug(lcCommands) << "FDX import succeeded.";
        // The import replaced the production data, as New does.
        closeProductionManager();
        m_viewport->scrollToLoadedCursor();
    }
}

void MainWindow::exportFdx()
{
    QString path = FileDialogs::getSaveFileName(this, tr("Export as FDX"), QString(),
                                                tr("Final Draft Files (*.fdx)"),
                                                QStringLiteral("fdx"));
    if (path.isEmpty())
        return;
    // The check ignores case: "Draft.FDX" stays as it is, "Draft" becomes "Draft.fdx" and
    // "Draft.txt" becomes "Draft.txt.fdx".
    if (!path.endsWith(QStringLiteral(".fdx"), Qt::CaseInsensitive))
        path += QStringLiteral(".fdx");
    if (editor()->exportFdxFile(path))
        return;
    // Both texts go into a single arg() call, which fills the places in one pass. With two chained
    // calls, a "%2" inside the path would be taken for the place of the error text.
    QMessageBox box(QMessageBox::Warning, tr("Save Failed"),
                    tr("The FDX file could not be exported to \"%1\".\n\n%2")
                        .arg(path, editor()->lastFileErrorString()),
                    QMessageBox::Ok, this);
    // Without this the box guesses the format, and a path or error text that looks like markup
    // would be rendered instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MainWindow::showGoToPageDialog()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Go To Page"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Page:"), &dialog));
    auto *pageSpin = new QSpinBox(&dialog);
    // The box counts pages from 1, the lookup from 0. Page 3 is looked up as 2; if the view has it
    // at index 4, goToPage gets 5.
    pageSpin->setMinimum(1);
    // The lower bound of 1 keeps the range valid when the page count is 0.
    pageSpin->setMaximum(std::max(1, editor()->pageCount()));
    pageSpin->setValue(1);
    layout->addWidget(pageSpin);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The latest revisions put the sub-pages of revised pages before later
    // pages: the page asked for is found where that view shows it.
    if (dialog.exec() == QDialog::Accepted)
        m_viewport->goToPage(m_viewport->stackIndexOfScriptPage(pageSpin->value() - 1) + 1);
}

// The search dialogs open to the left of the page column.
void MainWindow::placeBesidePage(QDialog &dialog)
{
    // With the page at x 400 and a dialog 300 wide, the left edge lands at 400 - 300 - 20 = 80.
    // The sum is done in viewport coordinates and mapped to the screen, where a window's position
    // is counted.
    const QPointF origin = m_viewport->pageOriginInViewport();
    const QPoint local(int(origin.x()) - dialog.width() - 20, int(origin.y()) + 40);
    dialog.move(m_viewport->mapToGlobal(local));
}

void MainWindow::showFindDialog()
{
    runSearchDialog(false);
}

void MainWindow::showFindReplaceDialog()
{
    runSearchDialog(true);
}

// Find and Find and Replace are one dialog; the replace field and its two
// buttons come only with the second.
void MainWindow::runSearchDialog(bool replacing)
{
    // The dialog lives on the stack and exec() blocks, so the fields captured by the handlers
    // below exist as long as the handlers can run.
    QDialog dialog(this);
    dialog.setWindowTitle(replacing ? tr("Find and Replace") : tr("Find"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Find:"), &dialog));
    auto *findEdit = new QLineEdit(&dialog);
    layout->addWidget(findEdit);
    // Stays null for plain Find; only the handlers made in the replacing branch use it.
    QLineEdit *replaceEdit = nullptr;
    if (replacing) {
        layout->addWidget(new QLabel(tr("Replace:"), &dialog));
        replaceEdit = new QLineEdit(&dialog);
        layout->addWidget(replaceEdit);
    }
    auto *row = new QHBoxLayout;
    QPushButton *previous = addDialogButton(row, &dialog, tr("Previous"));
    QPushButton *next = addDialogButton(row, &dialog, tr("Find Next"));
    if (replacing) {
        QPushButton *replace = addDialogButton(row, &dialog, tr("Replace"));
        QPushButton *replaceAll = addDialogButton(row, &dialog, tr("Replace All"));
        // The search moves on only after a replacement took place, so repeated clicks walk from
        // match to match.
        connect(replace, &QPushButton::clicked, &dialog, [this, findEdit, replaceEdit] {
            if (editor()->replaceSelection(findEdit->text(), replaceEdit->text()))
                editor()->findNext(findEdit->text());
        });
        connect(replaceAll, &QPushButton::clicked, &dialog, [this, findEdit, replaceEdit] {
            editor()->replaceAll(findEdit->text(), replaceEdit->text());
        });
    }
    row->addStretch();
    QPushButton *close = addDialogButton(row, &dialog, tr("Close"));
    layout->addLayout(row);
    // Enter in a text field now triggers Find Next. addDialogButton turned auto-default off for
    // each button, so it is switched back on for this one alone.
    next->setDefault(true);
    next->setAutoDefault(true);

    // The text is read at each click, so it can be changed while the dialog stays open.
    connect(next, &QPushButton::clicked, &dialog, [this, findEdit] {
        editor()->findNext(findEdit->text());
    });
    connect(previous, &QPushButton::clicked, &dialog, [this, findEdit] {
        editor()->findPrevious(findEdit->text());
    });
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    findEdit->setFocus();
    placeBesidePage(dialog);
    dialog.exec();
}
