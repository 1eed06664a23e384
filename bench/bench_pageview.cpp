// Page view painting: one frame of the visible pages, deep in a long script.
#include "benchmain.h"
#include "scriptgenerator.h"

#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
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

// A beat plan over the whole script: cards with titles, descriptions and
// colours one after another, every fifth a setup, three act bands.
void planBeats(ScreenplayViewport *view, QList<BeatData> &beats, int count)
{
    const double eh = view->editorRect().height();
    const double step = view->editor()->pageCount() * eh / count;
    for (int i = 0; i < count; ++i) {
        BeatData beat;
        beat.id = i + 1;
        beat.manualTopY = i * step;
        beat.height = int(step * 0.8);
        beat.title = QStringLiteral("Beat number %1 of the plan").arg(i + 1);
        beat.description = QStringLiteral("What happens here, and why it matters to the story.");
        beat.color = QColor::fromHsv((i * 37) % 360, 40, 250);
        beat.isSetup = i % 5 == 0;
        beat.payoffBeatId = i + 3;
        beats.append(beat);
    }
    BeatRail &rail = view->beatRail();
    rail.setBeats(&beats);
    const double total = view->editor()->pageCount() * eh;
    rail.actMarkers() = {{total * 0.25, QColor(130, 151, 240)},
                         {total * 0.75, QColor(161, 232, 123)},
                         {total, QColor(240, 174, 93)}};
    rail.rebuildBeatTimingData();
    view->setBeatRailVisible(true);
}

// One frame deep in the script with the beat rail on.
void paintWithBeatRail(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(int(state.range(0)));
    QWidget window;
    ScreenplayViewport *view = showView(window);
    view->editor()->setScreenplayBlocks(script.blocks, script.dualDialogues);
    QList<BeatData> beats;
    planBeats(view, beats, int(state.range(1)));
    view->editor()->setCursorPosition(int(script.blocks.size()) / 2, 0);
    view->scrollToCurrentCursor();
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view->render(&frame);
    state.counters["pages"] = view->editor()->pageCount();
}
BENCHMARK(paintWithBeatRail)->Args({150, 200})->Unit(benchmark::kMillisecond);

// A card dragged down and up the rail: each step is one mouse move and the
// frame that shows it.
void dragBeatCard(benchmark::State &state)
{
    const GeneratedScript script = ScriptGenerator().generate(150);
    QWidget window;
    ScreenplayViewport *view = showView(window);
    view->editor()->setScreenplayBlocks(script.blocks, script.dualDialogues);
    QList<BeatData> beats;
    planBeats(view, beats, 200);
    // Room to move: the card in the middle keeps its neighbours far off.
    BeatData &card = beats[100];
    beats[101].manualTopY += 400.0;
    view->scrollToDocumentYCentered(card.manualTopY);
    const QRectF rail = view->beatRailViewportRectForPage(int(card.manualTopY / view->editorRect().height()));
    const double x = rail.x() + 0.5 * rail.width();
    const QPointF grab(x, view->documentToViewport({0.0, card.manualTopY + 20.0}).y());
    auto send = [view](QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        const double offset = (step++ % 40) * 5.0;
        send(QEvent::MouseMove, grab + QPointF(0.0, offset), Qt::NoButton, Qt::LeftButton);
        view->render(&frame);
    }
    send(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(dragBeatCard)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
