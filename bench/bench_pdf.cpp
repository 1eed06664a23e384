// PDF export of a 120-page script through the paged renderer.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Only the export is timed: the script is loaded before the loop, and each iteration writes to the
// same path in a temporary directory that is removed when dir goes out of scope.
void exportPdf(benchmark::State &state)
{
    // Declared before the editor so that it is destroyed after it, since the editor holds on to
    // its address.
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    QString reason;
    for (auto _ : state) {
        if (!editor.writePdfFile(path, false, ScreenplayEditor::PdfWatermarkOptions(), &reason))
            state.SkipWithError(qPrintable(reason));
    }
    state.counters["pages"] = editor.pageCount();
}
BENCHMARK(exportPdf)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
