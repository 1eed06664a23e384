// Project files and FDX: saving and opening a 120-page project with
// formatting, beats and page notes, and importing a real 120-page FDX file.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// An editor with a document and rails, holding a generated script with
// bold runs, beats and page notes.
struct Project
{
    // The editor is declared after the document and the rails it is given pointers to, so it is
    // destroyed before them.
    explicit Project(int pages)
    {
        editor.setDocument(&document);
        editor.setAltRail(&altRail);
        editor.setBeatRail(&beatRail);
        beatRail.setBeats(document.beats());
        GeneratedScript script = ScriptGenerator().generate(pages);
        for (int i = 0; i < script.blocks.size(); i += 7) {
            ScreenplayBlock &block = script.blocks[i];
            // The bold run covers characters 2 to 7, so only a text longer than 10 gets one and
            // the range always ends inside it.
            if (block.text().size() > 10) {
                TextFormatRange bold;
                bold.start = 2;
                bold.length = 6;
                bold.bold = true;
                block.formatRanges().append(bold);
            }
        }
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        // One beat for every second page, so 120 pages give 60 beats, with ids 0 to 118.
        for (int b = 0; b < pages; b += 2) {
            BeatData beat;
            beat.id = b;
            beat.manualTopY = b * 860.0;
            beat.title = QStringLiteral("Beat %1").arg(b);
            beat.description = QStringLiteral("What happens\nand why.");
            beat.color = QColor(200, 220, 255);
            document.beats()->append(beat);
        }
        // Every tenth page gets a note: for 120 pages that is twelve, from page 1 to page 111.
        for (int p = 0; p < pages; p += 10)
            editor.setPageNote(p, QStringLiteral("Note on page %1").arg(p + 1), ScreenplayEditor::Blue);
    }

    ScreenplayDocument document;
    AltRail altRail;
    BeatRail beatRail;
    ScreenplayEditor editor;
};

void saveProject(benchmark::State &state)
{
    Project project(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qlne"));
    // The path stays the same, so every save after the first replaces an existing file.
    for (auto _ : state) {
        if (!project.editor.saveProjectToFile(path))
            state.SkipWithError("save failed");
    }
    state.counters["pages"] = project.editor.pageCount();
}
BENCHMARK(saveProject)->Arg(120)->Unit(benchmark::kMillisecond);

void openProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qlne"));
    {
        // The source lives only in this scope. It is gone before anything is timed, and the file
        // is all that is left of it.
        Project source(int(state.range(0)));
        source.editor.saveProjectToFile(path);
    }
    // A project of one page, wired like the source, takes the opened file. The pages counter then
    // shows that the long script really came in, since it would otherwise stay near 1.
    Project project(1);
    for (auto _ : state) {
        if (!project.editor.openProjectFromFile(path))
            state.SkipWithError("open failed");
    }
    state.counters["pages"] = project.editor.pageCount();
}
BENCHMARK(openProject)->Arg(120)->Unit(benchmark::kMillisecond);

void importBigFish(benchmark::State &state)
{
    const QString path = QStringLiteral(QUILLANE_SHARED_DATA_DIR "/fdx/Big-Fish.fdx");
    ScreenplayEditor editor;
    for (auto _ : state) {
        // A fresh script for each run, so nothing from the previous import is carried over. The
        // figure covers both reading the file and handing its blocks to the editor.
        FdxCodec::Script script;
        if (!FdxCodec::readFile(path, script)) {
            // SkipWithError does not leave a range-based loop by itself, hence the break, which
            // also keeps a failed import from reaching the editor.
            state.SkipWithError("import failed");
            break;
        }
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    }
    state.counters["pages"] = editor.pageCount();
}
BENCHMARK(importBigFish)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
