// Page revisions as the main window offers them: the questions raised by
// typing on a locked page, the header line with its page arrows, the lock
// button's revision menu, and the Revise a Page and Lock Revision dialogs.
#include "app/mainwindow.h"

#include "app/lockrevisiondialog.h"
#include "app/revisepagedialog.h"
#include "beats/beatboard.h"
#include "model/mnemonictext.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The default threshold is warning, so the debug line in openRevision stays silent until logging
// rules enable this category.
Q_LOGGING_CATEGORY(lcRevisions, "quillane.revisions", QtWarningMsg)

const ScreenplayRevision *findRevision(const ScreenplayDocument &document, int revisionId)
{
    // Zero and negative ids stand for no revision and are answered without a search.
    if (revisionId <= 0)
        return nullptr;
    // The result points into the document's own list and holds only while that list is unchanged.
    // Callers copy the page and revision numbers out before a step that may change it.
    for (const ScreenplayRevision &revision : document.revisions()) {
        if (revision.id == revisionId)
            return &revision;
    }
    return nullptr;
}

// Empty when the release hides its date or has no valid one, so a caller can test the text and
// leave out the separator too.
QString releaseDate(const ScreenplayRevisionRelease &release)
{
    return release.showDate && release.date.isValid() ? release.date.toString(release.dateFormat)
                                                      : QString();
}

// How a revision reads in the revision menu; `withPage` adds "Page 12 - "
// for the Revise a Page dialog.
QString revisionEntryText(const ScreenplayDocument &document, const ScreenplayRevision &revision,
                          const QString &pageLabel, bool withPage)
{
    // An unlocked revision is always named as in progress, even if it has a release id. A locked
    // one takes its release's name, with the date after a bar when it is shown.
    QString text;
    if (!revision.locked) {
        text = QObject::tr("Revision in Progress");
    } else if (const ScreenplayRevisionRelease *release = document.revisionReleaseById(revision.releaseId)) {
        text = release->name;
        if (release->showDate && release->date.isValid())
            text += QStringLiteral(" | %1").arg(release->date.toString(release->dateFormat));
    } else {
        // Locked, but its release id leads to no release: a general name stands in for the missing
        // one.
        text = QObject::tr("Locked Revision");
    }
    // With page label 12 and an unlocked revision, this gives "Page 12 - Revision in Progress" or
    // just "Revision in Progress".
    return withPage ? QObject::tr("Page %1 - %2").arg(pageLabel, text) : text;
}

// Redraws the icon at 40 percent opacity on a clear pixmap of the same size and pixel ratio.
QIcon fadedIcon(const QString &path, const QSize &size, qreal ratio)
{
    const QPixmap picture = QIcon(path).pixmap(size, ratio);
    QPixmap faded(picture.size());
    // size() counts device pixels, so the ratio must be set before painting. An icon of 24 at
    // ratio 2 is 48 pixels wide; without this line it would be drawn into 24 of them and fill a
    // quarter of the area.
    faded.setDevicePixelRatio(picture.devicePixelRatio());
    // A new pixmap has undefined contents; clearing it keeps the faded picture from blending with
    // them.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, picture);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(faded);
}

} // namespace

// The editor, the viewport and the three buttons must exist by now, because connections are made
// on them directly.
void MainWindow::connectRevisionSignals()
{
    ScreenplayEditor *screenplayEditor = editor();
    connect(screenplayEditor, &ScreenplayEditor::revisionRequested, this,
            &MainWindow::handleRevisionRequested);
    connect(m_viewport, &ScreenplayViewport::openRevisionRequested, this, &MainWindow::openRevision);
    connect(m_nextPageButton, &QPushButton::clicked, this, &MainWindow::goToNextRevisionPage);
    connect(m_previousPageButton, &QPushButton::clicked, this, &MainWindow::goToPreviousRevisionPage);
    connect(m_lockButton, &QPushButton::clicked, this, &MainWindow::showRevisionMenu);
}

QString MainWindow::revisionHeaderLine(const QString &page, int revisionNumber) const
{
    // All three values go in with one arg() call, so a title that itself contains "%2" is left as
    // it is. Page 12 and revision 3 give the title followed by " - Pg 12 - Rev. 3".
    return tr("%1 - Pg %2 - Rev. %3").arg(titleHeaderText(), page, QString::number(revisionNumber));
}

// The end of every revision command: the arrows, lock button and Smart
// Palette follow the state it left, and the header line reads `headerLine`
// when the command gave one (a null text leaves the line as it is).
void MainWindow::refreshRevisionControls(const QString &headerLine)
{
    updateRevisionHeader();
    updateShortcutPaletteVisibility();
    // The test is for null, not for empty: an empty text that is not null is still written and
    // clears the line.
    if (!headerLine.isNull())
        m_revisionHeaderEdit->setText(headerLine);
}

// A jump from a report may open a revision or leave one for the script: the
// controls and the header line say which pages are on show.
void MainWindow::refreshRevisionControlsAfterJump()
{
    // Outside revision mode, or when the active id matches no record, this is null and the header
    // goes back to the script's title.
    const ScreenplayRevision *open =
        editor()->isRevisionMode() ? findRevision(m_document, editor()->activeRevisionIdValue()) : nullptr;
    refreshRevisionControls(open ? revisionHeaderLine(editor()->revisionPageLabel(open->pageNumber, 0),
                                                      open->revisionNumber)
                                 : titleHeaderText());
}

// A revision just opened: the controls follow and its page shows from the top.
void MainWindow::revisionPageShown(const QString &headerLine)
{
    refreshRevisionControls(headerLine);
    showCaretPageTop();
}

// The page with the caret from its top, number and revision header in view:
// another block list came in, and the old scroll position means nothing in it.
void MainWindow::showCaretPageTop()
{
    // The caret's position is divided by the printable height of a page. With 900 per page, a
    // caret at 1950 gives 2.17, so page index 2 and goToPage(3). A height of zero leads to the
    // first page.
    const double printable = editor()->editorRect().height();
    const int page = printable > 0.0 ? int(std::floor(editor()->cursorDocumentY() / printable)) : 0;
    // A caret above zero would floor to -1; the clamp keeps the request at page 1 or later.
    m_viewport->goToPage(std::max(0, page) + 1);
}

// Every path that opens a revision: switch when one is open, else enter.
bool MainWindow::openRevisionInEditor(int revisionId)
{
    // False means that the editor did not open the revision. Switching starts at source page 0,
    // which is why handleRevisionRequested, having an index of its own to pass, makes the two
    // calls itself.
    ScreenplayEditor *screenplayEditor = editor();
    return screenplayEditor->isRevisionMode() ? screenplayEditor->switchActiveRevision(revisionId, 0)
                                              : screenplayEditor->enterRevisionMode(revisionId);
}

// ---- typing on a locked page ---------------------------------------------------

void MainWindow::handleRevisionRequested(int pageNumber, int sourcePageIndex)
{
    ScreenplayEditor *screenplayEditor = editor();
    // From the main script, a page that already has a locked revision is not revised directly: the
    // user is sent to the latest one and can start the new revision there. In revision mode, or
    // with no locked revision, the second question below is asked.
    const ScreenplayRevision *latest = screenplayEditor->latestLockedRevisionForPage(pageNumber, QString());
    if (latest && !screenplayEditor->isRevisionMode()) {
        // Stands when the revision's release cannot be found.
        QString name = tr("the latest locked revision");
        if (const ScreenplayRevisionRelease *release = m_document.revisionReleaseById(latest->releaseId)) {
            name = release->name;
            const QString date = releaseDate(*release);
            if (!date.isEmpty())
                name += QStringLiteral(" - %1").arg(date);
        }
        QMessageBox box(QMessageBox::Information, tr("Page %1 Has a Revision").arg(pageNumber),
                        tr("The latest update to Page %1 is %2.").arg(QString::number(pageNumber), name),
                        QMessageBox::NoButton, this);
        // Plain text keeps a release name with markup characters from being read as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(tr("A new revision can be started from the latest version of this page."));
        QPushButton *go = box.addButton(tr("Go to Latest Revision"), QMessageBox::AcceptRole);
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(go);
        // Copied before exec(), which runs an event loop, and before the editor changes mode: the
        // pointer into the revision list may not outlast either.
        const int id = latest->id;
        const int number = latest->revisionNumber;
        box.exec();
        if (box.clickedButton() == go && screenplayEditor->enterRevisionMode(id))
            revisionPageShown(revisionHeaderLine(QString::number(pageNumber), number));
        // The keyboard returns to the page whatever the answer was.
        focusPageView();
        return;
    }

    // The page is named as it shows, custom page number included.
    const QString label = screenplayEditor->isRevisionMode()
        ? screenplayEditor->revisionPageLabel(pageNumber, sourcePageIndex)
        : QString::number(pageNumber);
    QMessageBox box(QMessageBox::Question, tr("Revise Page"), tr("Revise Page %1?").arg(label),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("The script is locked. Changes to this page must be made as a revision."));
    QPushButton *revise = box.addButton(tr("Revise Page %1").arg(label), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(revise);
    box.exec();
    if (box.clickedButton() == revise) {
        // The editor counts pages from 0 here, so page 12 is passed as 11. A null result means no
        // revision was made, and nothing but the focus changes.
        if (ScreenplayRevision *revision = screenplayEditor->createRevisionForPage(pageNumber - 1, sourcePageIndex)) {
            // These are read before the revision is opened, since opening may change the list that
            // the pointer leads into.
            const int id = revision->id;
            const int revisionPage = revision->pageNumber;
            const int number = revision->revisionNumber;
            const bool opened = screenplayEditor->isRevisionMode()
                ? screenplayEditor->switchActiveRevision(id, sourcePageIndex)
                : screenplayEditor->enterRevisionMode(id);
            // If opening fails, the revision has still been created: the controls are refreshed,
            // but the header line keeps its text.
            if (opened)
                revisionPageShown(revisionHeaderLine(QString::number(revisionPage), number));
            else
                refreshRevisionControls();
        }
    }
    focusPageView();
}

void MainWindow::openRevision(int revisionId)
{
    qCDebug(lcRevisions) << "MAINWINDOW RECEIVED OPEN REVISION:" << revisionId;
    // An id with no record ends the call before anything has changed.
    const ScreenplayRevision *revision = findRevision(m_document, revisionId);
    if (!revision)
        return;
    // Both numbers are taken now because the record may have moved once the editor has opened the
    // revision.
    const int pageNumber = revision->pageNumber;
    const int number = revision->revisionNumber;
    if (!openRevisionInEditor(revisionId))
        return;
    // The page as it is labelled, its own number included.
    revisionPageShown(revisionHeaderLine(editor()->revisionPageLabel(pageNumber, 0), number));
    focusPageView();
}

// ---- header line, arrows and the Smart Palette --------------------------------

void MainWindow::updateRevisionHeader()
{
    updateEditingControls();
    // With no viewport or editor yet, this counts as being outside a revision and the arrows stay
    // hidden.
    const bool revisionMode = m_viewport && editor() && editor()->isRevisionMode();
    m_previousPageButton->setVisible(revisionMode);
    m_nextPageButton->setVisible(revisionMode);
    // The lock button follows the script's lock, not the mode; the arrows above follow the mode.
    m_lockButton->setVisible(m_document.isScriptLocked());
    const ScreenplayRevision *open =
        revisionMode ? findRevision(m_document, editor()->activeRevisionIdValue()) : nullptr;
    QIcon icon;
    // The same condition as in showRevisionMenu, where a press then leads to locking instead of to
    // the menu. Icon, tip and action have to agree, so change both places together.
    if (revisionMode && (!open || !open->locked)) {
        icon = fadedIcon(QStringLiteral(":/images/unlock.svg"), m_lockButton->iconSize(), devicePixelRatioF());
        m_lockButton->setToolTip(tr("Lock Revision"));
    } else {
        icon = QIcon(QStringLiteral(":/images/lock.svg"));
        m_lockButton->setToolTip(revisionMode ? tr("Revision Locked") : tr("Script Locked"));
    }
    // Tinting comes last, so it covers the faded open lock and the closed one alike.
    m_lockButton->setIcon(m_darkMode ? darkTintedIcon(icon, m_lockButton->iconSize()) : icon);
}

void MainWindow::updateEditingControls()
{
    if (!editor())
        return; // still being built
    // One answer from the editor drives all the actions and widgets, so they cannot disagree about
    // whether the text may be changed.
    const bool editable = editor()->canModifyScreenplay();
    for (QAction *action : std::as_const(m_editingActions))
        action->setEnabled(editable);
    for (QWidget *widget : std::as_const(m_editingWidgets))
        widget->setEnabled(editable);
    // Import asks for more than the others: even when the editor accepts changes, a locked script
    // keeps it off, so it is unavailable inside a revision of such a script.
    if (m_importAction)
        m_importAction->setEnabled(editable && !m_document.isScriptLocked());
}

// The palette shows only where typing is possible: an unlocked script, or
// an open unlocked revision that is not being browsed.
void MainWindow::updateShortcutPaletteVisibility()
{
    updateEditingControls();
    if (!m_shortcutPalette || !m_viewport || !editor())
        return;
    ScreenplayEditor *screenplayEditor = editor();
    // This is the answer for the main script; in revision mode the block below replaces it.
    bool hide = m_document.isScriptLocked() && !screenplayEditor->isRevisionMode();
    if (screenplayEditor->isRevisionMode()) {
        hide = screenplayEditor->isRevisionBrowsingPage();
        const ScreenplayRevision *open = findRevision(m_document, screenplayEditor->activeRevisionIdValue());
        // A locked revision settles the matter at once: the action is disabled and its check mark
        // is left as it was.
        if (open && open->locked) {
            m_smartPaletteAction->setEnabled(false);
            m_shortcutPalette->hide();
            return;
        }
    }
    m_smartPaletteAction->setEnabled(!hide);
    // The check mark shows the saved setting, not whether the palette is visible now, so the
    // user's choice survives while the palette is hidden.
    m_smartPaletteAction->setChecked(m_settings.shortcutPanelVisible());
    // The beat board shows no palette; switching back brings it.
    const bool onBoard = m_beatBoard && m_viewStack->currentWidget() == m_beatBoard;
    // With the setting on and typing possible, the palette still stays hidden on the beat board,
    // although its action remains enabled there.
    m_shortcutPalette->setVisible(!hide && !onBoard && m_settings.shortcutPanelVisible());
}

void MainWindow::goToNextRevisionPage()
{
    // The view scrolls only when the editor did turn a page; at a refusal it stays put. The
    // palette is checked in both cases, as it depends on whether a page is being browsed.
    if (editor()->showNextRevisionPage())
        showCaretPageTop();
    updateShortcutPaletteVisibility();
    focusPageView();
}

void MainWindow::goToPreviousRevisionPage()
{
    if (editor()->showPreviousRevisionPage())
        showCaretPageTop();
    updateShortcutPaletteVisibility();
    focusPageView();
}

// A press on the header line while a revision is open goes back to the
// main script, at its old caret.
void MainWindow::leaveRevisionFromHeader()
{
    editor()->leaveRevisionMode();
    // The scroll runs in the next round of the event loop, after the mode change and the refresh
    // below. The viewport is the receiver, so the call is dropped if it has gone.
    QTimer::singleShot(0, m_viewport, &ScreenplayViewport::scrollToCurrentCursor);
    refreshRevisionControls(titleHeaderText());
    focusPageView();
}

// ---- the lock button --------------------------------------------------------------

void MainWindow::showRevisionMenu()
{
    ScreenplayEditor *screenplayEditor = editor();
    const bool revisionMode = screenplayEditor->isRevisionMode();
    if (revisionMode) {
        const ScreenplayRevision *open = findRevision(m_document, screenplayEditor->activeRevisionIdValue());
        // While an unlocked revision is open, the button locks it and no menu appears. If its
        // record cannot be found, the press only returns the focus.
        if (!open || !open->locked) {
            if (open)
                runLockRevisionDialog();
            focusPageView();
            return;
        }
    }

    const QList<ScreenplayRevision> &revisions = m_document.revisions();
    QMenu menu(this);
    // Stays null when no revision is locked. Later comparisons test `chosen` first, otherwise a
    // dismissed menu would match this null entry.
    QAction *latest = nullptr;
    const bool anyLocked = std::any_of(revisions.cbegin(), revisions.cend(),
                                       [](const ScreenplayRevision &r) { return r.locked; });
    const ScreenplayEditor::MainScriptViewMode mode = screenplayEditor->mainScriptViewModeValue();
    if (anyLocked) {
        latest = menu.addAction(tr("Main Script (Latest Revisions)"));
        latest->setCheckable(true);
        // Inside a revision neither main script entry is ticked; the tick is then on a revision.
        latest->setChecked(!revisionMode && mode == ScreenplayEditor::LatestRevisions);
    }
    QAction *original = menu.addAction(tr("Main Script (Original)"));
    original->setCheckable(true);
    original->setChecked(!revisionMode && mode == ScreenplayEditor::Original);
    menu.addSeparator();

    auto labelOf = [screenplayEditor](const ScreenplayRevision &r) {
        return screenplayEditor->revisionLabel(r);
    };
    // Revisions that share a label share one submenu, so each label is collected once. Two
    // revisions of page 12 give a single "Page 12" with two entries.
    QStringList labels;
    for (const ScreenplayRevision &revision : revisions) {
        if (!labels.contains(labelOf(revision)))
            labels.append(labelOf(revision));
    }
    std::sort(labels.begin(), labels.end(),
              [this](const QString &a, const QString &b) { return pageLabelLess(a, b); });
    QList<QAction *> revisionEntries;
    for (const QString &label : std::as_const(labels)) {
        QMenu *page = menu.addMenu(MnemonicText::asTyped(tr("Page %1").arg(label)));
        // Walked backwards, so the last revision in the list stands at the top of its submenu.
        for (auto it = revisions.crbegin(); it != revisions.crend(); ++it) {
            if (labelOf(*it) != label)
                continue;
            QAction *entry =
                page->addAction(MnemonicText::asTyped(revisionEntryText(m_document, *it, label, false)));
            entry->setCheckable(true);
            // The tick follows the revision being displayed, which the editor reports separately
            // from the active one.
            entry->setChecked(revisionMode && it->id == screenplayEditor->displayedRevisionId());
            // The entry carries the id, not a pointer: the record is looked up again after the
            // menu has run its event loop.
            entry->setData(it->id);
            revisionEntries.append(entry);
        }
    }
    QAction *revisePage = nullptr;
    if (!revisionMode) {
        menu.addSeparator();
        revisePage = menu.addAction(tr("Revise a Page..."));
    }

    // An entry may also be triggered without the menu's own loop choosing it.
    QAction *chosen = nullptr;
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction *action) { chosen = action; });
    // A null result from exec() leaves a choice already caught by the signal in place. The menu's
    // top left corner sits at the button's bottom left.
    if (QAction *picked = menu.exec(m_lockButton->mapToGlobal(QPoint(0, m_lockButton->height()))))
        chosen = picked;
    if (chosen && (chosen == latest || chosen == original)) {
        // The order differs by entry: the original view is set before a revision is left, the
        // latest view afterwards and then prepared. Picking a main script entry always ends
        // outside revision mode.
        if (chosen == original)
            screenplayEditor->setMainScriptViewMode(ScreenplayEditor::Original);
        if (screenplayEditor->isRevisionMode())
            screenplayEditor->leaveRevisionMode();
        if (chosen == latest) {
            screenplayEditor->setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
            screenplayEditor->prepareLatestRevisionView();
        }
        // Either reading opens at the caret's page, found among its own pages
        // (sub-pages of revised pages come before the later ones).
        m_viewport->scrollToCurrentCursor();
        m_viewport->update();
        refreshRevisionControls(titleHeaderText());
    } else if (chosen && revisionEntries.contains(chosen)) {
        // If the record is no longer there, the choice has no effect beyond the focus.
        const ScreenplayRevision *revision = findRevision(m_document, chosen->data().toInt());
        if (revision) {
            const int pageNumber = revision->pageNumber;
            const int number = revision->revisionNumber;
            if (openRevisionInEditor(revision->id))
                revisionPageShown(revisionHeaderLine(QString::number(pageNumber), number));
            else
                refreshRevisionControls();
        }
    } else if (chosen && chosen == revisePage) {
        runRevisePageDialog();
    }
    focusPageView();
}

// Labels by page number, then by suffix (code units, the empty one first):
// 3, 3A, 3AA, 3B, 12.
bool MainWindow::pageLabelLess(const QString &a, const QString &b) const
{
    // A label found on no revision keeps page 0 and an empty suffix, and so sorts first.
    int pageA = 0;
    int pageB = 0;
    QString suffixA;
    QString suffixB;
    // Labels are turned back into page number and suffix by finding their revisions. Comparing the
    // texts themselves would put "12" before "3A"; by number, 3 comes before 12.
    for (const ScreenplayRevision &revision : m_document.revisions()) {
        const QString label = editor()->revisionLabel(revision);
        if (label == a) {
            pageA = revision.pageNumber;
            suffixA = revision.pageSuffix;
        }
        if (label == b) {
            pageB = revision.pageNumber;
            suffixB = revision.pageSuffix;
        }
    }
    if (pageA != pageB)
        return pageA < pageB;
    // Reached only for equal page numbers. Character by character, "AA" comes before "B", which
    // puts 3AA between 3A and 3B.
    return QString::compare(suffixA, suffixB, Qt::CaseSensitive) < 0;
}

void MainWindow::runRevisePageDialog()
{
    ScreenplayEditor *screenplayEditor = editor();
    // The dialog gets ids and finished texts, last revision first, and no pointers into the
    // document.
    QList<RevisePageDialog::Entry> entries;
    const QList<ScreenplayRevision> &revisions = m_document.revisions();
    for (auto it = revisions.crbegin(); it != revisions.crend(); ++it) {
        const QString label = screenplayEditor->revisionLabel(*it);
        entries.append({it->id, revisionEntryText(m_document, *it, label, true)});
    }
    RevisePageDialog dialog(entries, this);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // A positive id means an existing revision was picked and is opened; otherwise a new one is
    // created for the page number given in the dialog.
    if (dialog.chosenRevisionId() > 0) {
        const ScreenplayRevision *revision = findRevision(m_document, dialog.chosenRevisionId());
        if (!revision)
            return;
        const int pageNumber = revision->pageNumber;
        const int number = revision->revisionNumber;
        if (openRevisionInEditor(revision->id))
            revisionPageShown(
                revisionHeaderLine(screenplayEditor->revisionPageLabel(pageNumber, 0), number));
        return;
    }
    // The dialog's page counts from 1 and the editor's from 0: page 12 is passed as 11, with
    // source page 0.
    ScreenplayRevision *revision = screenplayEditor->createRevisionForPage(dialog.pageNumber() - 1, 0);
    if (!revision)
        return;
    const int id = revision->id;
    const int pageNumber = revision->pageNumber;
    const int number = revision->revisionNumber;
    if (openRevisionInEditor(id))
        revisionPageShown(revisionHeaderLine(QString::number(pageNumber), number));
    else
        refreshRevisionControls();
}

// Files the open revision into a release and locks it. The record is
// found by id again after each step that may change a list.
void MainWindow::runLockRevisionDialog()
{
    ScreenplayEditor *screenplayEditor = editor();
    // The id is what lasts through the dialogs below; a pointer into the list might not.
    const int openId = screenplayEditor->activeRevisionIdValue();
    if (!findRevision(m_document, openId))
        return;
    LockRevisionDialog dialog(m_document.revisionReleases(), this);
    // Cancelling here leaves the revision open and unlocked.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The lock and the tag carry-over see the text as edited.
    screenplayEditor->storeOpenRevisionBlocks();

    const ScreenplayRevision *open = findRevision(m_document, openId);
    if (!open)
        return;
    bool carryOver = false;
    // The question comes up only when the revision has tags to carry over. The answer is kept
    // until the lock has succeeded, and acted on then.
    if (!open->tagCarryovers.isEmpty()) {
        QMessageBox question(
            QMessageBox::Question, tr("Carry Over Tags?"),
            tr("Carry over tags from previous work?\n\nQuillane will carry over exact matching tagged "
               "items to the revised production pages.\n\nBe sure to carefully review the revision "
               "for changes or new items that may need to be tagged."),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::Yes);
        carryOver = question.exec() == QMessageBox::Yes;
    }

    int releaseId = dialog.chosenReleaseId();
    // A new release is created and filled from the dialog first, as its id is needed for the
    // revision.
    if (dialog.isNewRelease()) {
        ScreenplayRevisionRelease *release = m_document.createRevisionRelease();
        dialog.fillNewRelease(*release);
        releaseId = release->id;
    }
    // Release ids start at 1; without one the revision is neither filed nor locked.
    if (releaseId < 1)
        return;
    // The release id is written before locking, because a locked revision is named after its
    // release in the menu.
    for (ScreenplayRevision &revision : m_document.revisions()) {
        if (revision.id == openId)
            revision.releaseId = releaseId;
    }
    if (!m_document.lockRevision(openId))
        return;
    screenplayEditor->markProjectChanged();
    // Tags are carried over once the revision is locked, on the record found again by its id.
    if (carryOver) {
        for (ScreenplayRevision &revision : m_document.revisions()) {
            if (revision.id == openId)
                screenplayEditor->carryOverRevisionTags(revision);
        }
    }
    // A locked revision takes no typing: the palette goes with the lock.
    refreshRevisionControls();
    // Repaints the pages so that they show the revision's new state.
    m_viewport->update();
}
