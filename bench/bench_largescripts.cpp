// Large scripts: opening and importing 1 000 to 20 000 scenes that each
// play at a location of their own (the catalogue holds one entry per
// scene), a 1 000-page script of the usual mix, and pasting thousands of
// scenes into the middle of a script and undoing it.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Project
{
    Project()
    {
        editor.setDocument(&document);
        editor.setAltRail(&altRail);
        editor.setBeatRail(&beatRail);
        beatRail.setBeats(document.beats());
    }

    ScreenplayDocument document;
    AltRail altRail;
    BeatRail beatRail;
    ScreenplayEditor editor;
};

// n scenes, each a heading with a location of its own, one line of action
// and a line of dialogue from one of a hundred characters.
GeneratedScript distinctLocations(int scenes)
{
    GeneratedScript script;
    auto add = [&script](ScreenplayBlockType type, const QString &text) {
        script.blocks.append(ScreenplayBlock(script.nextBlockId++, type, text));
    };
    for (int i = 0; i < scenes; ++i) {
        add(SceneHeading, QStringLiteral("INT. LOCATION NUMBER %1 — DAY").arg(i));
        add(Action, QStringLiteral("Something happens in scene %1.").arg(i));
        add(Character, QStringLiteral("PERSON %1").arg(i % 100));
        add(Dialogue, QStringLiteral("A line of dialogue."));
    }
    return script;
}

// 0 scenes stands for the 1 000-page script of the usual mix.
GeneratedScript scriptFor(int scenes)
{
    return scenes == 0 ? ScriptGenerator().generate(1000) : distinctLocations(scenes);
}

QString writeProject(const QTemporaryDir &dir, int scenes)
{
    const QString path = dir.filePath(QStringLiteral("large.qlne"));
    Project source;
    const GeneratedScript script = scriptFor(scenes);
    source.editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    source.editor.saveProjectToFile(path);
    return path;
}

QString writeFdx(const QTemporaryDir &dir, int scenes)
{
    const QString path = dir.filePath(QStringLiteral("large.fdx"));
    const GeneratedScript script = scriptFor(scenes);
    FdxCodec::writeFile(path, {script.blocks, script.dualDialogues});
    return path;
}

void report(benchmark::State &state, const Project &project, int scenes)
{
    state.counters["pages"] = project.editor.pageCount();
    state.counters["locations"] = double(project.document.sceneLocations().size());
    if (scenes > 0)
        state.SetComplexityN(scenes);
}

void openProject(benchmark::State &state, int scenes)
{
    QTemporaryDir dir;
    const QString path = writeProject(dir, scenes);
    Project project;
    for (auto _ : state) {
        if (!project.editor.openProjectFromFile(path))
            state.SkipWithError("open failed");
    }
    report(state, project, scenes);
}

void openDistinctLocations(benchmark::State &state)
{
    openProject(state, int(state.range(0)));
}
BENCHMARK(openDistinctLocations)
    ->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void open1000Pages(benchmark::State &state)
{
    openProject(state, 0);
}
BENCHMARK(open1000Pages)->Unit(benchmark::kMillisecond);

void importFdx(benchmark::State &state, int scenes)
{
    QTemporaryDir dir;
    const QString path = writeFdx(dir, scenes);
    std::unique_ptr<Project> project;
    for (auto _ : state) {
        // A fresh project each time: an import asks first when there is
        // unsaved work.
        state.PauseTiming();
        project = std::make_unique<Project>();
        state.ResumeTiming();
        if (!project->editor.importFdxFile(path))
            state.SkipWithError("import failed");
    }
    report(state, *project, scenes);
}

void importDistinctLocations(benchmark::State &state)
{
    importFdx(state, int(state.range(0)));
}
BENCHMARK(importDistinctLocations)
    ->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void import1000Pages(benchmark::State &state)
{
    importFdx(state, 0);
}
BENCHMARK(import1000Pages)->Unit(benchmark::kMillisecond);

// Pasting n recognised scenes into the middle of an n-scene script, then
// undoing the paste.
void pasteAndUndo(benchmark::State &state)
{
    const int scenes = int(state.range(0));
    QString text;
    for (int i = 0; i < scenes; ++i)
        text += QStringLiteral("INT. PASTED PLACE %1 - NIGHT\n\nIt rains.\n\nNORA\nHello.\n\n").arg(i);
    Project project;
    const QList<ScreenplayBlock> pasted = project.editor.recognizePastedScreenplay(text);
    const GeneratedScript script = distinctLocations(scenes);
    for (auto _ : state) {
        state.PauseTiming();
        project.editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        project.editor.setCursorPosition(int(script.blocks.size()) / 2, 0);
        state.ResumeTiming();
        project.editor.insertPastedScreenplay(pasted);
        project.editor.performUndo();
    }
    state.SetComplexityN(scenes);
}
BENCHMARK(pasteAndUndo)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
