#pragma once

#include "model/textformatrange.h"

#include <QList>

// Arithmetic on a block's formatting runs, so that formatting travels with
// the characters it belongs to when text is inserted, removed, split off or
// joined. Positions are UTF-16 offsets into the block text. Runs may
// overlap; each run is adjusted on its own and empty runs are dropped.
class FormatRuns
{
public:
    using Runs = QList<TextFormatRange>;

    // One character's formatting, used when runs are rewritten per character.
    struct CharacterStyle
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int pointSize = 0;
        QColor textColor;
        QColor highlightColor;

        bool hasFormatting() const
        {
            return bold || italic || underline || pointSize != 0 || textColor.isValid()
                || highlightColor.isValid();
        }
        bool operator==(const CharacterStyle &o) const
        {
            return bold == o.bold && italic == o.italic && underline == o.underline
                && pointSize == o.pointSize && textColor == o.textColor
                && highlightColor == o.highlightColor;
        }
        bool operator!=(const CharacterStyle &o) const { return !(*this == o); }
    };

    // `length` characters were inserted at `pos`. Runs starting at or after
    // pos move right; a run that strictly contains pos grows. A run ending
    // exactly at pos does not grow: the typing style decides what new text
    // looks like.
    static void insertText(Runs &runs, int pos, int length);

    // `length` characters from `pos` were removed: runs are cut and moved left.
    static void removeText(Runs &runs, int pos, int length);

    // `removed` characters at `pos` were replaced by `inserted` characters;
    // a run covering the replaced text keeps covering the replacement.
    static void replaceText(Runs &runs, int pos, int removed, int inserted);

    // The runs over [start, start + length), with positions counted from start.
    static Runs slice(const Runs &runs, int start, int length);

    // Cuts the runs at pos: `runs` keeps what lies before pos, the returned
    // runs cover what lies from pos on, counted from pos.
    static Runs splitAt(Runs &runs, int pos);

    // Adds runs carried with text that now starts at `offset` (joining two
    // blocks, pasting formatted text).
    static void append(Runs &runs, const Runs &carried, int offset);

    // Text of `length` characters carrying `carried` (counted from its own
    // start) was inserted at pos.
    static void insertRuns(Runs &runs, int pos, int length, const Runs &carried);

    // Brings runs read from elsewhere into [0, textLength]; empty runs go.
    static void clampToText(Runs &runs, int textLength);

    // One style per character over [0, count). Later runs overwrite size and
    // colours; with accumulateFlags a flag set by any run stays set,
    // otherwise the last covering run decides the flags too.
    static QList<CharacterStyle> expand(const Runs &runs, int count, bool accumulateFlags);

    // Runs for per-character styles: unformatted characters get no run and
    // equal neighbours merge.
    static Runs encode(const QList<CharacterStyle> &styles);

    // The largest start + length of the runs (0 for none).
    static int extent(const Runs &runs);

    // The style the runs give the character at pos (last covering run wins).
    static CharacterStyle styleAt(const Runs &runs, int pos);
};
