// Recognition of pasted screenplay text.
#include "editing/pasterecognizer.h"

#include "model/textunits.h"

#include <QStringList>

namespace {

bool isHeading(const QString &upper)
{
    // The argument must already be upper-cased, because the comparison is case-sensitive. No space
    // is needed after the prefix, so "INT.KITCHEN" counts as a heading too.
    static const char *const prefixes[] = {"INT.", "EXT.", "INT/EXT.", "INT./EXT.", "I/E."};
    for (const char *prefix : prefixes) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// Collects blocks in reading order. Action lines wait in m_actionLines until something ends their
// paragraph, then become one block joined with newlines.
class Builder
{
public:
    void flush()
    {
        if (m_actionLines.isEmpty())
            return;
        add(Action, m_actionLines.join(QLatin1Char('\n')));
        m_actionLines.clear();
    }
    void add(ScreenplayBlockType type, const QString &text)
    {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            m_blocks.append(ScreenplayBlock(0, type, trimmed));
    }
    void addElement(ScreenplayBlockType type, const QString &text)
    {
        // The waiting Action paragraph comes before this element in the text, so it must be
        // appended first or the two would swap places.
        flush();
        add(type, text);
    }
    void addActionLine(const QString &line) { m_actionLines.append(line); }
    QList<ScreenplayBlock> take()
    {
        flush();
        return m_blocks;
    }

private:
    QStringList m_actionLines;
    QList<ScreenplayBlock> m_blocks;
};

} // namespace

QList<ScreenplayBlock> PasteRecognizer::recognize(const QString &text)
{
    const QStringList lines = TextUnits::plainText(text).split(QLatin1Char('\n'));
    // Whether some later line has text, filled from the end so that the cue
    // test does not rescan the rest of the paste for every line.
    QList<bool> textFollows(lines.size(), false);
    // Starts at the second-last line, since nothing follows the last one and its entry stays
    // false.
    for (qsizetype i = lines.size() - 2; i >= 0; --i)
        textFollows[i] = textFollows[i + 1] || !lines.at(i + 1).trimmed().isEmpty();

    Builder builder;
    bool inUnit = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString s = lines.at(i).trimmed();
        if (s.isEmpty()) {
            // A blank line ends an Action paragraph but leaves inUnit alone, so dialogue separated
            // from its cue by a blank line still belongs to it.
            builder.flush();
            continue;
        }
        const QString u = s.toUpper();
        const bool heading = isHeading(u);
        const bool allCaps = u == s;
        const bool transition = allCaps
            && (u.endsWith(QLatin1String(" TO:")) || u == QLatin1String("FADE OUT:")
                || u == QLatin1String("FADE IN:"));
        const bool parenthesised = s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'));
        // Without textFollows, a closing line in capitals such as "THE END" would become a cue
        // with nobody speaking; it stays Action instead. Reading s.at(0) relies on the empty-line
        // check above.
        const bool cue = allCaps && s.size() <= 50 && !transition && !heading && !parenthesised
            && s.at(0).isLetter() && textFollows.at(i);
        if (heading) {
            builder.addElement(SceneHeading, s);
            inUnit = false;
        } else if (transition) {
            builder.addElement(Transition, s);
            inUnit = false;
        } else if (cue) {
            builder.addElement(Character, s);
            inUnit = true;
        } else if (parenthesised && inUnit) {
            builder.addElement(Parenthetical, s);
        } else if (inUnit) {
            builder.addElement(Dialogue, s);
            // A cue takes one dialogue line. "ANNA", "(softly)", "Hello.", "She leaves." gives
            // Character, Parenthetical, Dialogue and Action.
            inUnit = false;
        } else {
            builder.addActionLine(s);
        }
    }
    return builder.take();
}
