// Revision mode on a locked script: opening a new revision of a page (the
// page cut out and the revision laid out) and going back to the main script.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <benchmark/benchmark.h>

namespace {

struct LockedScript
{
    ScreenplayDocument document;
    ScreenplayEditor editor;

    explicit LockedScript(int pages)
    {
        const GeneratedScript script = ScriptGenerator().generate(pages);
        editor.setDocument(&document);
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        editor.assignProductionSceneNumbers();
        document.setScriptLocked(true);
    }
    int middlePage() const { return editor.pageCount() / 2; }
};

void enterNewRevision(benchmark::State &state)
{
    LockedScript locked(int(state.range(0)));
    const int page = locked.middlePage();
    for (auto _ : state) {
        ScreenplayRevision *revision = locked.editor.createRevisionForPage(page, 0);
        locked.editor.enterRevisionMode(revision->id);
        state.PauseTiming();
        locked.editor.leaveRevisionMode();
        locked.document.clearRevisions();
        state.ResumeTiming();
    }
    state.counters["pages"] = locked.editor.pageCount();
}
BENCHMARK(enterNewRevision)->Arg(150)->Unit(benchmark::kMillisecond);

void leaveRevision(benchmark::State &state)
{
    LockedScript locked(int(state.range(0)));
    const int id = locked.editor.createRevisionForPage(locked.middlePage(), 0)->id;
    for (auto _ : state) {
        state.PauseTiming();
        locked.editor.enterRevisionMode(id);
        state.ResumeTiming();
        locked.editor.leaveRevisionMode();
    }
    state.counters["pages"] = locked.editor.pageCount();
}
BENCHMARK(leaveRevision)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
