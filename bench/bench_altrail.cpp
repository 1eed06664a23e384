// The ALT rail on a long script with many ALTs: the hit test behind a click
// in the rail column, a whole press there, a full layout placing the markers
// and a painted frame with markers on it.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "beats/altrail.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 150;

// A page view holding a generated script with `alts` ALTs spread evenly
// through it, each over the block after its anchor.
struct RailScene
{
    explicit RailScene(int alts)
    {
        view = new ScreenplayViewport(&window);
        view->setScrollBar(new QScrollBar(Qt::Vertical, &window));
        view->setGeometry(0, 0, 1200, 1000);
        window.resize(1216, 1000);
        window.show();
        const GeneratedScript script = ScriptGenerator().generate(kPages);
        editor()->setScreenplayBlocks(script.blocks, script.dualDialogues);
        const QList<ScreenplayBlock> &blocks = editor()->screenplayBlocks();
        const int step = std::max(2, int(blocks.size()) / std::max(1, alts));
        for (int i = 0; i < alts; ++i) {
            const int anchor = std::min(int(blocks.size()) - 2, i * step);
            view->altRail().addMarker(blocks.at(anchor).blockId(), QStringLiteral("Take %1").arg(i),
                                      {blocks.at(anchor + 1).blockId()});
        }
        editor()->refreshLayout();
    }

    ScreenplayEditor *editor() const { return view->editor(); }

    QWidget window;
    ScreenplayViewport *view = nullptr;
};

// The worst case: a y no marker covers, so every marker is looked at.
void markerAtDocumentY(benchmark::State &state)
{
    RailScene scene(int(state.range(0)));
    const double y = scene.editor()->documentHeight() + 100.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->altRail().markerAtDocumentY(y));
    state.counters["pages"] = scene.editor()->pageCount();
}
BENCHMARK(markerAtDocumentY)->Arg(100)->Unit(benchmark::kMicrosecond);

// A press in the rail column beside no marker, as the page view gets it:
// the rail's test, then the press goes on to the beat rail and the editor.
void pressInRailColumn(benchmark::State &state)
{
    RailScene scene(int(state.range(0)));
    const double railRight = scene.view->width() / 2.0
        - 8.5 * scene.editor()->screenplayLayout().dpiX() * scene.view->zoom() / 2.0;
    const QPointF at(railRight - 10.0, 10.0); // the first page's top margin: no marker there
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, scene.view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, scene.view->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.view, &release);
    }
}
BENCHMARK(pressInRailColumn)->Arg(100)->Unit(benchmark::kMicrosecond);

// Pagination tells every marker where its anchor landed.
void fullLayoutWithAlts(benchmark::State &state)
{
    RailScene scene(int(state.range(0)));
    for (auto _ : state)
        scene.editor()->rebuildEntireLayout();
}
BENCHMARK(fullLayoutWithAlts)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void paintWithMarkers(benchmark::State &state)
{
    RailScene scene(int(state.range(0)));
    scene.view->setAltRailVisible(true);
    scene.editor()->setCursorPosition(int(scene.editor()->screenplayBlocks().size()) / 2, 0);
    scene.view->scrollToCurrentCursor();
    QImage frame(scene.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        scene.view->render(&frame);
}
BENCHMARK(paintWithMarkers)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
