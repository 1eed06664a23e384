#include "analytics/wordusage.h"

#include "analytics/analyticsscript.h"
#include "editing/sceneheadingtext.h"

#include <QHash>
#include <QRegularExpression>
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

} // namespace

QStringList WordUsage::words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:['\u2019-][A-Za-z]+)*"));
    QStringList found;
    QRegularExpressionMatchIterator it = word.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(0).toLower());
    return found;
}

QList<WordUsage::Statistics> WordUsage::build(const QList<ScreenplayBlock> &blocks)
{
    QSet<QString> characterWords;
    QSet<QString> locationWords;
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() == Character) {
            for (const QString &w : words(countedText(block)))
                characterWords.insert(w);
        } else if (block.type() == SceneHeading) {
            for (const QString &w : words(countedText(block)))
                locationWords.insert(w);
        }
    }

    QHash<QString, Statistics> records;
    for (const ScreenplayBlock &block : blocks) {
        const QString text = countedText(block);
        if (text.isEmpty())
            continue;
        for (const QString &w : words(text)) {
            Statistics &record = records[w];
            record.word = w;
            ++record.totalCount;
            ++*counterFor(record, block.type());
        }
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
