// Page view painting: one frame of the visible pages, deep in a long script.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

void paintVisiblePages(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    QWidget window;
    auto *view = new ScreenplayViewport(&window);
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    view->setScrollBar(bar);
    view->setGeometry(0, 0, 1200, 1000);
    window.resize(1216, 1000);
    window.show();
    view->editor()->setScreenplayBlocks(script.blocks, script.dualDialogues);
    view->editor()->setCursorPosition(int(script.blocks.size()) / 2, 0);
    view->setZoomAnchoredToCursor(double(state.range(1)) / 100.0);
    view->scrollToCurrentCursor();
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view->render(&frame);
    state.counters["pages"] = view->editor()->pageCount();
}
BENCHMARK(paintVisiblePages)
    ->Args({150, 100})
    ->Args({150, 50})
    ->Args({600, 100})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    prepareBenchmarkApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
