// Typing: one letter in the middle of an Action paragraph, with the
// re-layout it triggers, at three script lengths.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplayeditor.h"

#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// The same block at every length: the scripts share their beginning (the
// generator is deterministic), so the edit has the same surroundings and
// only the length of the script differs.
int editedBlock()
{
    const GeneratedScript script = ScriptGenerator().generate(30);
    const int middle = int(script.blocks.size()) / 2;
    for (int i = middle; i < script.blocks.size(); ++i) {
        if (script.blocks.at(i).type() == Action && script.blocks.at(i).text().size() > 120)
            return i;
    }
    return middle;
}

void keystroke(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    static const int block = editedBlock();
    editor.setCursorPosition(block, int(script.blocks.at(block).text().size()) / 2);
    editor.rebuildEntireLayout();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    int typed = 0;
    for (auto _ : state) {
        editor.keyPress(&letter);
        // Keep the paragraph's length steady: now and then take the letters
        // back outside the measured time.
        if (++typed == 40) {
            state.PauseTiming();
            for (int i = 0; i < typed; ++i)
                editor.keyPress(&backspace);
            typed = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pages"] = editor.pageCount();
}
BENCHMARK(keystroke)->Arg(30)->Arg(120)->Arg(480)->Unit(benchmark::kMicrosecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
