// What the page view, the main window and the output ask about the revisions
// of a locked script: which revision a page has, how its pages are labelled,
// and the header text and colour of a released revision.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/revisionpages.h"

const ScreenplayRevision *ScreenplayEditor::revisionById(int revisionId) const
{
    if (!m_document || revisionId <= 0)
        return nullptr;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (revision.id == revisionId)
            return &revision;
    }
    return nullptr;
}

ScreenplayRevision *ScreenplayEditor::revisionById(int revisionId)
{
    return const_cast<ScreenplayRevision *>(std::as_const(*this).revisionById(revisionId));
}

bool ScreenplayEditor::isScriptLocked() const
{
    return m_document && m_document->isScriptLocked();
}

int ScreenplayEditor::displayedRevisionId() const
{
    if (!m_revisionMode)
        return 0;
    return m_revisionBrowsingPage ? m_browsedRevisionId : m_activeRevisionId;
}

// ---- lookups ------------------------------------------------------------------

const ScreenplayRevision *ScreenplayEditor::latestLockedRevisionForPage(int pageNumber,
                                                                        const QString &suffix) const
{
    if (!m_document || pageNumber <= 0)
        return nullptr;
    const ScreenplayRevision *latest = nullptr;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (!revision.locked || revision.pageNumber != pageNumber || revision.pageSuffix != suffix)
            continue;
        if (!latest || revision.revisionNumber > latest->revisionNumber)
            latest = &revision;
    }
    return latest;
}

int ScreenplayEditor::latestLockedRevisionIdForPage(int pageNumber) const
{
    const ScreenplayRevision *revision = latestLockedRevisionForPage(pageNumber, QString());
    return revision ? revision->id : 0;
}

int ScreenplayEditor::editableRevisionIdForPage(int pageNumber) const
{
    if (!m_document || pageNumber <= 0)
        return 0;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (!revision.locked && revision.pageNumber == pageNumber)
            return revision.id;
    }
    return 0;
}

int ScreenplayEditor::revisionInProgressForRevision(int revisionId) const
{
    if (!m_document || revisionId <= 0)
        return 0;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (!revision.locked && revision.parentRevisionId == revisionId)
            return revision.id;
    }
    return 0;
}

bool ScreenplayEditor::revisionHasRevisionInProgress(int revisionId) const
{
    return revisionInProgressForRevision(revisionId) > 0;
}

int ScreenplayEditor::productionPageRevisionStatus(int pageNumber) const
{
    if (!isScriptLocked() || pageNumber <= 0)
        return 0;
    int status = 0;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        if (revision.pageNumber != pageNumber)
            continue;
        if (!revision.locked)
            return 2;
        status = 1;
    }
    return status;
}

// The scene the page was in where it began, before any heading of its own.
bool ScreenplayEditor::resolveRevisionStartingProductionScene(int &sceneBlockId,
                                                              QString &heading) const
{
    sceneBlockId = 0;
    heading.clear();
    if (!m_revisionMode || !m_document)
        return false;
    // A browsed page is a page of its own, not a sub-page of the open revision.
    const ScreenplayBlock found = sceneHeadingBeforePage(
        m_revisionViewPageNumber, m_revisionBrowsingPage ? nullptr : revisionById(m_activeRevisionId));
    if (found.type() != SceneHeading || found.blockId() <= 0)
        return false;
    sceneBlockId = sceneInForce(found, 0);
    heading = found.text();
    return true;
}

// ---- page labels -------------------------------------------------------------

QString ScreenplayEditor::productionPageLabel(int pageNumber, const QString &suffix,
                                              int subPageIndex) const
{
    if (pageNumber <= 0 || subPageIndex < 0)
        return {};
    return QString::number(pageNumber) + suffix + RevisionPages::subPageLetters(subPageIndex);
}

QString ScreenplayEditor::revisionViewPageSuffixValue() const
{
    if (!m_revisionMode)
        return {};
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    return open ? open->pageSuffix : QString();
}

QString ScreenplayEditor::revisionPageCustomSuffix(int subPageIndex) const
{
    if (!m_revisionMode || subPageIndex < 0)
        return {};
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    if (!open || (subPageIndex == 0 && open->pageSuffix.isEmpty()))
        return {};
    return open->customPageSuffixes.value(subPageIndex);
}

// The label of a page on show: a browsed page is labelled as itself (its
// latest locked revision's, or the plain page number), never with the suffix
// or the custom numbers of the revision that stays open meanwhile.
QString ScreenplayEditor::revisionPageLabel(int pageNumber, int subPageIndex) const
{
    if (pageNumber <= 0 || subPageIndex < 0)
        return {};
    const ScreenplayRevision *shown = m_revisionMode ? revisionById(displayedRevisionId()) : nullptr;
    return shownPageLabel(shown, pageNumber, subPageIndex);
}

QString ScreenplayEditor::revisionLabel(const ScreenplayRevision &revision) const
{
    return shownPageLabel(&revision, revision.pageNumber, 0);
}

// Sub-page k of `shown` (none: a page of the script) under page number n.
QString ScreenplayEditor::shownPageLabel(const ScreenplayRevision *shown, int pageNumber,
                                         int subPageIndex) const
{
    const QString suffix = shown ? shown->pageSuffix : QString();
    if (shown && (subPageIndex > 0 || !suffix.isEmpty())) {
        const QString custom = shown->customPageSuffixes.value(subPageIndex);
        if (!custom.isEmpty())
            return QString::number(pageNumber) + custom;
    }
    return productionPageLabel(pageNumber, suffix, subPageIndex);
}

// The base number of a main page is the printed one and cannot change; a
// page on show through the arrows is not the open revision's and takes none.
bool ScreenplayEditor::setRevisionPageCustomSuffix(int subPageIndex, const QString &text)
{
    if (!m_revisionMode || m_revisionBrowsingPage || !m_document || subPageIndex < 0)
        return false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    ScreenplayRevision *open = revisionById(m_activeRevisionId);
    if (!open || (subPageIndex == 0 && open->pageSuffix.isEmpty()))
        return false;
    open->customPageSuffixes.insert(subPageIndex, trimmed);
    m_unsavedChanges = true;
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
    return true;
}

bool ScreenplayEditor::clearRevisionPageCustomSuffix(int subPageIndex)
{
    if (!m_revisionMode || m_revisionBrowsingPage || !m_document || subPageIndex < 0)
        return false;
    ScreenplayRevision *open = revisionById(m_activeRevisionId);
    if (!open || (subPageIndex == 0 && open->pageSuffix.isEmpty()))
        return false;
    if (open->customPageSuffixes.remove(subPageIndex) == 0)
        return true;
    m_unsavedChanges = true;
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
    return true;
}

// ---- release header and colour --------------------------------------------

namespace {

const ScreenplayRevisionRelease *releaseOf(const ScreenplayDocument *document,
                                           const ScreenplayRevision *revision)
{
    if (!document || !revision || !revision->locked || revision->releaseId <= 0)
        return nullptr;
    return document->revisionReleaseById(revision->releaseId);
}

} // namespace

QString ScreenplayEditor::revisionHeaderText(int revisionId) const
{
    const ScreenplayRevisionRelease *release = releaseOf(m_document, revisionById(revisionId));
    if (!release)
        return {};
    QString text = release->name;
    if (release->showDate && release->date.isValid()) {
        const QString date = release->date.toString(release->dateFormat);
        if (!date.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + date;
    }
    return text;
}

QString ScreenplayEditor::displayedRevisionHeaderText() const
{
    return m_revisionMode ? revisionHeaderText(displayedRevisionId()) : QString();
}

QColor ScreenplayEditor::revisionPageColor(int revisionId) const
{
    const ScreenplayRevisionRelease *release = releaseOf(m_document, revisionById(revisionId));
    return release ? release->color : QColor();
}

QColor ScreenplayEditor::displayedRevisionPageColor() const
{
    return m_revisionMode ? revisionPageColor(displayedRevisionId()) : QColor();
}
