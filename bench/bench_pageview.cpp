// Page view painting: one frame of the visible pages, deep in a long script.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

// A page view with its scroll bar in a shown window, as the main window
// holds it.
ScreenplayViewport *showView(QWidget &window)
{
    auto *view = new ScreenplayViewport(&window);
    view->setScrollBar(new QScrollBar(Qt::Vertical, &window));
    view->setGeometry(0, 0, 1200, 1000);
    window.resize(1216, 1000);
    window.show();
    return view;
}

void paintVisiblePages(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    QWidget window;
    ScreenplayViewport *view = showView(window);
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

// One typed letter deep in the script, then the frame that shows it: the
// road of a keystroke through the editor, the view's handler and painting.
void typeAndPaint(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    QWidget window;
    ScreenplayViewport *view = showView(window);
    ScreenplayEditor *editor = view->editor();
    editor->setScreenplayBlocks(script.blocks, script.dualDialogues);
    int block = int(script.blocks.size()) / 2;
    while (block < script.blocks.size() && script.blocks.at(block).type() != Action)
        ++block;
    editor->setCursorPosition(block, 0);
    view->scrollToCurrentCursor();
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&frame);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &release);
        view->render(&frame);
    }
    state.counters["pages"] = editor->pageCount();
}
BENCHMARK(typeAndPaint)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
