// Input of the page view: mouse, wheel and keys, middle-button auto-scroll,
// page notes and the revision prompts, and the slots that finish ALT work.
#include "view/screenplayviewport.h"

#include "model/screenplayeditor.h"
#include "view/pagenotedialog.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Letters of a sub-page: 1 = A ... 26 = Z, 27 = AA, 28 = AB, ...
QString subPageLetters(int index)
{
    QString letters;
    while (index > 0) {
        --index;
        letters.prepend(QChar(QLatin1Char('A' + index % 26)));
        index /= 26;
    }
    return letters;
}

// Asks with the given buttons; true when the accepting one was chosen.
bool askRevisionBox(QWidget *parent, const QString &title, const QString &text,
                    const QString &goText)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton *go = box.addButton(goText, QMessageBox::AcceptRole);
    box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == go;
}

} // namespace

// ---- mouse press ------------------------------------------------------------

void ScreenplayViewport::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::MiddleButton && !m_autoScrollActive) {
        startAutoScroll(event->position());
        event->accept();
        return;
    }
    if (m_autoScrollActive) {
        stopAutoScroll();
        event->accept();
        return;
    }
    if (handleAltRailClick(event))
        return;
    if (handleBeatRailClick(event)) {
        update();
        return;
    }

    const QPointF documentPoint = viewportToDocument(event->position());
    const bool revisionOpen = m_editor->isRevisionMode();
    if (event->button() == Qt::RightButton) {
        if (revisionOpen) {
            if (runPageSuffixFlow(event->position())) {
                event->accept();
                return;
            }
        } else {
            const int page = pageStackIndexAt(event->position());
            const double eh = m_editor->editorRect().height();
            const double offset = documentPoint.y() - page * eh;
            if (inNotesMargin(documentPoint) && offset >= 0.0 && offset <= eh) {
                runPageNoteFlow(scriptPageIndexAt(event->position()));
                event->accept();
                return;
            }
        }
    } else if (event->button() == Qt::LeftButton) {
        if (runRevisedPagePrompt(event->position())) {
            event->accept();
            return;
        }
    }

    m_editor->mousePress(editorPointAt(event->position()),
                         event->modifiers().testFlag(Qt::ShiftModifier), event->button());
    update();
    QWidget::mousePressEvent(event);
}

// A hidden rail, or one not painted (a revision or the latest revisions
// shown), takes no clicks. The y is not clamped to the text area: a marker
// below a page's last block hangs into the bottom margin.
bool ScreenplayViewport::handleAltRailClick(QMouseEvent *event)
{
    if (!m_altRailVisible || m_editor->isRevisionMode()
        || m_editor->mainScriptViewModeValue() == ScreenplayEditor::LatestRevisions)
        return false;
    const PageGeometry g = pageGeometry();
    const double right = g.originX * g.zoom;
    const double x = event->position().x();
    if (x < right - 20.0 || x > right)
        return false;
    const double stride = g.gap + g.pageHeight;
    const double uy = (g.scroll + event->position().y()) / g.zoom;
    const int page = stride > 0.0 ? std::max(0, int((uy - g.band.y()) / stride)) : 0;
    const double documentY = page * g.band.height() + (uy - g.band.y() - page * stride);
    const int marker = m_altRail.markerAtDocumentY(documentY);
    if (marker < 0)
        return false;
    m_altRail.showPopup(this, event->globalPosition().toPoint(), marker);
    return true;
}

// The beat rail takes presses only where it is painted: never while it is
// hidden, a revision is open or the latest revisions are shown, so that a
// click beside the page cannot edit beats the writer cannot see.
bool ScreenplayViewport::beatRailShown() const
{
    return m_beatRailVisible && !m_editor->isRevisionMode()
        && m_editor->mainScriptViewModeValue() != ScreenplayEditor::LatestRevisions;
}

bool ScreenplayViewport::handleBeatRailClick(QMouseEvent *event)
{
    if (!beatRailShown())
        return false;
    const double eh = m_editor->editorRect().height();
    const double documentY = viewportToDocument(event->position()).y();
    const int pages = std::max(1, eh > 0.0 ? int(std::ceil(m_editor->documentHeight() / eh)) : 1);
    for (int i = 0; i < pages; ++i) {
        if (m_beatRail.handleMousePress(event, beatRailViewportRectForPage(i), i,
                                            documentY, i * eh, (i + 1) * eh))
            return true;
    }
    return false;
}

bool ScreenplayViewport::handleBeatRailDoubleClick(QMouseEvent *event)
{
    if (!beatRailShown())
        return false;
    const double eh = m_editor->editorRect().height();
    const double documentY = viewportToDocument(event->position()).y();
    const int pages = std::max(1, eh > 0.0 ? int(std::ceil(m_editor->documentHeight() / eh)) : 1);
    for (int i = 0; i < pages; ++i) {
        if (m_beatRail.handleMouseDoubleClick(event, beatRailViewportRectForPage(i),
                                                  i, documentY, i * eh, (i + 1) * eh))
            return true;
    }
    return false;
}

// The left 1.5 inches of a page, from its paper edge, on a page with size.
bool ScreenplayViewport::inNotesMargin(const QPointF &documentPoint) const
{
    const PageGeometry g = pageGeometry();
    if (g.pageWidth <= 0.0 || g.pageHeight <= 0.0 || g.band.width() <= 0.0
        || g.band.height() <= 0.0)
        return false;
    return documentPoint.x() >= -g.band.x() && documentPoint.x() < 1.5 * g.dpiX - g.band.x();
}

void ScreenplayViewport::runPageNoteFlow(int page)
{
    const ScreenplayEditor::PageNote *note = m_editor->pageNoteForPage(page);
    const bool hadNote = note != nullptr;
    PageNoteDialog dialog(this);
    dialog.setMoveToPages(page, m_editor->pageCount());
    if (note) {
        dialog.setWindowTitle(tr("Edit Page Note"));
        dialog.setNoteText(note->text);
        dialog.setNoteColor(note->color);
    } else {
        dialog.setWindowTitle(tr("Add Page Note"));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.deleteRequested()) {
        m_editor->deletePageNote(page);
        update();
        return;
    }
    const QString text = dialog.noteText().trimmed();
    if (text.isEmpty()) {
        if (hadNote)
            m_editor->deletePageNote(page);
        update();
        return;
    }
    m_editor->setPageNote(page, text, dialog.noteColor());
    int target = dialog.moveToPageIndex();
    if (target >= 0 && target != page)
        m_editor->movePageNote(page, target);
    else
        target = page;
    goToPage(target + 1);
    update();
}

// Right click in the notes margin while a revision is open: the page number
// suffix of that page of the revision (not of a page browsed to). False when
// the press is not for it.
bool ScreenplayViewport::runPageSuffixFlow(const QPointF &viewPoint)
{
    const QPointF p = viewportToDocument(viewPoint);
    if (m_editor->isRevisionBrowsingPage() || !inNotesMargin(p))
        return false;
    const int pageIndex = pageStackIndexAt(viewPoint);
    const QString baseSuffix = m_editor->revisionViewPageSuffixValue();
    if (baseSuffix.isEmpty() && pageIndex <= 0)
        return false;

    const QString custom = m_editor->revisionPageCustomSuffix(pageIndex);
    const QString automatic = baseSuffix + subPageLetters(pageIndex);
    const QString shown = custom.isEmpty() ? automatic : custom;

    QMessageBox box(this);
    box.setWindowTitle(tr("Customize Page Number"));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Page suffix: %1").arg(shown));
    box.setInformativeText(tr("The base production page number cannot be changed."));
    QPushButton *change = box.addButton(tr("Change Suffix"), QMessageBox::AcceptRole);
    QPushButton *restore = nullptr;
    if (!custom.isEmpty())
        restore = box.addButton(tr("Restore Automatic"), QMessageBox::ActionRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(change);
    box.exec();

    if (restore && box.clickedButton() == restore) {
        m_editor->clearRevisionPageCustomSuffix(pageIndex);
        update();
    } else if (box.clickedButton() == change) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, tr("Customize Page Number"),
                                                   tr("Page suffix:"), QLineEdit::Normal, shown,
                                                   &ok);
        if (ok && !text.trimmed().isEmpty()) {
            m_editor->setRevisionPageCustomSuffix(pageIndex, text);
            update();
        }
    }
    return true;
}

// Left click on a page that has revisions (or in a revision that has a newer
// one in progress): offers that revision instead of moving the caret. False
// when the press goes on to the editor.
bool ScreenplayViewport::runRevisedPagePrompt(const QPointF &viewPoint)
{
    if (m_editor->isRevisionMode()) {
        const int r = m_editor->revisionInProgressForRevision(m_editor->displayedRevisionId());
        if (r <= 0)
            return false;
        if (askRevisionBox(this, tr("Revision in Progress"),
                           tr("A newer revision of this page is currently in progress."),
                           tr("Go to Work in Progress")))
            Q_EMIT openRevisionRequested(r);
        return true;
    }
    const QRectF band = m_editor->editorRect();
    if (band.width() <= 0.0 || band.height() <= 0.0)
        return false;
    const int n = scriptPageIndexAt(viewPoint) + 1;
    const int status = m_editor->productionPageRevisionStatus(n);
    if (status == 0)
        return false;
    bool go = false;
    int r = 0;
    if (status == 2) {
        r = m_editor->editableRevisionIdForPage(n);
        go = askRevisionBox(this, tr("Revision in Progress"),
                            tr("This page has a revision currently in progress."),
                            tr("Go to Work in Progress"));
    } else {
        // In the latest revisions the page clicked may be a sub-page that a
        // newer revision replaced: that is the one to go to.
        const int unit = latestRevisionUnitAt(viewPoint);
        r = unit >= 0 ? m_editor->latestRevisionPageUnitsValue().at(unit).revisionId : 0;
        if (r <= 0)
            r = m_editor->latestLockedRevisionIdForPage(n);
        go = askRevisionBox(this, tr("Page Revised"), tr("This page has been revised."),
                            tr("Go to Latest Revision"));
    }
    if (go && r > 0)
        Q_EMIT openRevisionRequested(r);
    return true;
}

// ---- move, release, double click ------------------------------------------

void ScreenplayViewport::mouseMoveEvent(QMouseEvent *event)
{
    if (m_autoScrollActive) {
        m_autoScrollCurrent = event->position().toPoint();
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        showPageNoteTooltip(event);
    } else if (event->buttons().testFlag(Qt::LeftButton)) {
        const double eh = m_editor->editorRect().height();
        const double documentY = viewportToDocument(event->position()).y();
        const int i = std::max(0, eh > 0.0 ? int(documentY / eh) : 0);
        if (m_beatRail.handleMouseMove(event, beatRailPageRectForPage(i), i,
                                           documentY, i * eh, (i + 1) * eh)) {
            update();
            return;
        }
        m_editor->mouseMove(editorPointAt(event->position()));
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ScreenplayViewport::showPageNoteTooltip(QMouseEvent *event)
{
    const PageGeometry g = pageGeometry();
    const double stride = g.pageHeight + g.gap;
    if (stride > 0.0) {
        const double uy = (g.scroll + event->position().y()) / g.zoom;
        const int page = int(std::floor(uy / stride));
        if (page >= 0) {
            const QRectF icon =
                pageNoteIconRect(QRectF(0.0, page * stride, g.pageWidth, g.pageHeight));
            const QPointF point(event->position().x() / g.zoom - g.originX, uy);
            const ScreenplayEditor::PageNote *note = m_editor->pageNoteForPage(page);
            if (note && icon.contains(point)) {
                QToolTip::showText(event->globalPosition().toPoint(),
                                   pageNoteTooltipText(note->text), this);
                return;
            }
        }
    }
    QToolTip::hideText();
}

QString ScreenplayViewport::pageNoteTooltipText(const QString &noteText)
{
    QString text = noteText.trimmed();
    if (text.size() > 700)
        text = text.left(700) + QStringLiteral("...");
    QString wrapped;
    wrapped.reserve(text.size() + text.size() / 60);
    int sinceBreak = 0;
    for (const QChar c : text) {
        wrapped.append(c);
        if (c == QLatin1Char('\n')) {
            sinceBreak = 0;
            continue;
        }
        ++sinceBreak;
        if (sinceBreak > 71 && c.isSpace()) {
            wrapped.append(QLatin1Char('\n'));
            sinceBreak = 0;
        }
    }
    return wrapped;
}

void ScreenplayViewport::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_beatRail.handleMouseRelease(event)) {
        update();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_editor->mouseRelease(editorPointAt(event->position()));
        event->accept();
        update();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ScreenplayViewport::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (handleBeatRailDoubleClick(event)) {
        update();
        return;
    }
    // The base handler turns it into one more press; the editor never sees
    // a double click as such.
    QWidget::mouseDoubleClickEvent(event);
}

// ---- auto-scroll --------------------------------------------------------------

void ScreenplayViewport::startAutoScroll(const QPointF &position)
{
    m_autoScrollActive = true;
    m_autoScrollAnchor = position.toPoint();
    m_autoScrollCurrent = m_autoScrollAnchor;
    m_autoScrollTimer->start();
    setCursor(Qt::SizeVerCursor);
}

void ScreenplayViewport::stopAutoScroll()
{
    m_autoScrollActive = false;
    m_autoScrollTimer->stop();
    unsetCursor();
}

void ScreenplayViewport::autoScrollTick()
{
    if (!m_autoScrollActive || !m_scrollBar)
        return;
    const int d = m_autoScrollCurrent.y() - m_autoScrollAnchor.y();
    if (std::abs(d) > 12)
        m_scrollBar->setValue(m_scrollBar->value() + int(std::lround(d * 0.125)));
}

// ---- wheel and keys -----------------------------------------------------------

void ScreenplayViewport::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (delta > 0)
            Q_EMIT zoomWheelRequested(1);
        else if (delta < 0)
            Q_EMIT zoomWheelRequested(-1);
    } else {
        if (m_scrollBar)
            m_scrollBar->setValue(m_scrollBar->value() - delta);
        const int across = event->angleDelta().x();
        if (across != 0 && !m_horizontalScrollBar->isHidden())
            m_horizontalScrollBar->setValue(m_horizontalScrollBar->value() - across);
    }
    event->accept();
}

// Ctrl plus a letter the editor has a command for.
bool ScreenplayViewport::isEditorControlShortcut(const QKeyEvent *event)
{
    // Ctrl+O and Ctrl+S are not among them: from the page they run the
    // window's File > Open and File > Save, which do more than the editor.
    static const QString letters = QStringLiteral("ABCDHIPTUVXYZ");
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return false;
    const int key = event->key();
    return key >= Qt::Key_A && key <= Qt::Key_Z && letters.contains(QChar(key));
}

bool ScreenplayViewport::event(QEvent *event)
{
    // The editor's own Ctrl+letter commands win over window shortcuts on the
    // same keys while the page has the focus (Ctrl+A makes an Action block).
    if (event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const bool browsing = m_editor->isRevisionMode()
            && m_editor->isRevisionBrowsingPage();
        if (!browsing && isEditorControlShortcut(keyEvent)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ScreenplayViewport::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        if (m_scrollBar) {
            const int step = m_scrollBar->pageStep();
            m_scrollBar->setValue(m_scrollBar->value()
                                  + (event->key() == Qt::Key_PageUp ? -step : step));
        }
        event->accept();
        return;
    }
    if (m_editor->isRevisionMode() && m_editor->isRevisionBrowsingPage())
        return;
    m_editor->keyPress(event);
    event->accept();
}

void ScreenplayViewport::keyReleaseEvent(QKeyEvent *event)
{
    m_editor->keyRelease(event);
}

bool ScreenplayViewport::focusNextPrevChild(bool)
{
    // Tab and Shift+Tab belong to the editor.
    return false;
}

// ---- ALT slots --------------------------------------------------------------------

void ScreenplayViewport::createAlt(int anchorBlockId, const QString &name,
                                   const QList<int> &liveBlockIds)
{
    m_editor->pushUndoState();
    m_altRail.addMarker(anchorBlockId, name, liveBlockIds);
    m_editor->refreshLayout();
    m_editor->saveProject();
    update();
}

void ScreenplayViewport::finishAltInsert(int anchorBlockId)
{
    m_altRail.finishPendingInsert(anchorBlockId);
    m_editor->refreshLayout();
    update();
}

void ScreenplayViewport::cancelAltInsert()
{
    m_altRail.cancelPendingAltInsert();
}
