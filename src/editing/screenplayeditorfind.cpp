// Find and replace for the Find and Find & Replace dialogs.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"
#include "editing/textsearch.h"

#include <QLoggingCategory>

namespace {
// Searches the block texts around the caret, shows a hit as the text selection and replaces either
// that hit or all of them. findNext() leaves the caret at the end of the hit and findPrevious() at
// its start, so repeated calls move on from there. replaceSelection() works on the selection those
// two leave behind and does not look for the next hit itself. A hit lies within one block, and
// each change of text is passed on to the format runs as well.
Q_LOGGING_CATEGORY(lcFind, "quillane.editing.find", QtWarningMsg)
}

namespace {

// Shows a match as the text selection with the caret at one of its ends.
struct Match
{
    // A negative block means nothing has been found yet; the search loops run only while it stays
    // negative.
    int block = -1;
    int position = -1;
};

} // namespace

bool ScreenplayEditor::findNext(const QString &text)
{
    if (text.isEmpty() || m_screenplayBlocks.isEmpty())
        return false;
    const int caretBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    Match match;
    for (int b = caretBlock; b < m_screenplayBlocks.size() && match.block < 0; ++b) {
        // Only the caret block is searched from the caret; later blocks start at 0.
        const int from = b == caretBlock ? m_cursorPos : 0;
        const int at = TextSearch::findForward(m_screenplayBlocks.at(b).text(), text, from);
        if (at >= 0)
            match = {b, at};
    }
    // The wrapped pass includes the caret block again, from its start. This finds hits in front of
    // the caret, and also the hit already selected when it is the only one.
    for (int b = 0; b <= caretBlock && match.block < 0; ++b) {
        const int at = TextSearch::findForward(m_screenplayBlocks.at(b).text(), text, 0);
        if (at >= 0)
            match = {b, at};
    }
    if (match.block < 0)
        return false;
    const int end = match.position + int(text.size());
    setTextSelection(match.block, match.position, match.block, end);
    m_cursorBlock = match.block;
    m_cursorPos = end;
    rebuildLayoutFromBlock(match.block);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    return true;
}

bool ScreenplayEditor::findPrevious(const QString &text)
{
    if (text.isEmpty() || m_screenplayBlocks.isEmpty())
        return false;
    const int caretBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    Match match;
    for (int b = caretBlock; b >= 0 && match.block < 0; --b) {
        const QString &blockText = m_screenplayBlocks.at(b).text();
        // After an earlier hit the caret stands on that hit's start. With the caret at 8 the limit
        // is 7, so the search moves back instead of staying put; earlier blocks are searched from
        // their end.
        const int limit = b == caretBlock ? m_cursorPos - 1 : int(blockText.size());
        const int at = TextSearch::findBackward(blockText, text, limit);
        if (at >= 0)
            match = {b, at};
    }
    for (int b = int(m_screenplayBlocks.size()) - 1; b > caretBlock && match.block < 0; --b) {
        const QString &blockText = m_screenplayBlocks.at(b).text();
        const int at = TextSearch::findBackward(blockText, text, int(blockText.size()));
        if (at >= 0)
            match = {b, at};
    }
    if (match.block < 0)
        return false;
    setTextSelection(match.block, match.position, match.block,
                     match.position + int(text.size()));
    m_cursorBlock = match.block;
    m_cursorPos = match.position;
    rebuildLayoutFromBlock(match.block);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    return true;
}

bool ScreenplayEditor::replaceSelection(const QString &findText, const QString &replacement)
{
    qCDebug(lcFind) << "replaceSelection()";
    int b, start, endBlock, end;
    // A selection that spans blocks is refused, since a hit never does.
    if (!textSelectionCounts() || !selectionBounds(b, start, endBlock, end) || b != endBlock
        || b >= m_screenplayBlocks.size())
        return false;
    if (!canModifyScreenplay())
        return false;
    const QString current = m_screenplayBlocks.at(b).text();
    start = std::clamp(start, 0, int(current.size()));
    // Keeping end at or above start means the length passed to mid() and replace() can't be
    // negative.
    end = std::clamp(end, start, int(current.size()));
    // The selection may have been made by hand, so it must still equal the search text, ignoring
    // case: "ANNA" is accepted for "anna". On a mismatch nothing is changed.
    if (current.mid(start, end - start).compare(findText, Qt::CaseInsensitive) != 0)
        return false;
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[b];
    QString text = block.text();
    text.replace(start, end - start, replacement);
    block.setText(text);
    // The runs get the same start and lengths as the text. Replacing 3 characters at 4 with 5 sets
    // newEnd to 9, and the new text stays selected from 4 to 9.
    FormatRuns::replaceText(block.formatRanges(), start, end - start, int(replacement.size()));
    const int newEnd = start + int(replacement.size());
    setTextSelection(b, start, b, newEnd);
    m_cursorBlock = b;
    m_cursorPos = newEnd;
    rebuildLayoutFromBlock(b);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    return true;
}

int ScreenplayEditor::replaceAll(const QString &findText, const QString &replacement)
{
    qCDebug(lcFind) << "replaceAll()";
    if (findText.isEmpty() || !canModifyScreenplay())
        return 0;
    pushUndoState();
    int count = 0;
    for (ScreenplayBlock &block : m_screenplayBlocks) {
        QString text = block.text();
        QList<TextSearch::Edit> edits;
        // Works on a local copy of the text and lists each edit. The loop below replays the list
        // on the runs before the copy is stored, so text and formatting change together.
        const int made = TextSearch::replaceWholeWords(text, findText, replacement, &edits);
        if (made == 0)
            continue;
        count += made;
        for (const TextSearch::Edit &edit : edits)
            FormatRuns::replaceText(block.formatRanges(), edit.position, edit.removed,
                                    edit.inserted);
        block.setText(text);
    }
    if (count > 0) {
        // The caret and the selection stay where they were, brought back
        // into the texts they point into and off the middle of a character
        // that a longer or shorter replacement moved under them.
        clampCaretAndSelection();
        // Layout is rebuilt once, after all blocks are done, since hits may be spread over the
        // whole script.
        rebuildEntireLayout();
        updatePreferredCursorX();
        updateShortcutContext();
        Q_EMIT editorChanged();
    }
    return count;
}
