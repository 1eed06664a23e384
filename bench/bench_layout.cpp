// Pagination: a full layout pass, and the re-layout after a one-letter edit.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplayeditor.h"

#include <benchmark/benchmark.h>

namespace {

void fullLayout(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    for (auto _ : state)
        editor.rebuildEntireLayout();
    state.counters["pages"] = editor.pageCount();
}
BENCHMARK(fullLayout)->Arg(30)->Arg(120)->Arg(480)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
