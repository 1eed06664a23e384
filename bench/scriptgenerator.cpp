/*
 * Builds a random but repeatable screenplay as a list of blocks plus a table of dual dialogues.
 * The generator adds whole scenes until a block target is met, drawing its choices from one number
 * sequence and filling the text from fixed word tables. That sequence runs on from call to call,
 * so a second script from the same object continues it instead of repeating the first, and adding
 * or removing a draw changes what follows.
 */
#include "scriptgenerator.h"

#include <QStringList>

namespace {
const char *const kWords[] = {
    "the", "door", "opens", "slowly", "and", "light", "spills", "across", "floor", "she",
    "turns", "toward", "window", "rain", "hammers", "glass", "he", "waits", "silence", "city",
    "breathes", "below", "a", "phone", "rings", "nobody", "answers", "coffee", "cold", "letters",
    "scattered", "desk", "old", "photograph", "smiles", "back", "at", "them", "outside", "car",
    "idles", "headlights", "cut", "through", "fog", "footsteps", "echo", "hallway", "stairs", "creak"};
// The draws from this table and the next three use the literal moduli 7, 8, 5 and 5, which have to
// match the entry counts: a larger one reads past the end.
const char *const kNames[] = {"ANNA", "BEN", "CLARA", "DETECTIVE MORALES", "EDDIE", "FRANCES", "GUS"};
const char *const kPlaces[] = {"KITCHEN", "POLICE STATION", "DINER", "ROOFTOP", "CAR", "HOSPITAL ROOM",
                               "PARKING GARAGE", "APARTMENT"};
const char *const kTimes[] = {"DAY", "NIGHT", "CONTINUOUS", "LATER", "MOMENTS LATER"};
const char *const kParens[] = {"(beat)", "(quietly)", "(into phone)", "(smiling)", "(to Ben)"};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));
} // namespace

// Zero maps to itself, so the draws vary only when the seed is not zero.
quint32 ScriptGenerator::next()
{
    // xorshift32: fast, and the same on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

QString ScriptGenerator::sentence(int minWords, int maxWords)
{
    QStringList words;
    const int count = range(minWords, maxWords);
    for (int i = 0; i < count; ++i)
        words.append(QString::fromLatin1(kWords[next() % kWordCount]));
    QString text = words.join(QLatin1Char(' '));
    // There has to be a first character here, so minWords must be at least 1.
    text[0] = text.at(0).toUpper();
    return text + QLatin1Char('.');
}

QString ScriptGenerator::paragraph(int lines)
{
    // About eleven words make a line of action.
    QStringList sentences;
    int words = 0;
    // The sentence that reaches the goal is kept whole: 3 lines ask for 30 words and can get up to
    // 41.
    while (words < lines * 10) {
        sentences.append(sentence(4, 12));
        words += int(sentences.last().count(QLatin1Char(' '))) + 1;
    }
    return sentences.join(QLatin1Char(' '));
}

GeneratedScript ScriptGenerator::generate(int pages)
{
    GeneratedScript script;
    auto add = [&script](ScreenplayBlockType type, const QString &text) {
        script.blocks.append(ScreenplayBlock(script.nextBlockId++, type, text));
    };
    const int targetBlocks = pages * 16;
    // Tested between scenes, so the last scene is complete and the list may pass the target: 10
    // pages ask for at least 160 blocks.
    while (script.blocks.size() < targetBlocks) {
        add(SceneHeading, QStringLiteral("%1. %2 — %3")
                              .arg(next() % 2 ? QStringLiteral("INT") : QStringLiteral("EXT"),
                                   QString::fromLatin1(kPlaces[next() % 8]),
                                   QString::fromLatin1(kTimes[next() % 5])));
        const int beats = range(3, 8);
        for (int b = 0; b < beats; ++b) {
            const int kind = range(0, 9);
            if (kind < 4) {
                add(Action, paragraph(range(1, 6)));
            } else if (kind < 9) {
                add(Character, QString::fromLatin1(kNames[next() % 7]));
                if (range(0, 3) == 0)
                    add(Parenthetical, QString::fromLatin1(kParens[next() % 5]));
                add(Dialogue, paragraph(range(1, 3)).left(range(40, 300)));
                if (range(0, 4) == 0) {
                    add(Parenthetical, QString::fromLatin1(kParens[next() % 5]));
                    add(Dialogue, sentence(3, 15));
                }
            } else {
                // The pair counts as one block in the list but takes five ids: with 20 here, the
                // left side gets 21 and 22, the right 23 and 24.
                const int id = script.nextBlockId++;
                script.blocks.append(ScreenplayBlock(id, DualDialogue));
                DualDialogueData data;
                data.left = {ScreenplayBlock(script.nextBlockId++, Character, QStringLiteral("ANNA")),
                             ScreenplayBlock(script.nextBlockId++, Dialogue, sentence(4, 14))};
                data.right = {ScreenplayBlock(script.nextBlockId++, Character, QStringLiteral("BEN")),
                              ScreenplayBlock(script.nextBlockId++, Dialogue, sentence(4, 14))};
                script.dualDialogues.insert(id, data);
            }
        }
        if (range(0, 5) == 0)
            add(Transition, QStringLiteral("CUT TO:"));
    }
    return script;
}
