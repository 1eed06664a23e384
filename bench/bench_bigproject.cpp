// A production at the height of its shoot (bigproject.h: 212 pages, 5 000
// tagged items with 30 000 field values, 500 crew, 200 revisions, 2 000
// beats, 500 ALTs), opened into the whole program: opening the file, painting
// a screen of pages, the beat board, the report windows, each tab of the
// production manager with an edit and a new sort on the ITEMS tab, and
// closing the manager. The argument is the project's size in percent of
// that production, so that each figure's growth shows.
#include "benchmain.h"
#include "bigproject.h"

#include "app/mainwindow.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/departmentstab.h"
#include "production/itemstab.h"
#include "production/productionmanager.h"
#include "view/screenplayviewport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QHash>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Takes the default sizes as the whole production and scales each of them. Multiplying before
// dividing keeps the integer division from losing everything: 212 pages at 25 percent are 5300 /
// 100 = 53. No part falls below 1, however small the percentage.
BigProjectSize scaled(int percent)
{
    BigProjectSize size;
    auto part = [percent](int whole) { return std::max(1, whole * percent / 100); };
    size.pages = part(size.pages);
    size.items = part(size.items);
    size.fieldValues = part(size.fieldValues);
    size.crew = part(size.crew);
    size.revisions = part(size.revisions);
    size.beats = part(size.beats);
    size.alts = part(size.alts);
    return size;
}

// The project file of that size, written once per run.
QString projectPath(int percent)
{
    // Both statics last until the program ends, so a path handed out stays valid for every later
    // benchmark, and the directory is removed with its files at exit.
    static QTemporaryDir dir;
    static QMap<int, QString> paths;
    if (!paths.contains(percent)) {
        const QString path = dir.filePath(QStringLiteral("big-%1.qlne").arg(percent));
        // A failed write returns an empty path and is not remembered, so the next call for that
        // size tries again.
        if (!BigProjectGenerator().write(path, scaled(percent)))
            return QString();
        paths.insert(percent, path);
    }
    return paths.value(percent);
}

// processEvents() alone leaves objects passed to deleteLater() alive when no event loop is
// running, so their deletion is forced first. What remains is then laid out and painted without
// them.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The main window with the project open, on screen.
struct OpenProject
{
    // The window is on screen before the project is opened, so the layout and painting that follow
    // happen at its real size. A constructor cannot skip a benchmark, so the outcome is kept in ok
    // for start() to act on.
    explicit OpenProject(int percent)
    {
        window.resize(1280, 900);
        window.show();
        ok = window.editor()->openProjectFromFile(projectPath(percent));
        settle();
    }

    // Shows the manager on the given section and returns it only after settle(), so the painting
    // of the tab counts towards whoever times this call.
    ProductionManager *openManager(int section)
    {
        window.showProductionManager(section);
        settle();
        return window.productionManager();
    }

    // Does nothing but settle when no manager is there. If closing schedules a deletion, settle()
    // carries it out here instead of leaving it to the next run.
    void closeManager()
    {
        if (ProductionManager *manager = window.productionManager())
            manager->close();
        settle();
    }

    MainWindow window;
    bool ok = false;
};

// To be called before the loop, with a return on false, since the benchmark must not go on with a
// project that failed to open. It also records the percentage as the N to which the growth curve
// is fitted; without it Complexity() has nothing to work with.
bool start(benchmark::State &state, const OpenProject &project)
{
    if (!project.ok)
        state.SkipWithError("the project did not open");
    state.SetComplexityN(state.range(0));
    return project.ok;
}

void openBigProject(benchmark::State &state)
{
    // Generating the file happens here, before the loop, and is not timed.
    const QString path = projectPath(int(state.range(0)));
    MainWindow window;
    window.resize(1280, 900);
    window.show();
    // The same window takes the project again in each run, so from the second run on the figure
    // includes replacing the project already open. Processing the events adds the painting that
    // the opening queued.
    for (auto _ : state) {
        if (!window.editor()->openProjectFromFile(path))
            state.SkipWithError("the project did not open");
        QApplication::processEvents();
    }
    state.counters["pages"] = window.editor()->pageCount();
    state.counters["items"] = double(window.document()->productionData()->items().size());
    state.SetComplexityN(state.range(0));
}

void paintScreenOfPages(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ScreenplayViewport *view = project.window.viewport();
    // grab() renders the whole viewport into a new pixmap each time, whether or not anything
    // changed since the last run.
    for (auto _ : state)
        benchmark::DoNotOptimize(view->grab());
}

// The same screen with the beat rail and the ALT rail beside the pages.
void paintScreenWithRails(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ScreenplayViewport *view = project.window.viewport();
    view->setBeatRailVisible(true);
    view->setAltRailVisible(true);
    // Lets the new arrangement with the rails settle first, so that it does not weigh on the first
    // timed frame.
    settle();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->grab());
    // Reads 2 when both rails were really shown, which tells that the figure covers them.
    state.counters["rails"] = int(view->isBeatRailVisible()) + int(view->isAltRailVisible());
}

void showBeatBoard(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    for (auto _ : state) {
        project.window.showBeatBoardView();
        QApplication::processEvents();
        // Going back to the script is not timed, and its events are processed during the pause so
        // that its repaint is not charged to the next switch to the board.
        state.PauseTiming();
        project.window.showScriptView();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One report window shown and painted; then it is closed.
template <void (MainWindow::*show)()>
void showReport(benchmark::State &state)
{
    // The report to show is a template argument, so each instance is a plain function that
    // BENCHMARK can take.
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    for (auto _ : state) {
        // A modal report (Word Usage) is closed once it is up and painted.
        QTimer::singleShot(0, []() {
            // This must be queued before the report is shown: a modal one returns only once
            // closed, and the timer fires inside its event loop. Events are processed first so
            // that the report is painted before it goes. For a report that is not modal, the timer
            // fires later, finds no modal widget and does nothing.
            QApplication::processEvents();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        (project.window.*show)();
        QApplication::processEvents();
        state.PauseTiming();
        // topLevelWidgets() returns a list of its own, so closing windows does not disturb the
        // loop. Only visible dialogs are closed; the main window stays for the next run.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != &project.window && top->isVisible() && qobject_cast<QDialog *>(top))
                top->close();
        }
        // Deletions left over from closing happen while the clock is stopped.
        settle();
        state.ResumeTiming();
    }
}

// The manager opened on a tab, painted; then closed.
void openManagerOnTab(benchmark::State &state, int section)
{
    // openManager() settles before it returns, so the timed part covers showing the tab and
    // painting it. Closing is left out, and each run starts without an open manager window.
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(project.openManager(section));
        state.PauseTiming();
        project.closeManager();
        state.ResumeTiming();
    }
}

// BENCHMARK passes nothing but the state, so each section needs a small function that names it.
void openManagerOnCrew(benchmark::State &state)
{
    openManagerOnTab(state, ProductionManager::CrewSection);
}

void openManagerOnDepartments(benchmark::State &state)
{
    openManagerOnTab(state, ProductionManager::DepartmentsSection);
}

void openManagerOnScenes(benchmark::State &state)
{
    openManagerOnTab(state, ProductionManager::ScenesSection);
}

void openManagerOnItems(benchmark::State &state)
{
    openManagerOnTab(state, ProductionManager::ItemsSection);
}

void openManagerOnSchedule(benchmark::State &state)
{
    openManagerOnTab(state, ProductionManager::ScheduleSection);
}

// A tab shown in the open manager, from the CREW tab.
void switchToTab(benchmark::State &state, int section)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    // The manager is opened once, outside the loop. Each run then times only the step from CREW to
    // the wanted section, and the way back is taken with the clock stopped.
    ProductionManager *manager = project.openManager(ProductionManager::CrewSection);
    for (auto _ : state) {
        manager->showSection(section);
        QApplication::processEvents();
        state.PauseTiming();
        manager->showSection(ProductionManager::CrewSection);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void switchToItems(benchmark::State &state)
{
    switchToTab(state, ProductionManager::ItemsSection);
}

void switchToDepartments(benchmark::State &state)
{
    switchToTab(state, ProductionManager::DepartmentsSection);
}

// The first text value of the ITEMS tab edited through its dialog.
void editItemValue(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ProductionManager *manager = project.openManager(ProductionManager::ItemsSection);
    // The first listed item with a text value (items of the cast are not listed).
    auto valueCell = [manager]() -> QPushButton * {
        for (const ProductionData::ProductionItem &item : manager->productionData()->items()) {
            // An item that is not listed has no row, and the null is turned into an empty list of
            // buttons so that the search moves on to the next item.
            QWidget *row = manager->itemsTab()->itemRow(item.id);
            for (QPushButton *button : row ? row->findChildren<QPushButton *>() : QList<QPushButton *>()) {
                // The text is all that marks the cell, so the values typed below have to start
                // with Smith too, or the cell would not be found again in the next run.
                if (button->toolTip().isEmpty() && button->text().startsWith(QLatin1String("Smith")))
                    return button;
            }
        }
        return nullptr;
    };
    // Checked once before the loop, which uses the cell without testing it.
    if (!valueCell()) {
        state.SkipWithError("no value cell");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // Looked up anew in every run, so no pointer is kept over an edit that may replace the
        // button. The search is part of the measured time.
        QPushButton *cell = valueCell();
        // The number rises with each run, giving Smith 1, then Smith 2, so an edit never repeats
        // the value typed just before it.
        const QString value = QStringLiteral("Smith %1").arg(++round);
        // Queued before the click so that it can fire while the dialog is up, fill in the value
        // and accept it. Queued after the click, it would come too late for a dialog that holds
        // click() until it is closed.
        QTimer::singleShot(0, [value]() {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                if (auto *edit = dialog->findChild<QLineEdit *>())
                    edit->setText(value);
                dialog->accept();
            }
        });
        cell->click();
        QApplication::processEvents();
    }
}

void sortItems(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ProductionManager *manager = project.openManager(ProductionManager::ItemsSection);
    QComboBox *sort = manager->itemsTab()->sortCombo();
    for (auto _ : state) {
        // Switches between the first two orders, 0 to 1 and 1 to 0. Setting the index it already
        // has would emit no change signal, and nothing would be sorted.
        sort->setCurrentIndex(1 - sort->currentIndex());
        QApplication::processEvents();
    }
}

// The detail page of the department with the most tags, from the table.
void showDepartmentDetail(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ProductionManager *manager = project.openManager(ProductionManager::DepartmentsSection);
    // A tag that belongs to several departments counts once for each of them.
    QHash<int, int> tagsOf;
    for (const ProductionData::ProductionTag &tag : manager->productionData()->tags()) {
        for (int id : tag.departmentIds)
            ++tagsOf[id];
    }
    for (const ProductionData::Department &department : manager->productionData()->departments()) {
        if (department.name.compare(QLatin1String("CAST"), Qt::CaseInsensitive) == 0)
            tagsOf.remove(department.id); // the table never lists it
    }
    int busiest = 0;
    for (auto it = tagsOf.cbegin(); it != tagsOf.cend(); ++it) {
        // Strictly greater, so among equal counts the first one met stays, and the order of a
        // QHash is not fixed. value() gives 0 for an id without an entry and, unlike operator[],
        // adds none while the hash is being walked.
        if (it.value() > tagsOf.value(busiest))
            busiest = it.key();
    }
    DepartmentsTab *tab = manager->departmentsTab();
    // Tried once outside the loop, so an id the tab refuses skips the benchmark instead of timing
    // calls that show nothing.
    if (!tab->chooseView(busiest)) {
        state.SkipWithError("no such department");
        return;
    }
    for (auto _ : state) {
        tab->chooseView(busiest);
        QApplication::processEvents();
        // The return to the table, with any deletions it causes, is not timed.
        state.PauseTiming();
        tab->chooseView(DepartmentsTab::OverviewView);
        settle();
        state.ResumeTiming();
    }
}

// The breakdown of one scene after another, as the Tag Helper shows them.
void showSceneBreakdowns(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    ProductionManager *manager = project.openManager(ProductionManager::ScenesSection);
    const QList<ProductionData::ProductionScene> scenes = manager->productionData()->scenes();
    int next = 0;
    for (auto _ : state) {
        // The index wraps at the end of the list: with three scenes the runs show 0, 1, 2 and then
        // 0 again. A run therefore never asks for the scene just shown, as long as there are at
        // least two.
        manager->showSceneBreakdown(scenes.at(next++ % scenes.size()).sceneBlockId);
        QApplication::processEvents();
    }
}

void closeManager(benchmark::State &state)
{
    OpenProject project(int(state.range(0)));
    if (!start(state, project))
        return;
    // The reverse of openManagerOnTab: opening is paused and closing is timed, together with the
    // deletions that settle() carries out. Both the ITEMS and the CREW tab have been shown by
    // then, with CREW in front.
    for (auto _ : state) {
        state.PauseTiming();
        project.openManager(ProductionManager::ItemsSection);
        project.window.productionManager()->showSection(ProductionManager::CrewSection);
        QApplication::processEvents();
        state.ResumeTiming();
        project.closeManager();
    }
}

// Runs a benchmark at 25, 50 and 100 percent and fits the three figures to n log n. It ends
// without a semicolon so that a further call such as Name() can be chained to it.
#define BIG_PROJECT_BENCHMARK(function)                                                             \
    BENCHMARK(function)                                                                             \
        ->Arg(25)->Arg(50)->Arg(100)                                                                \
        ->Complexity(benchmark::oNLogN)                                                             \
        ->Unit(benchmark::kMillisecond)

BIG_PROJECT_BENCHMARK(openBigProject);
BIG_PROJECT_BENCHMARK(paintScreenOfPages);
BIG_PROJECT_BENCHMARK(paintScreenWithRails);
BIG_PROJECT_BENCHMARK(showBeatBoard);
// A name is given because the instances of showReport differ only in their template argument,
// which would make a clumsy label in the results.
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showCharacterAnalytics>)->Name("characterAnalytics");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showLocationAnalytics>)->Name("locationAnalytics");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showActAnalytics>)->Name("actAnalytics");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showBeatAnalytics>)->Name("beatAnalytics");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showSceneNavigator>)->Name("sceneNavigator");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showBeatTimeline>)->Name("beatTimeline");
BIG_PROJECT_BENCHMARK(showReport<&MainWindow::showWordUsageReport>)->Name("wordUsageReport");
BIG_PROJECT_BENCHMARK(openManagerOnCrew);
BIG_PROJECT_BENCHMARK(openManagerOnDepartments);
BIG_PROJECT_BENCHMARK(openManagerOnScenes);
BIG_PROJECT_BENCHMARK(openManagerOnItems);
BIG_PROJECT_BENCHMARK(openManagerOnSchedule);
BIG_PROJECT_BENCHMARK(switchToItems);
BIG_PROJECT_BENCHMARK(switchToDepartments);
BIG_PROJECT_BENCHMARK(editItemValue);
BIG_PROJECT_BENCHMARK(sortItems);
BIG_PROJECT_BENCHMARK(showDepartmentDetail);
BIG_PROJECT_BENCHMARK(showSceneBreakdowns);
BIG_PROJECT_BENCHMARK(closeManager);

} // namespace

QUILLANE_BENCHMARK_MAIN();
