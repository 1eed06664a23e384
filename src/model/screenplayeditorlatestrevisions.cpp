// The latest-revisions view of a locked script: every printed page of the
// main script, or of the latest locked revision that replaces it, as one
// page unit with its own blocks and pagination; and the jumps to a block of
// that view.
#include "model/screenplayeditor.h"

#include "model/screenplaydocument.h"
#include "production/revisionpages.h"

#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcProductionNav, "quillane.production.navigation", QtWarningMsg)

namespace {

// The sub-page number a suffix's trailing letters name (A 1, Z 26, AA 27);
// for other text, its last character's code less 64, as stored files have it.
int subPageIndexOf(const QString &letters)
{
    if (letters.isEmpty())
        return 0;
    int index = 0;
    for (const QChar c : letters) {
        if (c < u'A' || c > u'Z' || index > (INT_MAX - 26) / 26)
            return letters.back().unicode() - 64;
        index = index * 26 + (c.unicode() - u'A' + 1);
    }
    return index;
}

} // namespace

// A page laid out alone, as its unit shows it; without the ALT rail, whose
// markers belong to the main script's pagination.
QList<LayoutItem> ScreenplayEditor::unitLayoutItems(const QList<ScreenplayBlock> &blocks) const
{
    return Paginator(m_screenplayLayout, blocks, m_dualDialogues, nullptr).buildLayoutItems();
}

QString ScreenplayEditor::revisionPageSuffix(const ScreenplayRevision &revision, int subPageIndex) const
{
    if (subPageIndex < 1)
        return revision.pageSuffix;
    const auto custom = revision.customPageSuffixes.constFind(subPageIndex);
    if (custom != revision.customPageSuffixes.cend())
        return *custom;
    return revision.pageSuffix + RevisionPages::subPageLetters(subPageIndex);
}

void ScreenplayEditor::rebuildLatestRevisionPageUnits()
{
    m_latestRevisionPageUnits.clear();
    if (!m_document || !m_document->isScriptLocked())
        return;
    const QList<ScreenplayBlock> &main = mainScriptBlocks();
    if (main.isEmpty())
        return;
    const QList<LayoutItem> items = mainScriptLayoutItems();
    const int pages = RevisionPages::pageCount(items);
    QSet<int> expanded;
    for (int page = 1; page <= pages; ++page)
        appendLatestRevisionPageUnit(page, QString(), RevisionPages::cutBlocks(main, items, page - 1),
                                     0, expanded);
}

// The page, or the pages of its latest locked revision, recursively for
// their own sub-pages. A revision is opened out once at most, so suffixes
// that point back at each other cannot send the walk round in circles.
void ScreenplayEditor::appendLatestRevisionPageUnit(int pageNumber, const QString &suffix,
                                                    const QList<ScreenplayBlock> &blocks,
                                                    int sourceRevisionId, QSet<int> &expanded)
{
    if (pageNumber <= 0 || blocks.isEmpty())
        return;
    const ScreenplayRevision *latest = latestLockedRevisionForPage(pageNumber, suffix);
    if (latest && latest->id != sourceRevisionId && !expanded.contains(latest->id)) {
        expanded.insert(latest->id);
        const ScreenplayRevision replacement = *latest;
        const QList<LayoutItem> items = unitLayoutItems(replacement.blocks);
        const int subPages = std::max(1, RevisionPages::pageCount(items));
        for (int k = 0; k < subPages; ++k)
            appendLatestRevisionPageUnit(pageNumber, revisionPageSuffix(replacement, k),
                                         RevisionPages::cutBlocks(replacement.blocks, items, k),
                                         replacement.id, expanded);
        return;
    }

    LatestRevisionPageUnit unit;
    unit.pageNumber = pageNumber;
    unit.pageSuffix = suffix;
    unit.labelSuffix = suffix;
    unit.revisionId = sourceRevisionId;
    if (sourceRevisionId > 0) {
        if (const ScreenplayRevision *source = revisionById(sourceRevisionId)) {
            const int subPage = suffix.startsWith(source->pageSuffix)
                ? subPageIndexOf(suffix.mid(source->pageSuffix.size()))
                : 0;
            const QString custom = source->customPageSuffixes.value(subPage);
            if (!custom.isEmpty())
                unit.labelSuffix = custom;
        }
    }
    unit.blocks = blocks;
    unit.layoutItems = unitLayoutItems(blocks);
    m_latestRevisionPageUnits.append(unit);
}

QList<ScreenplayBlock> ScreenplayEditor::latestRevisionScreenplayBlocks()
{
    if (!m_document || !m_document->isScriptLocked())
        return {};
    rebuildLatestRevisionPageUnits();
    QList<ScreenplayBlock> blocks;
    for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits))
        blocks.append(unit.blocks);
    return blocks;
}

bool ScreenplayEditor::goToProductionBlockId(int blockId)
{
    if (blockId <= 0 || !m_document)
        return false;
    if (!m_document->isScriptLocked())
        return goToBlockId(blockId);
    rebuildLatestRevisionPageUnits();
    int revisionId = -1;
    for (const LatestRevisionPageUnit &unit : std::as_const(m_latestRevisionPageUnits)) {
        const bool holds = std::any_of(unit.blocks.cbegin(), unit.blocks.cend(),
                                       [blockId](const ScreenplayBlock &b) { return b.blockId() == blockId; });
        if (holds) {
            revisionId = unit.revisionId;
            break;
        }
    }
    if (revisionId < 0)
        return false;
    if (revisionId > 0) {
        bool opened = true;
        if (!m_revisionMode)
            opened = enterRevisionMode(revisionId);
        else if (m_activeRevisionId != revisionId)
            opened = switchActiveRevision(revisionId, 0);
        if (!opened)
            return false;
        qCDebug(lcProductionNav) << "PRODUCTION NAV AFTER SWITCH:" << m_revisionMode
                                 << m_activeRevisionId << blockId;
    } else {
        setMainScriptViewMode(Original);
        qCDebug(lcProductionNav) << "PRODUCTION NAV ORIGINAL:" << blockId << m_revisionMode
                                 << m_activeRevisionId;
        if (m_revisionMode)
            leaveRevisionMode();
    }
    return goToBlockId(blockId);
}

bool ScreenplayEditor::goToProductionCharacterDialogue(int cueBlockId)
{
    return goToProductionBlockId(cueBlockId) && goToCharacterDialogue(cueBlockId);
}

bool ScreenplayEditor::goToProductionAfterDualDialogue(int dualBlockId)
{
    if (!goToProductionBlockId(dualBlockId))
        return false;
    for (int i = 0; i + 1 < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() != dualBlockId)
            continue;
        if (m_screenplayBlocks.at(i).type() != DualDialogue)
            return false;
        return goToBlockId(m_screenplayBlocks.at(i + 1).blockId());
    }
    return false;
}
