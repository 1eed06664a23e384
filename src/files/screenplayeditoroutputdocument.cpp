// What the output takes from the document: the title page and the page
// labels and headers of revisions.
#include "model/screenplayeditor.h"

#include "files/titlepagedialog.h"
#include "model/screenplaydocument.h"

#include <QPainter>
#include <QPagedPaintDevice>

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

void ScreenplayEditor::exportPdfTitlePage(QPainter *painter, QPagedPaintDevice *device)
{
    if (!m_document || !painter || !device)
        return;
    m_document->titlePage()->paintPdfPage(*painter, *device);
}

void ScreenplayEditor::printTitlePage(QPainter *painter)
{
    if (!m_document || !painter)
        return;
    m_document->titlePage()->paintPrintPage(*painter, m_screenplayLayout.dpiX(),
                                            m_screenplayLayout.dpiY());
}

// An open revision prints under the labels the page view shows (12, 12A,
// or the page's own custom text). Page 1 carries no number.
QString ScreenplayEditor::revisionModePageLabel(int page) const
{
    const ScreenplayRevision *open = revisionById(m_activeRevisionId);
    if (!open)
        return QString();
    const int pageNumber = m_revisionViewPageNumber > 0 ? m_revisionViewPageNumber : open->pageNumber;
    if (pageNumber < 1 || (page == 0 && pageNumber == 1))
        return QString();
    return revisionPageLabel(pageNumber, page);
}
