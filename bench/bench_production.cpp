// The production manager on a full production: 120 scenes, 500 items with
// two tags each, 60 people and three custom fields in use.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productionmanager.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

// The constructor builds the whole production, so a benchmark only declares one of these before
// its loop. The document comes first among the members because they are destroyed in reverse
// order, and it must outlive the editor that points at it.
struct Production
{
    ScreenplayDocument document;
    ScreenplayEditor editor;

    Production()
    {
        // A heading every few blocks gives 120 scenes.
        GeneratedScript script = ScriptGenerator().generate(150);
        QList<ScreenplayBlock> blocks;
        QList<int> scenes;
        for (const ScreenplayBlock &block : script.blocks) {
            if (block.type() == SceneHeading) {
                // Headings after the 120th are dropped but the blocks under them stay, so their
                // text joins the last scene. No dual dialogue block is dropped, so the script's
                // whole map still matches.
                if (scenes.size() == 120)
                    continue;
                scenes.append(block.blockId());
            }
            blocks.append(block);
        }
        editor.setDocument(&document);
        editor.setScreenplayBlocks(blocks, script.dualDialogues);
        document.setScriptLocked(true);
        ProductionData &data = *document.productionData();
        data.assignSceneNumbers(scenes);
        const int fields[] = {data.findOrCreateField(QStringLiteral("Colour"), ProductionData::Text),
                              data.findOrCreateField(QStringLiteral("Ready"), ProductionData::Checkbox),
                              data.findOrCreateField(QStringLiteral("Due"), ProductionData::Date)};
        // Department ids are taken to run from 1 to this count without gaps: both loops below
        // build an id as 1 plus a remainder.
        const int departments = int(data.departments().size());
        for (int i = 0; i < 500; ++i) {
            const int item = data.findOrCreateItem(QStringLiteral("Item %1").arg(i));
            data.setItemNotes(item, i % 3 ? QString() : QStringLiteral("Note"));
            data.setItemFieldValue(item, fields[i % 3], QStringLiteral("1"));
            for (int t = 0; t < 2; ++t) {
                ProductionData::ProductionTag tag;
                tag.itemId = item;
                tag.text = QStringLiteral("Item %1").arg(i);
                // Steps of 7 spread the items over the scenes, and the second tag lands 31 scenes
                // further on, wrapping at the end: with 120 scenes, item 20 is tagged at indexes
                // 20 and 51.
                tag.sceneBlockId = scenes.at((i * 7 + t * 31) % scenes.size());
                tag.departmentIds = {1 + (i + t) % departments};
                data.addTag(tag);
            }
        }
        for (int i = 0; i < 60; ++i) {
            ProductionData::Person person;
            person.name = QStringLiteral("Person %1 Name").arg(i);
            person.departmentIds = {1 + i % departments};
            // Days stay within 1 to 28, which exist in every month: person 13 gets 14 February.
            person.hireDate = QDate(2026, 1 + i % 12, 1 + i % 28);
            data.addPerson(person);
        }
    }
};

void openManager(benchmark::State &state)
{
    Production production;
    for (auto _ : state) {
        ProductionManager manager(production.document.productionData(), &production.document,
                                  &production.editor, nullptr);
        manager.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(manager.tabs());
        // Hiding the manager and flushing deferred deletions stay off the clock; flushing each
        // round keeps doomed objects from piling up.
        state.PauseTiming();
        manager.hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["scenes"] = double(production.editor.productionAnalyticsScenes().size());
}
BENCHMARK(openManager)->Unit(benchmark::kMillisecond);

void switchTabs(benchmark::State &state)
{
    Production production;
    // One manager serves the whole run, so its construction is not timed.
    ProductionManager manager(production.document.productionData(), &production.document,
                              &production.editor, nullptr);
    manager.show();
    QApplication::processEvents();
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % manager.tabs()->count();
        manager.showSection(tab);
        // repaint paints at once, where update would only queue the painting.
        manager.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(switchTabs)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
