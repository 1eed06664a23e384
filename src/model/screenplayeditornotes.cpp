// Page notes of ScreenplayEditor: one short coloured note per page.
#include "model/screenplayeditor.h"

// Keeps the page notes in m_pageNotes, a list searched from the front by page index. Setting a
// note overwrites the one already on that page, and moving onto an occupied page merges the two,
// so neither adds a second note for a page. Set, delete and move flag unsaved changes before they
// emit editorChanged; a delete or move that finds no note does neither.
QColor ScreenplayEditor::pageNoteColorValue(int color)
{
    static const QColor colors[] = {QColor(0xF4, 0xD3, 0x5E), QColor(0x6E, 0xA8, 0xFE),
                                    QColor(0x7B, 0xC4, 0x7F), QColor(0xE9, 0x8A, 0xAE),
                                    QColor(0xF4, 0xA2, 0x61), QColor(0xA7, 0x8B, 0xFA),
                                    QColor(0x90, 0x90, 0x90), QColor(0x20, 0x20, 0x20)};
    if (color < 0 || color > 7)
        color = Yellow;
    return colors[color];
}

// The pointer reaches into m_pageNotes, so it must not be kept across a call that adds, removes or
// moves notes. Null means the page has none.
const ScreenplayEditor::PageNote *ScreenplayEditor::pageNoteForPage(int pageIndex) const
{
    for (const PageNote &note : m_pageNotes) {
        if (note.pageIndex == pageIndex)
            return &note;
    }
    return nullptr;
}

void ScreenplayEditor::setPageNote(int pageIndex, const QString &text, PageNoteColor color)
{
    bool found = false;
    for (PageNote &note : m_pageNotes) {
        if (note.pageIndex == pageIndex) {
            note.text = text;
            note.color = color;
            found = true;
            break;
        }
    }
    if (!found)
        m_pageNotes.append({pageIndex, text, color});
    m_unsavedChanges = true;
    Q_EMIT editorChanged();
}

void ScreenplayEditor::deletePageNote(int pageIndex)
{
    for (int i = 0; i < m_pageNotes.size(); ++i) {
        if (m_pageNotes.at(i).pageIndex == pageIndex) {
            m_pageNotes.removeAt(i);
            m_unsavedChanges = true;
            Q_EMIT editorChanged();
            return;
        }
    }
}

void ScreenplayEditor::movePageNote(int fromPage, int toPage)
{
    if (fromPage == toPage || m_pageNotes.isEmpty())
        return;
    int source = -1;
    int target = -1;
    for (int i = 0; i < m_pageNotes.size(); ++i) {
        if (m_pageNotes.at(i).pageIndex == fromPage)
            source = i;
        if (m_pageNotes.at(i).pageIndex == toPage)
            target = i;
    }
    if (source < 0)
        return;
    if (target < 0) {
        m_pageNotes[source].pageIndex = toPage;
    } else {
        // The target note keeps its own colour; the separator goes in only between two non-empty
        // texts.
        PageNote &into = m_pageNotes[target];
        const QString &moved = m_pageNotes.at(source).text;
        if (!into.text.isEmpty() && !moved.isEmpty())
            into.text += QStringLiteral("\n\n----------\n\n");
        into.text += moved;
        // Both references above point into the list, so the removal has to come last.
        m_pageNotes.removeAt(source);
    }
    m_unsavedChanges = true;
    Q_EMIT editorChanged();
}
