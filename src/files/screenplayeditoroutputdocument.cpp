// What the output takes from the document: the title page and the page
// labels and headers of revisions.
#include "model/screenplayeditor.h"

#include "files/titlepagedialog.h"
#include "model/screenplaydocument.h"

#include <QPainter>
#include <QPdfWriter>

namespace {

const ScreenplayRevision *findRevision(const ScreenplayDocument *document, int revisionId)
{
    if (!document || revisionId <= 0)
        return nullptr;
    for (const ScreenplayRevision &revision : document->revisions()) {
        if (revision.id == revisionId)
            return &revision;
    }
    return nullptr;
}

} // namespace

// A title image alone is not enough to offer a title page.
bool ScreenplayEditor::titlePageHasContent() const
{
    if (!m_document)
        return false;
    const TitlePageDialog *titlePage = m_document->titlePage();
    return !titlePage->title().trimmed().isEmpty()
           || !titlePage->writtenByInformation().trimmed().isEmpty()
           || !titlePage->contactInformation().trimmed().isEmpty();
}

void ScreenplayEditor::exportPdfTitlePage(QPainter *painter, QPdfWriter *writer)
{
    if (!m_document || !painter || !writer)
        return;
    m_document->titlePage()->paintPdfPage(*painter, *writer);
}

void ScreenplayEditor::printTitlePage(QPainter *painter)
{
    if (!m_document || !painter)
        return;
    m_document->titlePage()->paintPrintPage(*painter, m_screenplayLayout.dpiX(),
                                            m_screenplayLayout.dpiY());
}

// An open revision prints under its main page number; text that runs over
// continues on lettered pages (12, 12A, 12B). Page 1 carries no number.
QString ScreenplayEditor::revisionModePageLabel(int page) const
{
    const ScreenplayRevision *revision = findRevision(m_document, m_activeRevisionId);
    if (!revision || revision->pageNumber < 1)
        return QString();
    if (page == 0)
        return revision->pageNumber == 1 ? QString() : QString::number(revision->pageNumber);
    return productionPageLabel(revision->pageNumber, QString(), page);
}

int ScreenplayEditor::outputDisplayedRevisionId() const
{
    if (!m_revisionMode)
        return 0;
    return m_revisionBrowsingPage ? m_browsedRevisionId : m_activeRevisionId;
}

QString ScreenplayEditor::outputRevisionHeaderText(int revisionId) const
{
    const ScreenplayRevision *revision = findRevision(m_document, revisionId);
    if (!revision || !revision->locked || revision->releaseId <= 0)
        return QString();
    const ScreenplayRevisionRelease *release = m_document->revisionReleaseById(revision->releaseId);
    if (!release)
        return QString();
    QString text = release->name;
    if (release->showDate && release->date.isValid()) {
        const QString date = release->date.toString(release->dateFormat);
        if (!date.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + date;
    }
    return text;
}
