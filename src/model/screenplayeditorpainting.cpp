// Page painting of ScreenplayEditor: the text of one page with selections,
// caret, spelling marks, scene numbers, continuation texts and ghost text.
#include "model/screenplayeditor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// Paints one page from a list of layout items. The two entry points, paintEditor for the live
// blocks and paintEditorForBlocks for another list, fill a PaintContext, and paintItems completes
// it with colours and tag marks before it walks the items of the page. A text item is painted line
// by line, glyphs first and the marks over them, then continuation texts, then ghost text and
// caret. Inside a text item the painter stands at the block's left edge and the item's top, so
// page coordinates have to be shifted back by the block's left.
const QColor kLightText(Qt::black);
const QColor kDarkText(235, 232, 223);
const QColor kSelectionFill(225, 240, 250);
const QColor kAltSelectionFill(252, 247, 215);
const QColor kTextSelection(80, 150, 255, 115);
const QColor kGhostText(170, 170, 170);
const QString kContd = QStringLiteral(" (CONT'D)");

// Words for spelling: letters of any script, with inner apostrophes, so an
// accented word is checked whole.
const QRegularExpression &wordRegex()
{
    // The closing boundary leaves out an apostrophe after the last letter: don't is matched whole,
    // but dogs' as dogs.
    static const QRegularExpression regex(QStringLiteral("\\b\\p{L}[\\p{L}']*\\b"));
    return regex;
}

// `line` counts through all lines of the block, across its layouts; the rendered line says which
// layout holds it and where in that layout. The index must be in range.
QTextLine textLineOf(const ScreenplayLayout::RenderedBlock &rendered, int line)
{
    const ScreenplayLayout::RenderedLine &l = rendered.lines.at(line);
    return rendered.layouts.at(l.layoutIndex).layout->lineAt(l.lineIndex);
}

void drawSpellingWave(QPainter *painter, double x1, double x2, double base)
{
    // A zigzag in steps of 3, ending exactly at x2: from 0 to 8 it goes down at 3, up at 6 and
    // down again at 8. A word narrower than one step still gets a single stroke.
    QPainterPath path(QPointF(x1, base));
    bool below = true;
    for (double x = x1 + 3.0; x < x2; x += 3.0) {
        path.lineTo(x, base + (below ? 1.5 : -1.5));
        below = !below;
    }
    path.lineTo(x2, base + (below ? 1.5 : -1.5));
    painter->save();
    painter->setPen(QPen(Qt::red, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

bool spellChecked(ScreenplayBlockType type)
{
    return type == Action || type == Dialogue || type == Parenthetical || type == SceneHeading;
}

// Outer spaces and letter case don't count, so a cue typed with "(cont'd) " is not given a second
// suffix.
bool endsWithContd(const QString &cue)
{
    return cue.trimmed().endsWith(QStringLiteral("(CONT'D)"), Qt::CaseInsensitive);
}

} // namespace

void ScreenplayEditor::paintRenderedBlock(QPainter *painter,
                                          const ScreenplayLayout::RenderedBlock &rendered, double x,
                                          double y) const
{
    if (rendered.lines.isEmpty())
        return;
    painter->save();
    painter->translate(x, y);
    // Line positions count from the top of the rendered block; taking off the first line's y puts
    // that line at the given y.
    const double top = rendered.lines.first().y;
    for (const ScreenplayLayout::RenderedLine &l : rendered.lines) {
        const ScreenplayLayout::RenderedTextLayout &p = rendered.layouts.at(l.layoutIndex);
        // QTextLine adds its own offset within the layout when it draws, so the layout's y is
        // passed here, not the line's.
        p.layout->lineAt(l.lineIndex).draw(painter, QPointF(0.0, p.y - top));
    }
    painter->restore();
}

// Another list's pages (the latest revisions): drawn from that list, with
// no caret, selection or block selection of the live list on them.
void ScreenplayEditor::paintEditorForBlocks(QPainter *painter, bool darkPage,
                                            const QList<ScreenplayBlock> &blocks,
                                            const QList<LayoutItem> &items, int pageIndex,
                                            bool interactive, const QList<int> &blockStarts)
{
    PaintContext context;
    context.painter = painter;
    context.blocks = &blocks;
    context.blockStarts = blockStarts;
    context.liveBlocks = false;
    context.interactive = interactive;
    paintItems(context, darkPage, items, pageIndex);
}

void ScreenplayEditor::paintEditor(QPainter *painter, bool darkPage, const QList<LayoutItem> &items,
                                   int pageIndex, bool interactive)
{
    PaintContext context;
    context.painter = painter;
    context.blocks = &m_screenplayBlocks;
    // Tag places count from the start of a whole block, and a browsed page can hold later pieces
    // of split blocks. Without browsing the list stays empty and every block counts from 0.
    if (m_revisionBrowsingPage)
        context.blockStarts = m_browsedPageStarts;
    context.interactive = interactive;
    // The selection painting compares block indexes against start and end, so it needs the ends in
    // document order.
    const SelectionRange selection = normalizedSelection();
    context.hasSelection = selection.valid;
    context.selStartBlock = selection.startBlock;
    context.selStartPos = selection.startPos;
    context.selEndBlock = selection.endBlock;
    context.selEndPos = selection.endPos;
    paintItems(context, darkPage, items, pageIndex);
}

void ScreenplayEditor::paintItems(PaintContext &context, bool darkPage,
                                  const QList<LayoutItem> &items, int pageIndex)
{
    const QList<ScreenplayBlock> &blocks = *context.blocks;
    context.textColor = darkPage ? kDarkText : kLightText;
    context.selectionFill = m_highlightingAlt ? kAltSelectionFill : kSelectionFill;
    if (darkPage)
        context.selectionFill.setAlphaF(0.4);
    // Resolved once for the whole page, since paintTagBoxes goes through the marks again for each
    // line.
    context.tagMarks = resolveTagMarks(blocks, context.blockStarts);

    QPainter *painter = context.painter;
    painter->save();
    // The continuation suffix, the repeated cue and the ghost text are drawn with the painter's
    // own font, so it has to match the scaled layout font.
    painter->setFont(m_screenplayLayout.scaledFont());
    painter->setPen(context.textColor);
    for (const LayoutItem &item : items) {
        if (item.page != pageIndex || item.blockIndex < 0 || item.blockIndex >= blocks.size())
            continue;
        if (item.isDualDialogue)
            paintDualDialogueItem(context, item);
        else if (item.lineCount > 0)
            paintTextItem(context, item);
    }
    painter->restore();
}

void ScreenplayEditor::paintDualDialogueItem(const PaintContext &context, const LayoutItem &item)
{
    QPainter *painter = context.painter;
    const ScreenplayBlock &block = context.blocks->at(item.blockIndex);
    // The fill runs across the full page width and takes in the spacing above, and it goes down
    // before the text. It follows the id of the outer block, so both columns are highlighted
    // together.
    if (context.liveBlocks && m_selectedBlockIds.contains(block.blockId()))
        painter->fillRect(QRectF(0, item.y - item.spacingBefore, m_screenplayLayout.pageWidth(),
                                 item.spacingBefore + item.height),
                          context.selectionFill);
    auto paintColumn = [&](const QList<ScreenplayLayout::RenderedBlock> &rendered,
                           const QList<ScreenplayBlock> &blocks,
                           const QList<WritingFormat::Block> &formats) {
        // Each column starts at the item's top and runs down on its own. Spacing is added only
        // between blocks, since the item's own spacing lies above item.y: after a first block 12
        // high and a spacing of 6, the second stands at item.y + 18.
        double y = item.y;
        for (int i = 0; i < rendered.size(); ++i) {
            if (i > 0)
                y += m_screenplayLayout.blockSpacing(blocks.at(i));
            paintRenderedBlock(painter, rendered.at(i), formats.at(i).left * m_screenplayLayout.dpiX(), y);
            y += rendered.at(i).height;
        }
    };
    paintColumn(item.dualLeftRendered, item.dualLeftBlocks, item.dualLeftFormats);
    paintColumn(item.dualRightRendered, item.dualRightBlocks, item.dualRightFormats);
}

void ScreenplayEditor::paintTextItem(const PaintContext &context, const LayoutItem &item)
{
    QPainter *painter = context.painter;
    const ScreenplayBlock &block = context.blocks->at(item.blockIndex);
    const ScreenplayLayout::RenderedBlock &rendered = item.rendered;
    const double dpiX = m_screenplayLayout.dpiX();
    const double bx = m_screenplayLayout.blockRect(block).x();
    const double cx = m_screenplayLayout.blocks()[WritingFormat::CharacterFormat].left * dpiX;
    // Top of the item's first line within the whole block. A block split over pages has an item
    // for each piece, so h is taken off each line position: if the piece starts at 36, a line at
    // 48 is painted at 12.
    const double h = renderedLineTop(rendered, item.startLine);
    const bool isCaretBlock = context.liveBlocks && item.blockIndex == m_cursorBlock;

    painter->save();
    painter->translate(bx, item.y);
    if (context.liveBlocks && m_selectedBlockIds.contains(block.blockId()))
        painter->fillRect(QRectF(-bx, -item.spacingBefore, m_screenplayLayout.pageWidth(),
                                 item.height + item.spacingBefore),
                          context.selectionFill);

    for (int i = 0; i < item.lineCount; ++i) {
        const int lineIndex = item.startLine + i;
        if (lineIndex >= rendered.lines.size())
            break;
        const ScreenplayLayout::RenderedLine &l = rendered.lines.at(lineIndex);
        const ScreenplayLayout::RenderedTextLayout &paragraph = rendered.layouts.at(l.layoutIndex);
        const QTextLine line = paragraph.layout->lineAt(l.lineIndex);
        const double top = l.y - h;
        line.draw(painter, QPointF(0.0, paragraph.y - h));

        LinePaint lp{line, paragraph.start + line.textStart(), int(line.textLength()), paragraph.start,
                     top};
        paintTextSelection(context, item.blockIndex, lp);
        // Only the first line of the block gets the number, not a piece continued from an earlier
        // page.
        if (i == 0 && item.startLine == 0)
            paintSceneNumbers(context, block, lp, bx);
        paintTagBoxes(context, item.blockIndex, lp);
        paintSpelling(context, item.blockIndex, lp);
    }

    const QFontMetricsF metrics(painter->font());
    const bool cueContinues =
        item.cueContinues || Paginator::shouldRenderContd(*context.blocks, item.blockIndex);
    if (item.startLine == 0 && cueContinues && !endsWithContd(block.text())) {
        // Only the suffix, after the cue's last line, so formatting of the
        // name itself shows through.
        const int last = int(rendered.lines.size()) - 1;
        // The cue's last line may belong to a later piece; then nothing is drawn, as the suffix
        // would land outside this item.
        if (last < item.startLine + item.lineCount) {
            const QTextLine line = textLineOf(rendered, last);
            const double x = line.x() + line.naturalTextWidth();
            painter->drawText(QPointF(x, rendered.lines.at(last).y - h + line.ascent()), kContd);
        }
    }
    if (item.showMore) {
        // Drawn right below the item's lines, past item.height. cx is a page position, so bx comes
        // off to reach the cue margin from this block's left.
        const ScreenplayLayout::RenderedBlock more =
            m_screenplayLayout.renderBlock(ScreenplayBlock(0, Character, QStringLiteral("(MORE)")));
        paintRenderedBlock(painter, more, cx - bx, item.height);
    }
    if (item.showContd) {
        // A cue that already says it continues is repeated as it stands.
        const QString cue = endsWithContd(item.contdCharacterName) ? item.contdCharacterName.trimmed()
                                                                   : item.contdCharacterName + kContd;
        // The cue stands one line above the item's top. drawText takes a baseline: with an ascent
        // of 10 and a line spacing of 12 it lies at -2.
        painter->drawText(QPointF(cx - bx, metrics.ascent() - metrics.lineSpacing()), cue);
    }

    if (isCaretBlock)
        paintGhostAndCaret(context, item, h);
    painter->restore();
}

void ScreenplayEditor::paintTextSelection(const PaintContext &context, int blockIndex,
                                          const LinePaint &lp)
{
    if (!context.hasSelection || blockIndex < context.selStartBlock || blockIndex > context.selEndBlock)
        return;
    const int length = int(context.blocks->at(blockIndex).text().size());
    // The first block is selected from selStartPos, the last up to selEndPos, and those between in
    // full; clamping keeps a position beyond the text inside it. Cut to the line, a selection from
    // 5 to 20 on a line holding 12 to 22 marks 12 to 20.
    const int from = std::clamp(blockIndex == context.selStartBlock ? context.selStartPos : 0, 0, length);
    const int to = std::clamp(blockIndex == context.selEndBlock ? context.selEndPos : length, 0, length);
    const int a = std::max(from, lp.start);
    const int b = std::min(to, lp.start + lp.length);
    if (a >= b)
        return;
    const double x1 = lp.line.cursorToX(a - lp.paragraphStart);
    const double x2 = lp.line.cursorToX(b - lp.paragraphStart);
    if (x1 == x2)
        return;
    // In right-to-left text the later position can lie further left, hence the minimum and the
    // absolute width. The colour is translucent because the glyphs are already painted beneath it.
    context.painter->fillRect(QRectF(std::min(x1, x2), lp.top, std::abs(x2 - x1), lp.line.height()),
                              kTextSelection);
}

void ScreenplayEditor::paintSpelling(const PaintContext &context, int blockIndex, const LinePaint &lp)
{
    const ScreenplayBlock &block = context.blocks->at(blockIndex);
    if (!m_spellCheckEnabled || !spellChecked(block.type()))
        return;
    const double base = lp.top + lp.line.ascent() + 2.0;
    const bool caretHere = context.liveBlocks && blockIndex == m_cursorBlock;
    // The whole block is matched again for each line, so a word keeps its block positions. Only
    // words lying wholly within the line are marked; one broken over two lines gets no wave on
    // either.
    QRegularExpressionMatchIterator it = wordRegex().globalMatch(block.text());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int start = int(match.capturedStart());
        const int end = int(match.capturedEnd());
        if (start < lp.start || end > lp.start + lp.length)
            continue;
        // Both ends count, so a word is left unmarked while it is being typed, with the caret
        // right after its last letter.
        if (caretHere && m_cursorPos >= start && m_cursorPos <= end)
            continue;
        const QString word = match.captured();
        const QString upper = word.toUpper();
        // Scene heading abbreviations are skipped in any letter case, and in the other checked
        // block types too.
        if (upper == QLatin1String("INT") || upper == QLatin1String("EXT"))
            continue;
        if (m_spellChecker.isWordCorrect(word))
            continue;
        drawSpellingWave(context.painter, lp.line.cursorToX(start - lp.paragraphStart),
                         lp.line.cursorToX(end - lp.paragraphStart), base);
    }
}

void ScreenplayEditor::paintGhostAndCaret(const PaintContext &context, const LayoutItem &item, double h)
{
    const ScreenplayBlock &block = context.blocks->at(item.blockIndex);
    int lineIndex = -1;
    int positionInLayout = 0;
    if (!m_screenplayLayout.locateCursor(item.rendered, m_cursorPos, lineIndex, positionInLayout))
        return;
    // The caret's line may belong to another piece of the same block, whose own item then paints
    // it.
    if (lineIndex < item.startLine || lineIndex >= item.startLine + item.lineCount)
        return;
    const QTextLine line = textLineOf(item.rendered, lineIndex);
    const double x = line.cursorToX(positionInLayout);
    const double top = item.rendered.lines.at(lineIndex).y - h;
    QPainter *painter = context.painter;

    // Completions and the caret belong to the screen, never to a PDF or print.
    if (!context.interactive)
        return;
    QString ghost;
    if (block.type() == Character)
        ghost = characterGhostText();
    else if (block.type() == SceneHeading) {
        // A time suggestion goes first; the location is asked for only when there is none.
        ghost = sceneTimeGhostText();
        if (ghost.isEmpty())
            ghost = locationGhostText();
    }
    if (!ghost.isEmpty()) {
        painter->save();
        painter->setPen(kGhostText);
        // The ghost text starts at the caret and shares the line's baseline, so it reads on from
        // what is typed. It is only painted and never enters the block's text.
        painter->drawText(QPointF(x, top + line.ascent()), ghost);
        painter->restore();
    }
    if (m_caretVisible) {
        painter->save();
        painter->setPen(context.textColor);
        painter->drawLine(QPointF(x, top), QPointF(x, top + line.height()));
        painter->restore();
    }
}
