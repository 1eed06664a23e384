// Pagination queries and re-layout of ScreenplayEditor.
#include "model/screenplayeditor.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>

// The ALT markers sit beside the main script: while a revision or a
// browsed page is live they keep the places the main script gave them.
Paginator ScreenplayEditor::paginator() const
{
    Paginator paginator(m_screenplayLayout, m_screenplayBlocks,
                        m_revisionBrowsingPage ? m_browsedPageColumns : m_dualDialogues,
                        m_revisionMode ? nullptr : m_altRail);
    paginator.setContinuedSpeech(m_liveContinuedSpeech);
    return paginator;
}

Paginator ScreenplayEditor::paginatorFor(const QList<ScreenplayBlock> &blocks,
                                         const ContinuedSpeech &continuedSpeech) const
{
    Paginator paginator(m_screenplayLayout, blocks, m_dualDialogues, nullptr);
    paginator.setContinuedSpeech(continuedSpeech);
    return paginator;
}

QList<ScreenplayEditor::LayoutItem> ScreenplayEditor::buildLayoutItems() const
{
    return paginator().buildLayoutItems();
}

int ScreenplayEditor::characterUnitStartForBlock(int index) const
{
    return paginator().characterUnitStartForBlock(index);
}

ScreenplayEditor::CharacterUnit ScreenplayEditor::buildCharacterUnit(int cueIndex) const
{
    return paginator().buildCharacterUnit(cueIndex);
}

bool ScreenplayEditor::shouldRenderContd(int index) const
{
    return Paginator::shouldRenderContd(m_screenplayBlocks, index);
}

// The cache always equals a full pass over the current blocks (the
// incremental path stops only where it meets the cache exactly), so the
// queries read it instead of paginating again. A stale cache (blocks
// changed without a re-layout yet) falls back to a fresh pass.
bool ScreenplayEditor::layoutCacheIsCurrent() const
{
    return m_layoutCache.blockCount() == m_screenplayBlocks.size()
        && m_layoutCacheDpiX == m_screenplayLayout.dpiX() && m_layoutCacheDpiY == m_screenplayLayout.dpiY();
}

ScreenplayLayout::RenderedBlock ScreenplayEditor::renderingOfBlock(int blockIndex) const
{
    if (layoutCacheIsCurrent()) {
        const QList<LayoutItem> &items = m_layoutCache.items();
        const auto it = std::lower_bound(items.cbegin(), items.cend(), blockIndex,
                                         [](const LayoutItem &item, int b) { return item.blockIndex < b; });
        if (it != items.cend() && it->blockIndex == blockIndex && !it->isDualDialogue)
            return it->rendered;
    }
    return m_screenplayLayout.renderBlock(m_screenplayBlocks.at(blockIndex));
}

double ScreenplayEditor::blockBottom(int blockId) const
{
    const QList<LayoutItem> items = layoutCacheIsCurrent() ? m_layoutCache.items() : buildLayoutItems();
    for (const LayoutItem &item : items) {
        if (item.blockIndex >= 0 && item.blockIndex < m_screenplayBlocks.size()
            && m_screenplayBlocks.at(item.blockIndex).blockId() == blockId)
            return item.y + item.height;
    }
    return -1.0;
}

QRectF ScreenplayEditor::currentBlockDocumentRect() const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return QRectF();
    const QList<LayoutItem> items = layoutCacheIsCurrent() ? m_layoutCache.items() : buildLayoutItems();
    for (const LayoutItem &item : items) {
        if (item.blockIndex == m_cursorBlock) {
            const QRectF rect = m_screenplayLayout.blockRect(m_screenplayBlocks.at(m_cursorBlock));
            return QRectF(rect.x(), item.y, rect.width(), item.height);
        }
    }
    return QRectF();
}

int ScreenplayEditor::pageCount() const
{
    const double printable = m_screenplayLayout.printableHeight();
    const QList<LayoutItem> items = layoutCacheIsCurrent() ? m_layoutCache.items() : buildLayoutItems();
    if (items.isEmpty() || printable <= 0.0)
        return 1;
    const LayoutItem &last = items.last();
    // The last item's page also counts when it ends at its very top.
    const int byHeight = int(std::ceil((last.y + last.height) / printable - 1e-9));
    return std::max({1, byHeight, last.page + 1});
}

double ScreenplayEditor::documentHeight() const
{
    if (m_layoutCache.items().isEmpty())
        return 0.0;
    const LayoutItem &last = m_layoutCache.items().last();
    return last.y + last.height;
}

double ScreenplayEditor::cursorDocumentY() const
{
    for (const LayoutItem &item : m_layoutCache.items()) {
        if (item.blockIndex != m_cursorBlock)
            continue;
        if (item.isDualDialogue)
            return item.y;
        int line = -1;
        int positionInLayout = 0;
        if (!m_screenplayLayout.locateCursor(item.rendered, m_cursorPos, line, positionInLayout))
            continue;
        if (line >= item.startLine && line < item.startLine + item.lineCount)
            return item.y + renderedLineTop(item.rendered, line)
                - renderedLineTop(item.rendered, item.startLine);
    }
    return 0.0;
}

// ---- re-layout --------------------------------------------------------------

// Every change of the blocks ends in a re-layout: a text selection that the
// change left past the end of its text (or of the list) is brought back
// into it here, so that no command acts on text that is gone.
void ScreenplayEditor::rebuildEntireLayout()
{
    clampTextSelection();
    m_layoutCache.rebuild(paginator());
    m_layoutCacheDpiX = m_screenplayLayout.dpiX();
    m_layoutCacheDpiY = m_screenplayLayout.dpiY();
    m_lastLayoutCursorBlock = m_cursorBlock;
}

// Re-paginates only from just before the edited block until the pass meets
// the cached pagination again, so typing costs a block or two of layout
// whatever the length of the script, and the result equals a full pass.
void ScreenplayEditor::rebuildLayoutFromBlock(int blockIndex)
{
    if (blockIndex < 0 || blockIndex >= m_screenplayBlocks.size())
        return;
    clampTextSelection();
    if (m_lastLayoutCursorBlock < 0
        || !m_layoutCache.update(paginator(), m_screenplayBlocks, blockIndex, m_cursorBlock))
        rebuildEntireLayout();
}

// ---- caret x ------------------------------------------------------------------

double ScreenplayEditor::caretX() const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return 0.0;
    for (const LayoutItem &item : m_layoutCache.items()) {
        if (item.blockIndex != m_cursorBlock || item.isDualDialogue)
            continue;
        int line = -1;
        int positionInLayout = 0;
        if (!m_screenplayLayout.locateCursor(item.rendered, m_cursorPos, line, positionInLayout))
            return 0.0;
        const ScreenplayLayout::RenderedLine &l = item.rendered.lines.at(line);
        const QTextLine textLine = item.rendered.layouts.at(l.layoutIndex).layout->lineAt(l.lineIndex);
        return m_screenplayLayout.blockRect(m_screenplayBlocks.at(m_cursorBlock)).x()
            + textLine.cursorToX(positionInLayout);
    }
    return 0.0;
}
