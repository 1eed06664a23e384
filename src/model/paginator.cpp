#include "model/paginator.h"

#include "beats/altrail.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Consecutive members of a unit sit 2 px closer than their spacing says.
constexpr double kDialogueGap = 2.0;

bool isSpoken(ScreenplayBlockType type)
{
    return type == Dialogue || type == Parenthetical;
}

QString cueBaseName(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int paren = int(trimmed.indexOf(QStringLiteral(" (")));
    return paren >= 0 ? trimmed.left(paren) : trimmed;
}

} // namespace

Paginator::Paginator(const ScreenplayLayout &layout, const QList<ScreenplayBlock> &blocks,
                     const QHash<int, DualDialogueData> &dualDialogues, AltRail *altRail)
    : m_layout(layout), m_blocks(blocks), m_dualDialogues(dualDialogues), m_altRail(altRail),
      m_printableHeight(layout.printableHeight())
{
}

ScreenplayLayout::RenderedBlock Paginator::renderingOf(const ScreenplayBlock &block) const
{
    return m_layout.renderBlock(block);
}

// ---- measures -------------------------------------------------------------

double Paginator::renderedLineTop(const ScreenplayLayout::RenderedBlock &rendered, int line)
{
    if (line < 0 || line >= rendered.lines.size())
        return 0.0;
    return rendered.lines.at(line).y;
}

double Paginator::renderedLineBottom(const ScreenplayLayout::RenderedBlock &rendered, int line)
{
    if (line < 0 || line >= rendered.lines.size())
        return 0.0;
    const ScreenplayLayout::RenderedLine &l = rendered.lines.at(line);
    return l.y + rendered.layouts.at(l.layoutIndex).layout->lineAt(l.lineIndex).height();
}

double Paginator::renderedLinesHeight(const ScreenplayLayout::RenderedBlock &rendered, int start,
                                      int count)
{
    const int last = start + count - 1;
    if (count <= 0 || last < 0)
        return 0.0;
    if (start < 0 || start >= rendered.lines.size())
        return renderedLineBottom(rendered, last);
    return renderedLineBottom(rendered, last) - renderedLineTop(rendered, start);
}

double Paginator::blockHeight(const ScreenplayLayout::RenderedBlock &rendered)
{
    if (rendered.lines.isEmpty())
        return rendered.height;
    return renderedLinesHeight(rendered, 0, int(rendered.lines.size()));
}

double Paginator::spacingFor(const PaginationState &state, const ScreenplayBlock &block) const
{
    return state.used > 0.0 ? m_layout.blockSpacing(block) : 0.0;
}

// ---- driver ---------------------------------------------------------------

QList<LayoutItem> Paginator::buildLayoutItems(QList<BlockStart> *starts) const
{
    QList<LayoutItem> items;
    if (starts)
        *starts = QList<BlockStart>(m_blocks.size());
    PaginationState state;
    state.altRail = m_altRail;
    StepObserver observe;
    if (starts) {
        observe = [this, starts](int index, const PaginationState &s) {
            (*starts)[index] = {true, m_blocks.at(index).blockId(), s.page, s.used, s.y};
        };
    }
    if (continuesASpeech())
        reserveContinuedCue(state);
    paginate(0, state, items, StopPredicate(), observe);
    if (continuesASpeech() && !items.isEmpty()) {
        items.first().showContd = true;
        items.first().contdCharacterName = m_continuedSpeech.cue;
    }
    return items;
}

bool Paginator::continuesASpeech() const
{
    return !m_continuedSpeech.isEmpty() && !m_blocks.isEmpty() && isSpoken(m_blocks.first().type());
}

// The line above the first continued row holds the repeated cue, and the
// row sits below it as it did on the page the list was cut from.
void Paginator::reserveContinuedCue(PaginationState &state) const
{
    const double reserved = m_layout.lineSpacing() - (m_continuedSpeech.insideBlock ? 0.0 : kDialogueGap);
    state.y += reserved;
    state.used += reserved;
}

int Paginator::paginate(int startIndex, PaginationState &state, QList<LayoutItem> &items,
                        const StopPredicate &stop, const StepObserver &observe) const
{
    int index = std::max(0, startIndex);
    while (index < m_blocks.size()) {
        if (stop && stop(index, state))
            break;
        if (observe)
            observe(index, state);
        index = placeStep(items, state, index);
    }
    return index;
}

int Paginator::placeStep(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    if (block.type() == SceneHeading && index + 1 < m_blocks.size()) {
        int next = index + 1;
        placeHeadingWithNext(items, state, index, next);
        return next;
    }
    return placeBlockOrUnit(items, state, index);
}

// A Character block is placed with its unit; anything else on its own.
// Returns the index after what was placed.
int Paginator::placeBlockOrUnit(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    if (m_blocks.at(index).type() == Character) {
        const CharacterUnit unit = buildCharacterUnit(index);
        placeCharacterUnit(items, state, unit);
        return unit.endIndex;
    }
    placeBlock(items, state, index);
    return index + 1;
}

// Keep-with-next: a heading whose following block does not start on the
// heading's page moves to the next page, once, together with that block.
void Paginator::placeHeadingWithNext(QList<LayoutItem> &items, PaginationState &state, int index,
                                     int &nextIndex) const
{
    // Retrying drops what was placed since here; keeping a count instead of
    // a copy of the list keeps a pass linear in the script's length.
    const int savedCount = int(items.size());
    const PaginationState savedState = state;

    placeSceneHeading(items, state, index);
    const int headingCount = int(items.size());
    nextIndex = placeBlockOrUnit(items, state, index + 1);

    const bool nothingAfter = headingCount >= items.size();
    if (nothingAfter || items.at(headingCount).page != items.at(headingCount - 1).page) {
        items.resize(savedCount);
        state = savedState;
        advanceToNextPage(state);
        placeSceneHeading(items, state, index);
        nextIndex = placeBlockOrUnit(items, state, index + 1);
    }
}

void Paginator::placeBlock(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    switch (m_blocks.at(index).type()) {
    case SceneHeading:
        placeSceneHeading(items, state, index);
        break;
    case Action:
        placeAction(items, state, index);
        break;
    case Character:
        appendWholeBlock(items, state, index, renderingOf(m_blocks.at(index)));
        break;
    case Dialogue:
    case Parenthetical:
        // Dialogue without a cue breaks like action, so nothing runs off a page.
        placeAction(items, state, index);
        break;
    case Transition:
        placeTransition(items, state, index);
        break;
    case DualDialogue:
        placeDualDialogue(items, state, index);
        break;
    default:
        break;
    }
}

void Paginator::advanceToNextPage(PaginationState &state) const
{
    state.page += 1;
    state.used = 0.0;
    state.y = state.page * m_printableHeight;
}

// ---- single blocks --------------------------------------------------------

void Paginator::appendPiece(QList<LayoutItem> &items, PaginationState &state, int index,
                            const ScreenplayLayout::RenderedBlock &rendered, int startLine,
                            int lineCount) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    const double spacing = spacingFor(state, block);
    state.y += spacing;
    state.used += spacing;

    LayoutItem item;
    item.blockIndex = index;
    item.page = state.page;
    item.y = state.y;
    item.spacingBefore = spacing;
    item.rendered = rendered;
    item.startLine = startLine;
    item.lineCount = lineCount;
    item.height = rendered.lines.isEmpty() ? rendered.height
                                           : renderedLinesHeight(rendered, startLine, lineCount);
    if (state.altRail)
        state.altRail->layoutMarkerForBlock(block.blockId(), state.page, state.used + item.height);
    state.y += item.height;
    state.used += item.height;
    items.append(item);
}

void Paginator::appendWholeBlock(QList<LayoutItem> &items, PaginationState &state, int index,
                                 const ScreenplayLayout::RenderedBlock &rendered) const
{
    appendPiece(items, state, index, rendered, 0, int(rendered.lines.size()));
}

void Paginator::placeSceneHeading(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    const ScreenplayLayout::RenderedBlock rendered = renderingOf(block);
    if (blockHeight(rendered) + spacingFor(state, block) > m_printableHeight - state.used)
        advanceToNextPage(state);
    appendWholeBlock(items, state, index, rendered);
}

void Paginator::placeTransition(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    const ScreenplayLayout::RenderedBlock rendered = renderingOf(block);
    if (rendered.height + spacingFor(state, block) > m_printableHeight - state.used)
        advanceToNextPage(state);
    appendWholeBlock(items, state, index, rendered);
}

// Action breaks between lines, with at least two lines on each side. What
// is left after a break starts the next page and breaks again when it is
// still taller than a page.
void Paginator::placeAction(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    const ScreenplayLayout::RenderedBlock rendered = renderingOf(block);
    const int total = int(rendered.lines.size());
    if (total == 0) {
        appendWholeBlock(items, state, index, rendered);
        return;
    }

    int first = 0;
    for (;;) {
        const int remaining = total - first;
        const double spacing = first == 0 ? spacingFor(state, block) : 0.0;
        const double available = m_printableHeight - state.used - spacing;
        if (renderedLinesHeight(rendered, first, remaining) <= available) {
            appendPiece(items, state, index, rendered, first, remaining);
            return;
        }

        const double top = renderedLineTop(rendered, first);
        int fit = 0;
        while (fit < remaining && renderedLineBottom(rendered, first + fit) - top <= available)
            ++fit;
        int n = fit;
        int rest = remaining - n;
        while (n > 1 && rest <= 1) {
            --n;
            ++rest;
        }

        if (n > 1 && rest > 1) {
            appendPiece(items, state, index, rendered, first, n);
            advanceToNextPage(state);
            first += n;
        } else if (state.used > 0.0) {
            advanceToNextPage(state);
        } else {
            // Already at the top of an empty page: break where the page ends.
            n = std::max(1, fit);
            appendPiece(items, state, index, rendered, first, n);
            advanceToNextPage(state);
            first += n;
        }
        if (first >= total)
            return;
    }
}

// ---- dual dialogue --------------------------------------------------------

namespace {

struct DualColumn
{
    QList<ScreenplayLayout::RenderedBlock> rendered;
    QList<ScreenplayBlock> blocks;
    QList<WritingFormat::Block> formats;
    // The first line of each block not yet placed (0 for a whole block).
    QList<int> firstLines;
    double height = 0.0;
};

DualColumn renderColumn(const ScreenplayLayout &layout, const QList<ScreenplayBlock> &blocks,
                        int characterFormat)
{
    DualColumn column;
    for (const ScreenplayBlock &block : blocks) {
        int formatIndex = -1;
        switch (block.type()) {
        case Character: formatIndex = characterFormat; break;
        case Dialogue: formatIndex = characterFormat + 1; break;
        case Parenthetical: formatIndex = characterFormat + 2; break;
        default: break;
        }
        if (formatIndex < 0)
            continue;
        const WritingFormat::Block &format = layout.blocks()[size_t(formatIndex)];
        column.rendered.append(layout.renderBlock(block, format));
        column.blocks.append(block);
        column.formats.append(format);
        column.firstLines.append(0);
        column.height += column.rendered.last().height;
    }
    return column;
}

// The lines from `first` on of a rendering, as a rendering of their own:
// it paints those lines only and is as tall as they are.
ScreenplayLayout::RenderedBlock linesFrom(const ScreenplayLayout::RenderedBlock &rendered, int first,
                                          int count)
{
    ScreenplayLayout::RenderedBlock piece;
    piece.layouts = rendered.layouts;
    piece.lines = rendered.lines.mid(first, count);
    piece.height = Paginator::renderedLinesHeight(rendered, first, count);
    return piece;
}

// The height of what is left of the column's first block.
double restHeight(const DualColumn &column)
{
    const int first = column.firstLines.first();
    if (first == 0)
        return column.rendered.first().height;
    const int lines = int(column.rendered.first().lines.size());
    return Paginator::renderedLinesHeight(column.rendered.first(), first, lines - first);
}

// Moves `lineCount` lines (at most the rest) of the column's first block
// into the piece.
void movePiece(DualColumn &column, DualColumn &piece, int lineCount)
{
    const ScreenplayLayout::RenderedBlock rendered = column.rendered.first();
    const int first = column.firstLines.first();
    const int lines = int(rendered.lines.size());
    lineCount = std::min(lineCount, lines - first);
    const double before = restHeight(column);
    const bool whole = first == 0 && lineCount >= lines;
    piece.rendered.append(whole ? rendered : linesFrom(rendered, first, lineCount));
    piece.blocks.append(column.blocks.first());
    piece.formats.append(column.formats.first());
    piece.firstLines.append(first);
    piece.height += piece.rendered.last().height;
    if (first + lineCount >= lines) {
        column.rendered.removeFirst();
        column.blocks.removeFirst();
        column.formats.removeFirst();
        column.firstLines.removeFirst();
        column.height -= before;
    } else {
        column.firstLines.first() = first + lineCount;
        column.height -= before - restHeight(column);
    }
}

// The leading lines of the column's first block that fit `available`:
// all that fit, or (balanced) as many as leave two on each side of the
// break, 0 when that cannot be done.
int fittingLines(const DualColumn &column, double available, bool balanced)
{
    const ScreenplayLayout::RenderedBlock &rendered = column.rendered.first();
    const int first = column.firstLines.first();
    const int lines = int(rendered.lines.size()) - first;
    const double top = Paginator::renderedLineTop(rendered, first);
    int n = 0;
    while (n < lines && Paginator::renderedLineBottom(rendered, first + n) - top <= available)
        ++n;
    if (!balanced)
        return n;
    while (n > 1 && lines - n < 2)
        --n;
    return n >= 2 ? n : 0;
}

// A cue at the head of the column goes only where its speech goes too: all
// of it, or the first two lines of a speech that can break (four lines or
// more).
bool cueKeepsItsSpeech(const DualColumn &column, double room)
{
    if (column.blocks.first().type() != Character || column.blocks.size() < 2)
        return true;
    const ScreenplayLayout::RenderedBlock &speech = column.rendered.at(1);
    const double start = speech.lines.size() >= 4 ? Paginator::renderedLinesHeight(speech, 0, 2)
                                                   : speech.height;
    return column.rendered.first().height + start <= room;
}

// Takes the leading blocks of a column that fit the height. A block that
// does not fit moves to the next piece whole, unless it is taller than a
// page or would leave its cue alone: then it breaks between its lines, two
// at least on each side. A piece takes at least one line, so every pass
// gets on.
DualColumn takeColumnPiece(DualColumn &column, double available, double pageHeight)
{
    DualColumn piece;
    while (!column.blocks.isEmpty()) {
        const double room = available - piece.height;
        const double h = restHeight(column);
        const int allLines = int(column.rendered.first().lines.size());
        if (h <= room) {
            if (!piece.blocks.isEmpty() && !cueKeepsItsSpeech(column, room))
                break;
            movePiece(column, piece, allLines);
            continue;
        }
        const bool afterCue = !piece.blocks.isEmpty() && piece.blocks.last().type() == Character;
        const int n = fittingLines(column, room, true);
        if (n > 0 && (h > pageHeight || afterCue || piece.blocks.isEmpty()))
            movePiece(column, piece, n);
        else if (piece.blocks.isEmpty())
            movePiece(column, piece, std::max(1, fittingLines(column, room, false)));
        break;
    }
    return piece;
}

void setColumns(LayoutItem &item, const DualColumn &left, const DualColumn &right)
{
    item.dualLeftRendered = left.rendered;
    item.dualLeftBlocks = left.blocks;
    item.dualLeftFormats = left.formats;
    item.dualRightRendered = right.rendered;
    item.dualRightBlocks = right.blocks;
    item.dualRightFormats = right.formats;
    item.height = std::max(left.height, right.height);
}

} // namespace

// Dual dialogue moves whole to the next page when it does not fit. Only a
// pair taller than a whole page breaks: between the blocks of its columns,
// and inside a speech that is itself too tall (takeColumnPiece).
void Paginator::placeDualDialogue(QList<LayoutItem> &items, PaginationState &state, int index) const
{
    const ScreenplayBlock &block = m_blocks.at(index);
    const DualDialogueData data = m_dualDialogues.value(block.blockId());
    DualColumn left = renderColumn(m_layout, data.left, WritingFormat::DualLeftCharacterFormat);
    DualColumn right = renderColumn(m_layout, data.right, WritingFormat::DualRightCharacterFormat);

    const double spacing = spacingFor(state, block);
    state.y += spacing;
    state.used += spacing;

    LayoutItem item;
    item.blockIndex = index;
    item.isDualDialogue = true;
    item.page = state.page;
    item.y = state.y;
    item.spacingBefore = spacing;

    // A pair taller than the rest of the page starts the next one, but no
    // page is left empty for it.
    const double height = std::max(left.height, right.height);
    if (height + state.used > m_printableHeight && state.used > 0.0) {
        advanceToNextPage(state);
        item.page = state.page;
        item.y = state.y;
        item.spacingBefore = 0.0;
    }

    for (;;) {
        DualColumn leftPiece = takeColumnPiece(left, m_printableHeight - state.used, m_printableHeight);
        DualColumn rightPiece =
            takeColumnPiece(right, m_printableHeight - state.used, m_printableHeight);
        setColumns(item, leftPiece, rightPiece);
        if (state.altRail)
            state.altRail->layoutMarkerForBlock(block.blockId(), state.page, state.used + item.height);
        state.y += item.height;
        state.used += item.height;
        items.append(item);
        if (left.blocks.isEmpty() && right.blocks.isEmpty())
            return;
        advanceToNextPage(state);
        item.page = state.page;
        item.y = state.y;
        item.spacingBefore = 0.0;
    }
}

// ---- character units ------------------------------------------------------

int Paginator::characterUnitStartForBlock(int index) const
{
    if (index < 0 || index >= m_blocks.size() || !isSpoken(m_blocks.at(index).type()))
        return index;
    int i = index - 1;
    while (i >= 0 && isSpoken(m_blocks.at(i).type()))
        --i;
    if (i >= 0 && m_blocks.at(i).type() == Character)
        return i;
    return index;
}

CharacterUnit Paginator::buildCharacterUnit(int cueIndex) const
{
    CharacterUnit unit;
    if (cueIndex < 0 || cueIndex >= m_blocks.size() || m_blocks.at(cueIndex).type() != Character)
        return unit;
    unit.cueIndex = cueIndex;
    unit.lineSpacing = m_layout.lineSpacing();
    unit.blockIndices.append(cueIndex);
    int i = cueIndex + 1;
    while (i < m_blocks.size() && isSpoken(m_blocks.at(i).type())) {
        unit.blockIndices.append(i);
        unit.spokenRows.append({i, m_blocks.at(i).type(), renderingOf(m_blocks.at(i))});
        ++i;
    }
    unit.endIndex = i;
    return unit;
}

bool Paginator::shouldRenderContd(const QList<ScreenplayBlock> &blocks, int index)
{
    if (index < 0 || index >= blocks.size() || blocks.at(index).type() != Character)
        return false;
    const QString name = cueBaseName(blocks.at(index).text());
    for (int i = index - 1; i >= 0; --i) {
        const ScreenplayBlockType type = blocks.at(i).type();
        if (type == SceneHeading || type == DualDialogue)
            return false;
        if (type == Character)
            return cueBaseName(blocks.at(i).text()) == name;
    }
    return false;
}

const ScreenplayLayout::RenderedBlock &Paginator::unitRendering(const CharacterUnit &unit,
                                                               int blockIndex) const
{
    return unit.spokenRows.at(blockIndex - unit.cueIndex - 1).rendered;
}

// A Dialogue block gives one row per line; a Parenthetical is one row.
QList<Paginator::UnitRow> Paginator::unitRows(const CharacterUnit &unit) const
{
    QList<UnitRow> rows;
    for (const CharacterUnit::SpokenRow &spoken : unit.spokenRows) {
        const int lines = int(spoken.rendered.lines.size());
        if (spoken.type == Dialogue && lines > 0) {
            for (int l = 0; l < lines; ++l)
                rows.append({spoken.blockIndex, spoken.type, l, 1,
                             renderedLinesHeight(spoken.rendered, l, 1)});
        } else {
            const double h = lines > 0 ? renderedLinesHeight(spoken.rendered, 0, lines)
                                       : spoken.rendered.height;
            rows.append({spoken.blockIndex, spoken.type, 0, lines, h});
        }
    }
    return rows;
}

// The height that rows [from, from + count) add to a page whose used height
// is `running` before them.
double Paginator::measureRows(const QList<UnitRow> &rows, int from, int count, double running) const
{
    const double start = running;
    for (int r = from; r < from + count && r < rows.size(); ++r) {
        const UnitRow &row = rows.at(r);
        if (running > 0.0) {
            if (row.firstLine == 0)
                running -= kDialogueGap;
            const bool newBlock = r == from || rows.at(r - 1).blockIndex != row.blockIndex;
            if (newBlock && running > 0.0)
                running += m_layout.blockSpacing(m_blocks.at(row.blockIndex));
        }
        running += row.height;
    }
    return running - start;
}

int Paginator::rowsThatFit(const QList<UnitRow> &rows, int from, double running,
                           double available) const
{
    int fit = 0;
    while (from + fit < rows.size() && measureRows(rows, from, fit + 1, running) <= available)
        ++fit;
    return fit;
}

// Rows before a "(MORE)" break: at least two on each side, the last one a
// dialogue line (never a parenthetical). 0 when no such break exists.
int Paginator::splitRowCount(const QList<UnitRow> &rows, int from, double running,
                             double available) const
{
    const int remaining = int(rows.size()) - from;
    int n = std::min(rowsThatFit(rows, from, running, available), remaining - 2);
    while (n > 1 && rows.at(from + n - 1).type != Dialogue)
        --n;
    return n > 1 ? n : 0;
}

void Paginator::placeRows(QList<LayoutItem> &items, PaginationState &state,
                          const CharacterUnit &unit, const QList<UnitRow> &rows, int from,
                          int to) const
{
    int r = from;
    while (r < to) {
        const UnitRow &row = rows.at(r);
        int lineCount = row.lineCount;
        int next = r + 1;
        while (next < to && rows.at(next).blockIndex == row.blockIndex
               && rows.at(next).firstLine == row.firstLine + lineCount) {
            lineCount += rows.at(next).lineCount;
            ++next;
        }
        if (row.firstLine == 0 && state.used > 0.0 && isSpoken(row.type)) {
            state.y -= kDialogueGap;
            state.used -= kDialogueGap;
        }
        appendPiece(items, state, row.blockIndex, unitRendering(unit, row.blockIndex),
                    row.firstLine, lineCount);
        r = next;
    }
}

// A unit that fits is placed whole. Otherwise it breaks after a dialogue
// line with "(MORE)" below and the cue repeated with " (CONT'D)" on the
// next page; a unit that cannot break well moves to the next page, and one
// still taller than a page breaks again on each page it fills.
void Paginator::placeCharacterUnit(QList<LayoutItem> &items, PaginationState &state,
                                   const CharacterUnit &unit) const
{
    if (unit.cueIndex < 0 || unit.cueIndex >= m_blocks.size())
        return;
    const ScreenplayBlock &cue = m_blocks.at(unit.cueIndex);
    const ScreenplayLayout::RenderedBlock cueRendered = renderingOf(cue);
    const QList<UnitRow> rows = unitRows(unit);
    const int rowCount = int(rows.size());
    const double cueHeight = blockHeight(cueRendered);

    // A speech that goes on past the end of the list keeps a line for its
    // "(MORE)" below it.
    const double endRoom = speechGoesOnAfter(unit) ? unit.lineSpacing : 0.0;
    auto fitsWhole = [&]() {
        const double c = spacingFor(state, cue);
        const double e = state.used + c + cueHeight;
        return c + cueHeight + measureRows(rows, 0, rowCount, e) + endRoom
            <= m_printableHeight - state.used;
    };
    auto firstSplit = [&]() {
        const double e = state.used + spacingFor(state, cue) + cueHeight;
        return splitRowCount(rows, 0, e, m_printableHeight - e - unit.lineSpacing);
    };

    int n = 0;
    if (!fitsWhole()) {
        n = firstSplit();
        if (n == 0 && state.used > 0.0) {
            advanceToNextPage(state);
            if (!fitsWhole())
                n = firstSplit();
        }
        if (n == 0 && !fitsWhole()) {
            // Taller than a page without a good break: break where the page ends.
            const double e = state.used + cueHeight;
            n = std::max(1, rowsThatFit(rows, 0, e, m_printableHeight - e - unit.lineSpacing));
            if (n >= rowCount)
                n = 0;
        }
    }

    appendWholeBlock(items, state, unit.cueIndex, cueRendered);
    if (n == 0) {
        placeRows(items, state, unit, rows, 0, rowCount);
        markMoreAfterList(items, unit);
        return;
    }

    int from = 0;
    int count = n;
    bool continued = false;
    for (;;) {
        const int firstPlaced = int(items.size());
        placeRows(items, state, unit, rows, from, from + count);
        if (continued && firstPlaced < items.size()) {
            items[firstPlaced].showContd = true;
            items[firstPlaced].contdCharacterName = cue.text();
        }
        from += count;
        if (from >= rowCount) {
            markMoreAfterList(items, unit);
            return;
        }
        items.last().showMore = true;
        items.last().contdCharacterName = cue.text();
        advanceToNextPage(state);
        // The line above the first continued row holds the repeated cue.
        state.y += unit.lineSpacing;
        state.used = unit.lineSpacing;
        continued = true;
        count = continuedRowCount(rows, from, state.used, unit.lineSpacing, endRoom);
    }
}

// The list was cut from a page whose speech went on over its end (a revised
// page, a page browsed to), and this unit ends the list.
bool Paginator::speechGoesOnAfter(const CharacterUnit &unit) const
{
    return m_continuedSpeech.goesOn && unit.endIndex >= m_blocks.size();
}

void Paginator::markMoreAfterList(QList<LayoutItem> &items, const CharacterUnit &unit) const
{
    if (!speechGoesOnAfter(unit) || items.isEmpty() || unit.cueIndex < 0)
        return;
    items.last().showMore = true;
    items.last().contdCharacterName = m_blocks.at(unit.cueIndex).text();
}

// Rows that go on a continuation page: all that are left when they fit,
// else up to a "(MORE)" break, else as many as the page holds.
int Paginator::continuedRowCount(const QList<UnitRow> &rows, int from, double used,
                                 double lineSpacing, double endRoom) const
{
    const int remaining = int(rows.size()) - from;
    if (measureRows(rows, from, remaining, used) + endRoom <= m_printableHeight - used)
        return remaining;
    const double available = m_printableHeight - used - lineSpacing;
    int count = splitRowCount(rows, from, used, available);
    if (count == 0)
        count = std::max(1, rowsThatFit(rows, from, used, available));
    return std::min(count, remaining);
}
