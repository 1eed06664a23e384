#include "analytics/wordusage.h"

#include "analytics/analyticsscript.h"
#include "editing/sceneheadingtext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The counter a word of a block of this type raises; null for blocks that
// are not read.
int *counterFor(WordUsage::Statistics &record, ScreenplayBlockType type)
{
    switch (type) {
    case SceneHeading:
        return &record.locationCount;
    case Action:
        return &record.actionCount;
    case Character:
        return &record.characterCount;
    case Dialogue:
        return &record.dialogueCount;
    case Parenthetical:
        return &record.parentheticalCount;
    default:
        return nullptr;
    }
}

// The text of a block whose words count: a cue without its extension, a
// heading's location only; empty for blocks that are not read.
QString countedText(const ScreenplayBlock &block)
{
    switch (block.type()) {
    case SceneHeading:
        return SceneHeadingText::location(block.text());
    case Character:
        return AnalyticsScript::cueName(block.text());
    case Action:
    case Dialogue:
    case Parenthetical:
        return block.text();
    default:
        return QString();
    }
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isConnector(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

// The matches of [A-Za-z]+(?:['’-][A-Za-z]+)* from left to right,
// scanned by hand: the statistics read every word of the script.
template <typename Take>
void forEachWord(const QString &text, Take take)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isAsciiLetter(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isAsciiLetter(text.at(i)))
            ++i;
        while (i + 1 < n && isConnector(text.at(i)) && isAsciiLetter(text.at(i + 1))) {
            i += 2;
            while (i < n && isAsciiLetter(text.at(i)))
                ++i;
        }
        take(QStringView(text).mid(start, i - start).toString().toLower());
    }
}

} // namespace

QStringList WordUsage::words(const QString &text)
{
    QStringList found;
    forEachWord(text, [&](const QString &word) { found.append(word); });
    return found;
}

QList<WordUsage::Statistics> WordUsage::build(const QList<ScreenplayBlock> &blocks)
{
    QSet<QString> characterWords;
    QSet<QString> locationWords;
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() == Character)
            forEachWord(countedText(block), [&](const QString &w) { characterWords.insert(w); });
        else if (block.type() == SceneHeading)
            forEachWord(countedText(block), [&](const QString &w) { locationWords.insert(w); });
    }

    QHash<QString, Statistics> records;
    for (const ScreenplayBlock &block : blocks) {
        const QString text = countedText(block);
        if (text.isEmpty())
            continue;
        forEachWord(text, [&](const QString &w) {
            Statistics &record = records[w];
            record.word = w;
            ++record.totalCount;
            ++*counterFor(record, block.type());
        });
    }

    QList<Statistics> result;
    result.reserve(records.size());
    for (Statistics &record : records) {
        record.isCharacterWord = characterWords.contains(record.word);
        record.isLocationWord = locationWords.contains(record.word);
        result.append(record);
    }
    // Words are unique, so the order is total.
    std::sort(result.begin(), result.end(), [](const Statistics &a, const Statistics &b) {
        if (a.totalCount != b.totalCount)
            return a.totalCount > b.totalCount;
        return a.word < b.word;
    });
    return result;
}
