#pragma once

#include "model/screenplayblock.h"
#include "model/writingformat.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSharedPointer>

#include <array>

class QTextLayout;
class QTextLine;

// Turns the writing format's inches into layout pixels at a logical DPI and
// lays block text out into wrapped lines. Fonts are sized for the layout's
// own DPI, so a given DPI gives the same lines on any screen.
class ScreenplayLayout
{
public:
    struct RenderedTextLayout
    {
        QSharedPointer<QTextLayout> layout; // finished; shared by all copies
        int start = 0;                      // first character in the block text
        int length = 0;                     // 0 for an empty paragraph
        double y = 0.0;                     // top relative to the block top
    };

    struct RenderedLine
    {
        int layoutIndex = 0;
        int lineIndex = 0;
        double y = 0.0;
    };

    struct RenderedBlock
    {
        QList<RenderedTextLayout> layouts;
        QList<RenderedLine> lines;
        double height = 0.0;
    };

    ScreenplayLayout();

    void setLogicalDpi(double dpiX, double dpiY);
    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    double pageGap() const { return m_pageGap; }

    QRectF editorRect() const;
    double printableHeight() const;
    const std::array<WritingFormat::Block, WritingFormat::FormatCount> &blocks() const;
    const WritingFormat &writingFormat() const { return m_format; }

    QFont font() const;
    // The screenplay font at the given point size, sized in pixels for this
    // layout's DPI: the font that layouts and metrics actually use.
    QFont scaledFont(double pointSize = 12.0) const;
    double lineSpacing() const;

    const WritingFormat::Block &blockFormat(const ScreenplayBlock &block) const;
    QRectF blockRect(const ScreenplayBlock &block) const;
    double blockSpacing(const ScreenplayBlock &block) const;

    void layoutText(QTextLayout &layout, const ScreenplayBlock &block) const;
    void layoutText(QTextLayout &layout, const WritingFormat::Block &format,
                    ScreenplayBlockType type) const;
    void applyEmDashWrapRule(QTextLayout &layout, QTextLine &line, double width) const;

    RenderedBlock renderBlock(const ScreenplayBlock &block) const;
    RenderedBlock renderBlock(const ScreenplayBlock &block, const WritingFormat::Block &format) const;

    bool locateCursor(const RenderedBlock &rendered, int position, int &lineIndex,
                      int &positionInLayout) const;
    int cursorForX(const RenderedBlock &rendered, int lineIndex, double x) const;

private:
    RenderedBlock render(const ScreenplayBlock &block, const WritingFormat::Block &format,
                         bool withFormatting) const;

    WritingFormat m_format;
    double m_dpiX = 96.0;
    double m_dpiY = 96.0;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    double m_pageGap = 0.0;
    double m_lineSpacing = 0.0;
};
