// Revision mode on a locked script: opening a new revision of a page (the
// page cut out and the revision laid out), going back to the main script,
// and building the latest-revisions view of a script with revised pages.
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

// Revises and locks the page with the given index, its text doubled so it
// grows onto a sub-page.
void lockGrownRevision(LockedScript &locked, int pageIndex)
{
    ScreenplayRevision *revision = locked.editor.createRevisionForPage(pageIndex, 0);
    for (ScreenplayBlock &block : revision->blocks) {
        if (block.type() == Action)
            block.setText(block.text() + QLatin1Char(' ') + block.text());
    }
    ScreenplayRevisionRelease *release = locked.document.createRevisionRelease();
    revision->releaseId = release->id;
    locked.document.lockRevision(revision->id);
}

// The view as the revision menu, a production jump and an "all instances"
// tag assignment build it: every page of the locked script and of the
// revisions on the way.
void buildLatestRevisionView(benchmark::State &state)
{
    LockedScript locked(int(state.range(0)));
    for (int page : {11, 39, 80})
        lockGrownRevision(locked, page);
    for (auto _ : state)
        locked.editor.prepareLatestRevisionView();
    state.counters["units"] = double(locked.editor.latestRevisionPageUnitsValue().size());
    state.counters["pages"] = locked.editor.pageCount();
}
BENCHMARK(buildLatestRevisionView)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
