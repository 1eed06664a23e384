// Analytics on a real 120-page script: every statistic and report the
// analytics windows build, each from the cached pagination, with beats
// spread over the rail for the beat reports.
#include "benchmain.h"

#include "beats/beatrail.h"
#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct BigFish
{
    BigFish()
    {
        FdxCodec::Script script;
        FdxCodec::readFile(QStringLiteral(QUILLANE_SHARED_DATA_DIR "/fdx/Big-Fish.fdx"), script);
        editor.setDocument(&document);
        editor.setBeatRail(&rail);
        rail.setBeats(document.beats());
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        const double page = editor.screenplayLayout().printableHeight();
        rail.setPrintablePageHeightForTesting(page);
        // A beat every two pages, an act ending every forty.
        for (int p = 0; p < editor.pageCount(); p += 2) {
            BeatData beat;
            beat.id = p;
            beat.manualTopY = p * page;
            beat.height = int(page);
            beat.title = QStringLiteral("Beat on page %1").arg(p + 1);
            beat.description = QStringLiteral("What happens.");
            beat.endsAct = p > 0 && p % 40 == 0 ? p / 40 : 0;
            document.beats()->append(beat);
        }
        rail.rebuildBeatTimingData();
        const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.analyticsScenes();
        middleScene = scenes.at(scenes.size() / 2).sceneBlockId;
    }

    ScreenplayDocument document;
    BeatRail rail;
    ScreenplayEditor editor;
    int middleScene = -1;
};

BigFish &bigFish()
{
    static BigFish *fixture = new BigFish;
    return *fixture;
}

void measure(benchmark::State &state, const std::function<qsizetype(BigFish &)> &build)
{
    BigFish &f = bigFish();
    qsizetype size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = build(f));
    state.counters["pages"] = f.editor.pageCount();
    state.counters["size"] = double(size);
}

#define ANALYTICS_BENCHMARK(name, expression)                                                    \
    void name(benchmark::State &state)                                                             \
    {                                                                                              \
        measure(state, [](BigFish &f) { return qsizetype(expression); });                          \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

ANALYTICS_BENCHMARK(sceneList, f.editor.productionAnalyticsScenes().size());
ANALYTICS_BENCHMARK(charactersInScene, f.editor.charactersInScene(f.middleScene).size());
ANALYTICS_BENCHMARK(scenePageEighths, f.editor.productionScenePageEighths(f.middleScene));
ANALYTICS_BENCHMARK(characterStatistics,
                    f.editor.buildProductionCharacterStatistics(QStringLiteral("EDWARD")).scenes.size());
ANALYTICS_BENCHMARK(characterNames, f.editor.productionCharacterNames().size());
ANALYTICS_BENCHMARK(characterReport, f.editor.buildCharacterAnalyticsReport().size());
ANALYTICS_BENCHMARK(locationStatistics,
                    f.editor.buildProductionLocationStatistics(QStringLiteral("HOSPITAL ROOM")).sceneCount);
ANALYTICS_BENCHMARK(locationScenes, f.editor.locationScenes(QStringLiteral("HOSPITAL ROOM")).size());
ANALYTICS_BENCHMARK(locationReport, f.editor.buildLocationAnalyticsReport(true).size());
ANALYTICS_BENCHMARK(wordUsage, f.editor.buildWordUsageStatistics().size());
// Locked, the production forms first rebuild the latest-revisions view:
// every printed page cut out with the places the pagination gave it.
void lockedCharacterReport(benchmark::State &state)
{
    static BigFish *locked = [] {
        BigFish *fixture = new BigFish;
        fixture->editor.assignProductionSceneNumbers();
        fixture->document.setScriptLocked(true);
        return fixture;
    }();
    qsizetype size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = locked->editor.buildCharacterAnalyticsReport().size());
    state.counters["size"] = double(size);
}
BENCHMARK(lockedCharacterReport)->Unit(benchmark::kMillisecond);

ANALYTICS_BENCHMARK(timelineReport, f.rail.buildTimelineReport().size());
ANALYTICS_BENCHMARK(beatAnalyticsReport, f.rail.buildBeatAnalyticsReport().size());
ANALYTICS_BENCHMARK(actAnalyticsReport, f.rail.buildActAnalyticsReport().size());

} // namespace

QUILLANE_BENCHMARK_MAIN()
