// Analytics on a real 120-page script: every statistic and report the
// analytics windows build, each from the cached pagination, with beats
// spread over the rail for the beat reports.
#include "benchmain.h"

#include "analytics/beatanalyticsdialog.h"
#include "beats/beatrail.h"
#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <functional>

namespace {

// Document, beat rail and editor wired together as one program would hold them. The editor is
// declared last and so is destroyed first, while the document and the rail it was given pointers
// to still exist.
struct BigFish
{
    BigFish()
    {
        FdxCodec::Script script;
        FdxCodec::readFile(QStringLiteral(QUILLANE_SHARED_DATA_DIR "/fdx/Big-Fish.fdx"), script);
        editor.setDocument(&document);
        editor.setBeatRail(&rail);
        // The rail gets the document's own beat list while it is still empty. The beats appended
        // to that list below are therefore the rail's beats too, and its timing has to be rebuilt
        // once they are in.
        rail.setBeats(document.beats());
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        const double page = editor.screenplayLayout().printableHeight();
        // The printable height of the laid out page serves both as the rail's page height and as
        // the step between beats, so a beat with manualTopY p * page starts exactly at the top of
        // page p, counted from 0.
        rail.setPrintablePageHeightForTesting(page);
        // A beat every two pages, an act ending every forty.
        for (int p = 0; p < editor.pageCount(); p += 2) {
            BeatData beat;
            beat.id = p;
            beat.manualTopY = p * page;
            beat.height = int(page);
            beat.title = QStringLiteral("Beat on page %1").arg(p + 1);
            beat.description = QStringLiteral("What happens.");
            // Page 0 is kept from ending an act, and 0 means that the beat ends none: p = 40 gives
            // 1, p = 80 gives 2, p = 42 gives 0.
            beat.endsAct = p > 0 && p % 40 == 0 ? p / 40 : 0;
            document.beats()->append(beat);
        }
        rail.rebuildBeatTimingData();
        // The scene halfway down the list, index 2 of 5, is the one the benchmarks of a single
        // scene ask for. The ids exist only after the blocks are set.
        const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.analyticsScenes();
        middleScene = scenes.at(scenes.size() / 2).sceneBlockId;
    }

    ScreenplayDocument document;
    BeatRail rail;
    ScreenplayEditor editor;
    int middleScene = -1;
};

// Built on the first call rather than when the benchmarks are registered, and never deleted. All
// the reports that go through measure() share this one fixture, so an expression measured there
// must not change the script or the beats.
BigFish &bigFish()
{
    static BigFish *fixture = new BigFish;
    return *fixture;
}

// Fetches the fixture before the loop, so that importing and laying out the script stays out of
// the figure. Handing the result to DoNotOptimize keeps the compiler from dropping the call whose
// time is wanted.
void measure(benchmark::State &state, const std::function<qsizetype(BigFish &)> &build)
{
    BigFish &f = bigFish();
    qsizetype size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = build(f));
    state.counters["pages"] = f.editor.pageCount();
    // The result of the last run. For most reports it is a number of entries, but for
    // scenePageEighths it is the measured length itself.
    state.counters["size"] = double(size);
}

// Defines a benchmark function and registers it under the same name. The expression sees the
// fixture as f and must convert to qsizetype, which is why reports are passed with .size(). The
// macro leaves out the last semicolon, so each use supplies it.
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
    // A second fixture of its own, because numbering the scenes and locking the script would
    // change what the benchmarks on bigFish() measure. Being static, it is set up once even when
    // the library calls this function several times to find its iteration count.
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

// The Beat Analytics window on a plan of n beats, from its construction to
// its first frame on screen, in its Interactive view (the cards) and in
// its Overview (the report).
struct BeatPlan
{
    // The beats stand ten to a page: with a page of 700, beat 1 is at 0, beat 2 at 70 and beat 11
    // at 700. The list is declared before the rail, so it outlives the rail that points to it.
    explicit BeatPlan(int count)
    {
        rail.setBeats(&beats);
        const double page = 700.0;
        rail.setPrintablePageHeightForTesting(page);
        for (int i = 0; i < count; ++i) {
            BeatData beat;
            beat.id = i + 1;
            beat.manualTopY = i * page / 10.0;
            beat.height = 40;
            beat.title = QStringLiteral("Beat number %1 of the plan").arg(i + 1);
            beat.description = QStringLiteral("What happens in this beat, told in a sentence or two so that "
                                              "the card wraps its text over a few lines.");
            beat.color = QColor::fromHsv(i * 37 % 360, 60, 245);
            // Every tenth beat is a setup paid off five beats later. Ids are one above the index,
            // hence i + 6: index 10 is beat 11 and its payoff is beat 16, at index 15. The test i
            // + 5 < count makes sure that beat exists.
            beat.isSetup = i % 10 == 0 && i + 5 < count;
            beat.payoffBeatId = beat.isSetup ? i + 6 : -1;
            beat.timeAdjustmentSeconds = i % 7 == 0 ? 30 : 0;
            // With 500 beats the divisor is 126, so the beats at 126, 252 and 378 end acts 1, 2
            // and 3. The + 1 keeps the divisor above zero for plans of fewer than four beats.
            beat.endsAct = i > 0 && i % (count / 4 + 1) == 0 ? std::min(5, i / (count / 4 + 1)) : 0;
            beats.append(beat);
        }
        rail.rebuildBeatTimingData();
    }

    QList<BeatData> beats;
    BeatRail rail;
};

void beatAnalyticsWindow(benchmark::State &state, bool overview)
{
    BeatPlan plan(int(state.range(0)));
    for (auto _ : state) {
        // The window lives for one run only, so its destruction at the end of the loop body is
        // part of the figure as well.
        BeatAnalyticsDialog window(&plan.rail);
        // The view is chosen before the window is shown, so the first frame painted is already
        // that of the report.
        if (overview)
            window.findChild<QComboBox *>()->setCurrentText(QStringLiteral("Overview"));
        window.show();
        QApplication::processEvents();
        // repaint() paints at once instead of queuing, so a full frame is done before the run
        // ends.
        window.repaint();
    }
    state.SetComplexityN(state.range(0));
}

void beatAnalyticsCards(benchmark::State &state) { beatAnalyticsWindow(state, false); }
void beatAnalyticsOverview(benchmark::State &state) { beatAnalyticsWindow(state, true); }
// 500 to 4 000 beats, each figure over a second of runs, fitted to n log n.
void beatPlanSizes(benchmark::internal::Benchmark *run)
{
    for (const int beats : {500, 1000, 2000, 4000})
        run->Arg(beats);
    run->MinTime(1.0)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
}
BENCHMARK(beatAnalyticsCards)->Apply(beatPlanSizes);
BENCHMARK(beatAnalyticsOverview)->Apply(beatPlanSizes);

} // namespace

QUILLANE_BENCHMARK_MAIN()
