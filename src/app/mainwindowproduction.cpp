// The production commands of the main window: the Production menu, locking
// the script and unlocking it into a new writing draft, tag mode and the
// Tag Helper.
#include "app/mainwindow.h"

#include "model/screenplayeditor.h"
#include "production/productionedit.h"
#include "view/screenplayviewport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// Moves the script between writing and production and routes tagging between the editor and the
// production data. Locking fixes scene numbers and tag places before it sets the document's lock
// flag; unlocking builds a new draft from the locked or revised blocks and saves it under a new
// path. The unlock action and the lock button follow that flag and must be changed along with it.
// In tag mode a finished selection arrives from the editor and opens the Tag Helper, while the
// production data calls back to find further occurrences of a text.
void MainWindow::buildProductionMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&Production"));
    const QStringList sections = {tr("Cast && Crew"), tr("Departments"), tr("Scenes"), tr("Items"),
                                  tr("Schedule")};
    // The position in the list is the section number passed on, so Scenes opens section 2.
    // Reordering the names changes which section each entry asks for.
    for (int section = 0; section < sections.size(); ++section) {
        connect(menu->addAction(sections.at(section)), &QAction::triggered, this,
                [this, section] { showProductionManager(section); });
    }
    menu->addSeparator();
    m_tagAction = menu->addAction(tr("Tag"));
    m_tagAction->setCheckable(true);
    // toggled also fires when code changes the tick, which is why toggleTagMode blocks the signal
    // when it takes a tick back.
    connect(m_tagAction, &QAction::toggled, this, &MainWindow::toggleTagMode);
    menu->addSeparator();
    connect(menu->addAction(tr("Lock Script")), &QAction::triggered, this, &MainWindow::lockScript);
    m_unlockScriptAction = menu->addAction(tr("Unlock Script"));
    m_unlockScriptAction->setEnabled(false);
    connect(m_unlockScriptAction, &QAction::triggered, this, &MainWindow::unlockScript);
}

// After the production manager's two notices: a tag-mode selection goes to
// the Tag Helper, and its whole-scene and whole-script assignment asks the
// editor where the text stands.
void MainWindow::connectTagging()
{
    // The callback holds a pointer to this window, so it must not be called once the window is
    // gone.
    m_document.productionData()->setTagOccurrenceResolverCallback(
        [this](const QString &text, int sceneBlockId, bool wholeScreenplay) {
            return resolveTagOccurrences(text, sceneBlockId, wholeScreenplay);
        });
    connect(editor(), &ScreenplayEditor::tagSelectionCompleted, this, &MainWindow::openTagHelper);
}

// A script that is already locked is left as it is, so its scene numbers are not assigned a second
// time from here.
void MainWindow::lockScript()
{
    if (m_document.isScriptLocked())
        return;
    QMessageBox box(QMessageBox::Question, tr("Lock Script"), tr("Lock Script for Production?"),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("Locking the script will assign permanent scene numbers. Any "
                              "screenplay changes after locking must be made as revisions."));
    QPushButton *lock = box.addButton(tr("Lock Script"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(lock);
    box.exec();
    // Escape and closing the box count as Cancel. Comparing with the lock button makes every other
    // outcome leave the script unlocked.
    if (box.clickedButton() != lock) {
        focusPageView();
        return;
    }
    ScreenplayEditor *screenplayEditor = editor();
    {
        // Scene numbers and pinned tags change the production data: an open
        // production manager follows them.
        const ProductionEdit change(m_document.productionData());
        // Numbers and tag places are settled while the document still counts as unlocked, and the
        // flag is set last. The scope then ends the production edit before the project is marked
        // as changed.
        screenplayEditor->assignProductionSceneNumbers();
        screenplayEditor->resolveProductionTagOccurrencesForLock();
        m_document.setScriptLocked(true);
    }
    screenplayEditor->markProjectChanged();
    m_unlockScriptAction->setEnabled(true);
    m_lockButton->show();
    refreshRevisionControls();
    m_viewport->update();
    focusPageView();
}

// Leaving the dialog or the file prompt changes nothing, because the new draft is created only
// after both have been answered.
void MainWindow::unlockScript()
{
    if (!m_document.isScriptLocked())
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Unlock Script"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *explanation = new QLabel(tr("Unlocking the script creates a new screenplay file. The "
                                      "current production file will remain unchanged."),
                                   &dialog);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *source = new QGroupBox(tr("Create new screenplay from:"), &dialog);
    auto *sourceLayout = new QVBoxLayout(source);
    auto *original = new QRadioButton(tr("Original Script"), source);
    original->setChecked(true);
    auto *latest = new QRadioButton(tr("Latest Revisions"), source);
    const QList<ScreenplayRevision> &revisions = m_document.revisions();
    // Needs at least one locked revision. With no revisions, or only an open one, any_of gives
    // false and the original script is the sole choice.
    latest->setEnabled(std::any_of(revisions.cbegin(), revisions.cend(),
                                   [](const ScreenplayRevision &r) { return r.locked; }));
    sourceLayout->addWidget(original);
    sourceLayout->addWidget(latest);
    layout->addWidget(source);
    auto *carryOver = new QCheckBox(tr("Carry over tagged items"), &dialog);
    layout->addWidget(carryOver);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton *create = buttons->addButton(tr("Create New File"), QDialogButtonBox::AcceptRole);
    // The custom button is connected by itself; only the rejected signal of the button box is
    // used, for Cancel.
    connect(create, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        focusPageView();
        return;
    }

    ScreenplayEditor *screenplayEditor = editor();
    // The path is asked for before the draft replaces the project in the window, so an empty
    // answer can still back out.
    const QString path = screenplayEditor->promptForNewProjectFilePath();
    if (path.isEmpty()) {
        focusPageView();
        return;
    }
    QList<ScreenplayBlock> blocks;
    if (original->isChecked())
        blocks = screenplayEditor->originalLockedScreenplayBlocks();
    else if (latest->isChecked())
        blocks = screenplayEditor->latestRevisionScreenplayBlocks();
    // The empty check comes first and short-circuits, so createNewWritingDraft is not called
    // without blocks.
    if (blocks.isEmpty() || !screenplayEditor->createNewWritingDraft(blocks, carryOver->isChecked())) {
        focusPageView();
        return;
    }
    // No window may go on editing the production project.
    closeProductionManager();
    // Reverses what lockScript did to these two controls, now that the window holds an unlocked
    // draft.
    m_unlockScriptAction->setEnabled(false);
    m_lockButton->hide();
    refreshRevisionControls();
    m_viewport->update();
    // A failed save is reported and nothing is rolled back: the draft stays open in the window and
    // the controls already match it.
    if (!screenplayEditor->saveProjectAs(path)) {
        QMessageBox::warning(this, tr("Save Failed"), tr("The new writing draft could not be saved."),
                             QMessageBox::Ok);
    }
    focusPageView();
}

// Tagging needs finished pages: an open revision in progress refuses it.
void MainWindow::toggleTagMode(bool checked)
{
    ScreenplayEditor *screenplayEditor = editor();
    // Only switching on is checked. The loop looks for the active revision and refuses if it is
    // still unlocked; if it is locked or not in the list, the loop runs out and tag mode is set as
    // asked.
    if (checked && screenplayEditor->isRevisionMode()) {
        for (const ScreenplayRevision &revision : m_document.revisions()) {
            if (revision.id != screenplayEditor->activeRevisionIdValue() || revision.locked)
                continue;
            {
                // Without the blocker, clearing the tick would emit toggled and enter this method
                // again with false. The inner scope lets signals through again before the message
                // box opens.
                const QSignalBlocker blocker(m_tagAction);
                m_tagAction->setChecked(false);
            }
            QMessageBox box(QMessageBox::Information, tr("Finish the Revision First"),
                            tr("Production tagging isn't available while a revision is being "
                               "edited.\n\nLock the revision first, then tag the finished "
                               "production pages."),
                            QMessageBox::Ok, this);
            box.exec();
            focusPageView();
            return;
        }
    }
    screenplayEditor->setTagMode(checked);
    focusPageView();
}

// Passes the selection on unchanged and adds the lock state as it is at this moment, so the helper
// opens with the current one.
void MainWindow::openTagHelper(const QString &text, int sceneBlockId, const QString &sceneHeading,
                               const QString &pageLabel, int blockId, int startIndex, int length)
{
    m_document.productionData()->showTagHelper(this, text, sceneBlockId, sceneHeading, pageLabel,
                                               m_document.isScriptLocked(), blockId, startIndex, length);
}

// Gives the resolver callback a way to the editor, which is looked up on each call.
QList<ProductionData::ProductionTagOccurrence>
MainWindow::resolveTagOccurrences(const QString &text, int sceneBlockId, bool wholeScreenplay)
{
    return editor()->resolveProductionTagOccurrences(text, sceneBlockId, wholeScreenplay);
}
