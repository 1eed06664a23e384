// The beat board with 200 beats in four acts: the card layout alone (pure
// arithmetic), one painted frame of the cards, and one of the timeline.
#include "benchmain.h"

#include "beats/beatboard.h"
#include "beats/beatboardlayout.h"
#include "beats/beateditor.h"
#include "beats/beatrail.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr double kPageHeight = 864.0;

// 180 beats on the rail of a 120-page script, acts closed at the 45th,
// 90th and 135th, a long stretch of the rail left empty now and then, every
// tenth beat a setup paid off further on; 20 ideas off the rail.
QList<BeatData> boardBeats()
{
    const QList<QColor> palette = BeatEditor::paletteColors();
    QList<BeatData> beats;
    double top = 0.0;
    for (int i = 0; i < 200; ++i) {
        BeatData beat;
        beat.id = i + 1;
        beat.title = QStringLiteral("Beat number %1 of the story").arg(i + 1);
        beat.description = QStringLiteral("What happens here, in a sentence or two that wrap "
                                          "over a few lines of the card.");
        beat.color = palette.at(i % palette.size());
        if (i < 180) {
            beat.manualTopY = top;
            beat.height = 500;
            top += i % 17 == 0 ? 1500.0 : 540.0;
            if (i == 44 || i == 89 || i == 134)
                beat.endsAct = (i + 1) / 45;
            if (i % 10 == 0 && i + 7 < 180) {
                beat.isSetup = true;
                beat.payoffBeatId = i + 8;
            }
        } else {
            beat.assigned = false;
        }
        beats.append(beat);
    }
    return beats;
}

void boardLayout(benchmark::State &state)
{
    const QList<BeatData> beats = boardBeats();
    BeatBoardLayout::Geometry geometry;
    geometry.widgetWidth = 1200.0;
    geometry.separateByAct = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BeatBoardLayout::calculate(&beats, geometry));
}
BENCHMARK(boardLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A board in a shown window as the main window holds it, scrolled into the
// middle of the cards.
struct ShownBoard
{
    ShownBoard()
        : beats(boardBeats())
    {
        rail.setBeats(&beats);
        rail.setPrintablePageHeightForTesting(kPageHeight);
        rail.rebuildBeatTimingData();
        board = new BeatBoard(&window);
        auto *bar = new QScrollBar(Qt::Vertical, &window);
        board->setBeats(&beats);
        board->setBeatRail(&rail);
        board->setScrollBar(bar);
        board->setGeometry(0, 0, 1200, 900);
        window.resize(1200, 900);
        window.show();
    }

    QList<BeatData> beats;
    BeatRail rail;
    QWidget window;
    BeatBoard *board = nullptr;
};

void cardFrame(benchmark::State &state)
{
    ShownBoard shown;
    shown.board->setSeparateBeatsByAct(state.range(0) != 0);
    shown.board->setShowAllSetupConnections(state.range(1) != 0);
    shown.board->setScrollY(shown.board->contentHeight() / 2.0);
    QImage frame(shown.board->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        shown.board->render(&frame);
}
BENCHMARK(cardFrame)
    ->ArgNames({"separated", "allArrows"})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void timelineFrame(benchmark::State &state)
{
    ShownBoard shown;
    shown.board->setSeparateBeatsByAct(true);
    shown.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    QImage frame(shown.board->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        shown.board->render(&frame);
}
BENCHMARK(timelineFrame)->Unit(benchmark::kMillisecond);

} // namespace

QUILLANE_BENCHMARK_MAIN()
