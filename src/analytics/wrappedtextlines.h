#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QPainter;

// A text of one or more paragraphs ('\n' between them) broken into lines
// at a given width: between words, or anywhere in a word that is wider
// than the width. The text is shaped once; breaking it again at another
// width only walks the measured positions, so a long list of cards can be
// laid out at every width the window passes through.
class WrappedTextLines
{
public:
    struct Line
    {
        int paragraph = 0;
        int start = 0; // in the paragraph
        int length = 0;
    };

    WrappedTextLines() = default;
    WrappedTextLines(const QString &text, const QFont &font);

    bool isEmpty() const { return m_paragraphs.isEmpty(); }
    QList<Line> lines(qreal width) const;
    QString lineText(const Line &line) const;
    qreal lineHeight() const { return m_lineHeight; }
    qreal height(qreal width) const { return lines(width).size() * m_lineHeight; }
    // The widest paragraph on one line.
    qreal naturalWidth() const;
    // Draws the lines at the width from the top left, in the given font
    // (the one measured, or it with an underline).
    void draw(QPainter *painter, const QPointF &topLeft, qreal width, const QFont &font) const;

private:
    struct Paragraph
    {
        QString text;
        // The positions a line may end at, ascending (the last is the end
        // of the paragraph), with the x there and the x at the end of the
        // word before it (its blanks left out).
        QList<int> breaks;
        QList<qreal> breakX;
        QList<qreal> wordEndX;
    };
    void breakParagraph(int index, qreal width, QList<Line> &lines) const;
    int cutInsideWord(const Paragraph &p, int start, qreal width) const;

    QFont m_font;
    QList<Paragraph> m_paragraphs;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
    mutable qreal m_linesWidth = -1;
    mutable QList<Line> m_lines;
};
