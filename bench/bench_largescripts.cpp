// Large scripts: opening and importing 1 000 to 20 000 scenes that each
// play at a location of their own (the catalogue holds one entry per
// scene), and a 1 000-page script of the usual mix.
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

GeneratedScript scriptFor(int argument)
{
    // Argument 0 stands for the 1 000-page script of the usual mix.
    return argument == 0 ? ScriptGenerator().generate(1000) : distinctLocations(argument);
}

QString writeProject(const QTemporaryDir &dir, int argument)
{
    const QString path = dir.filePath(QStringLiteral("large.qlne"));
    Project source;
    const GeneratedScript script = scriptFor(argument);
    source.editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    source.editor.saveProjectToFile(path);
    return path;
}

QString writeFdx(const QTemporaryDir &dir, int argument)
{
    const QString path = dir.filePath(QStringLiteral("large.fdx"));
    const GeneratedScript script = scriptFor(argument);
    FdxCodec::writeFile(path, {script.blocks, script.dualDialogues});
    return path;
}

void report(benchmark::State &state, const Project &project, int argument)
{
    state.counters["pages"] = project.editor.pageCount();
    state.counters["locations"] = double(project.document.sceneLocations().size());
    if (argument > 0)
        state.SetComplexityN(argument);
}

void openLargeProject(benchmark::State &state)
{
    const int argument = int(state.range(0));
    QTemporaryDir dir;
    const QString path = writeProject(dir, argument);
    Project project;
    for (auto _ : state) {
        if (!project.editor.openProjectFromFile(path))
            state.SkipWithError("open failed");
    }
    report(state, project, argument);
}
BENCHMARK(openLargeProject)
    ->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
BENCHMARK(openLargeProject)->Name("openLargeProject/1000-pages")->Arg(0)->Unit(benchmark::kMillisecond);

void importLargeFdx(benchmark::State &state)
{
    const int argument = int(state.range(0));
    QTemporaryDir dir;
    const QString path = writeFdx(dir, argument);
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
    report(state, *project, argument);
}
BENCHMARK(importLargeFdx)
    ->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
BENCHMARK(importLargeFdx)->Name("importLargeFdx/1000-pages")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
