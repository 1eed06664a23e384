// Production scene numbers of ProductionData: the numbers given at lock and
// the lettered numbers of scenes marked later (12A, 12B, 12AA ...).
#include "production/productiondata.h"

#include <QSet>

namespace {

bool isLetterSuffix(const QString &suffix)
{
    for (const QChar ch : suffix) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
            return false;
    }
    return true;
}

QString numberText(int number, const QString &suffix)
{
    return QString::number(number) + suffix;
}

bool fitsNumberText(int number, const QString &suffix)
{
    return numberText(number, suffix).size() <= ProductionData::MaxSceneNumberTextLength;
}

} // namespace

const ProductionData::ProductionScene *ProductionData::findScene(int blockId) const
{
    for (const ProductionScene &scene : m_scenes) {
        if (scene.sceneBlockId == blockId)
            return &scene;
    }
    return nullptr;
}

bool ProductionData::sceneNumberTaken(int number, const QString &suffix, int exceptBlockId) const
{
    for (const ProductionScene &scene : m_scenes) {
        if (scene.number == number && scene.suffix == suffix && scene.sceneBlockId != exceptBlockId)
            return true;
    }
    return false;
}

void ProductionData::assignSceneNumbers(const QList<int> &headingBlockIds)
{
    m_scenes.clear();
    QSet<int> seen;
    int number = 1;
    for (const int blockId : headingBlockIds) {
        // A heading passed twice keeps its first number instead of using up
        // a second one that no lookup could ever find.
        if (blockId <= 0 || seen.contains(blockId))
            continue;
        seen.insert(blockId);
        m_scenes.append({blockId, number++, QString()});
    }
}

bool ProductionData::isProductionScene(int blockId) const
{
    return blockId > 0 && findScene(blockId) != nullptr;
}

int ProductionData::sceneIdentity(int headingBlockId) const
{
    const ProductionScene *scene = findScene(headingBlockId);
    if (!scene)
        return headingBlockId;
    for (const ProductionScene &first : m_scenes) {
        if (first.number == scene->number && first.suffix == scene->suffix)
            return first.sceneBlockId;
    }
    return headingBlockId;
}

int ProductionData::sceneNumberForBlockId(int blockId) const
{
    const ProductionScene *scene = findScene(blockId);
    return scene ? scene->number : 0;
}

QString ProductionData::sceneNumberTextForBlockId(int blockId) const
{
    const ProductionScene *scene = findScene(blockId);
    return scene ? numberText(scene->number, scene->suffix) : QString();
}

// The letters for a scene placed after previousBlockId's scene (and before
// nextBlockId's): empty when none can be derived. *number receives the
// number the new scene shares with the previous one.
QString ProductionData::suggestedSuffix(int previousBlockId, int nextBlockId, int *number) const
{
    if (previousBlockId <= 0 || m_scenes.isEmpty())
        return QString();
    const ProductionScene *previous = nullptr;
    const ProductionScene *next = nullptr;
    for (const ProductionScene &scene : m_scenes) {
        if (scene.sceneBlockId == previousBlockId)
            previous = &scene;
        if (nextBlockId > 0 && scene.sceneBlockId == nextBlockId)
            next = &scene;
    }
    if (!previous)
        return QString();

    QString suffix;
    if (next && next->number == previous->number && !next->suffix.isEmpty()) {
        // Between 12 and 12A there is no letter left: 12AA sorts between.
        suffix = next->suffix + next->suffix.back();
    } else if (previous->suffix.isEmpty()) {
        suffix = QStringLiteral("A");
    } else if (previous->suffix.size() == 1 && previous->suffix.at(0) >= QLatin1Char('A')
               && previous->suffix.at(0) <= QLatin1Char('Y')) {
        suffix = QChar(previous->suffix.at(0).unicode() + 1);
    } else {
        return QString();
    }
    // A suffix read from a file is kept as read; never build on one that is
    // not made of capital letters.
    if (!isLetterSuffix(suffix))
        return QString();
    *number = previous->number;
    return suffix;
}

QString ProductionData::suggestedProductionSceneNumber(int previousBlockId, int nextBlockId) const
{
    int number = 0;
    const QString suffix = suggestedSuffix(previousBlockId, nextBlockId, &number);
    if (suffix.isEmpty() || !fitsNumberText(number, suffix) || sceneNumberTaken(number, suffix, 0))
        return QString();
    return numberText(number, suffix);
}

bool ProductionData::addProductionSceneWithSuffix(int blockId, int number, const QString &suffix)
{
    if (blockId <= 0 || number <= 0)
        return false;
    const QString letters = suffix.trimmed().toUpper();
    if (letters.isEmpty() || !isLetterSuffix(letters) || !fitsNumberText(number, letters))
        return false;
    if (findScene(blockId) || sceneNumberTaken(number, letters, 0))
        return false;
    m_scenes.append({blockId, number, letters});
    return true;
}

bool ProductionData::renumberProductionScene(int blockId, int number, const QString &suffix)
{
    if (blockId <= 0 || number <= 0)
        return false;
    const QString letters = suffix.trimmed().toUpper();
    if (!isLetterSuffix(letters) || !fitsNumberText(number, letters))
        return false;
    ProductionScene *scene = nullptr;
    for (ProductionScene &candidate : m_scenes) {
        if (candidate.sceneBlockId == blockId) {
            scene = &candidate;
            break;
        }
    }
    if (!scene || sceneNumberTaken(number, letters, blockId))
        return false;
    scene->number = number;
    scene->suffix = letters;
    return true;
}

bool ProductionData::copyProductionSceneNumber(int fromBlockId, int toBlockId)
{
    if (fromBlockId <= 0 || toBlockId <= 0 || findScene(toBlockId))
        return false;
    const ProductionScene *from = findScene(fromBlockId);
    if (!from)
        return false;
    const ProductionScene copy{toBlockId, from->number, from->suffix};
    m_scenes.append(copy);
    return true;
}

bool ProductionData::addProductionScene(int blockId, int previousBlockId, int nextBlockId)
{
    if (blockId <= 0 || findScene(blockId))
        return false;
    int number = 0;
    const QString suffix = suggestedSuffix(previousBlockId, nextBlockId, &number);
    // The same length limit as the suggestion, so that no path makes a
    // number text wider than the margins hold.
    if (suffix.isEmpty() || !fitsNumberText(number, suffix) || sceneNumberTaken(number, suffix, 0))
        return false;
    m_scenes.append({blockId, number, suffix});
    return true;
}
