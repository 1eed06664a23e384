// A project file opened into the whole program: the main window opens it,
// shows its pages with both rails, the beat board and its timeline, every
// report window, every tab of the production manager and the latest
// revisions, all painted offscreen; then it is saved and opened again.
// Every input runs in the one window, as the files a writer opens do.
// After each open every id is sound (see checkProjectIds), the save opens
// to the same project, and a second save writes the same bytes.
#include "fuzzsupport.h"

#include "app/mainwindow.h"
#include "files/projectfilecontent.h"
#include "files/projectfilereader.h"
#include "production/productiondata.h"
#include "production/productionmanager.h"
#include "view/screenplayviewport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTabWidget>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MainWindow &window()
{
    static MainWindow *main = [] {
        auto *created = new MainWindow;
        created->resize(1100, 760);
        created->show();
        return created;
    }();
    return *main;
}

// Paints a widget offscreen into an image of its own.
void paint(QWidget *widget)
{
    if (widget && widget->isVisible())
        (void)widget->grab();
}

void paintPages(MainWindow &main)
{
    ScreenplayViewport *view = main.viewport();
    view->setAltRailVisible(true);
    view->setBeatRailVisible(true);
    main.goToDocumentStart();
    paint(view);
    main.goToDocumentEnd();
    paint(view);
}

void paintBoard(MainWindow &main)
{
    main.showBeatBoardView();
    paint(main.centralWidget());
    main.setBeatBoardTimelineMode(true);
    paint(main.centralWidget());
    main.setBeatBoardTimelineMode(false);
    main.showScriptView();
}

// Every report window, painted and closed again.
void paintReports(MainWindow &main)
{
    for (void (MainWindow::*show)() : {&MainWindow::showCharacterAnalytics, &MainWindow::showLocationAnalytics,
                                       &MainWindow::showActAnalytics, &MainWindow::showBeatAnalytics,
                                       &MainWindow::showSceneNavigator, &MainWindow::showBeatTimeline,
                                       &MainWindow::showWordUsageReport}) {
        (main.*show)();
        QApplication::processEvents();
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (!dialog || !dialog->isVisible())
            continue;
        paint(dialog);
        dialog->close();
    }
    QApplication::processEvents();
}

void paintManager(MainWindow &main)
{
    main.showProductionManager(0);
    QPointer<ProductionManager> manager = main.productionManager();
    if (!manager)
        return;
    for (int tab = 0; manager && tab < manager->tabs()->count(); ++tab) {
        manager->showSection(tab);
        paint(manager);
    }
    if (manager)
        manager->close();
    QApplication::processEvents();
}

void paintLatestRevisions(MainWindow &main)
{
    ScreenplayEditor *editor = main.editor();
    if (main.document()->revisions().isEmpty())
        return;
    editor->setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
    editor->prepareLatestRevisionView();
    main.viewport()->updateVerticalScrollRange(-1);
    paintPages(main);
    editor->setMainScriptViewMode(ScreenplayEditor::Original);
    main.viewport()->updateVerticalScrollRange(-1);
}

void openEverything(MainWindow &main)
{
    paintPages(main);
    paintBoard(main);
    paintReports(main);
    paintManager(main);
    paintLatestRevisions(main);
}

void open(MainWindow &main, const QString &path, const char *what)
{
    Fuzz::check(main.openProjectFromPath(path), what, main.editor()->lastFileErrorString());
    Fuzz::checkScript(*main.editor(), what);
    Fuzz::checkProjectIds(*main.editor(), what);
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        // Only files the reader takes go on: the others change nothing.
        ProjectFileContent content;
        ProductionData production;
        if (!ProjectFileReader::readData(bytes, content, &production))
            return 0;
    }
    const QString input = Fuzz::writeScratchFile(QStringLiteral("input.qlne"), bytes);
    if (input.isEmpty())
        return 0;
    MainWindow &main = window();
    open(main, input, "the file did not open");
    openEverything(main);

    const QString first = Fuzz::scratchPath(QStringLiteral("first.qlne"));
    const QString second = Fuzz::scratchPath(QStringLiteral("second.qlne"));
    Fuzz::check(main.editor()->saveProjectToFile(first), "save failed", main.editor()->lastFileErrorString());
    const QList<ScreenplayBlock> blocks = main.editor()->screenplayBlocks();
    const QHash<int, DualDialogueData> columns = main.editor()->dualDialogues();
    open(main, first, "the saved file did not open");
    Fuzz::check(main.editor()->screenplayBlocks() == blocks && main.editor()->dualDialogues() == columns,
                "save and open changed the script",
                Fuzz::describe(blocks, columns) + "\n---- after\n"
                    + Fuzz::describe(main.editor()->screenplayBlocks(), main.editor()->dualDialogues()));
    Fuzz::check(main.editor()->saveProjectToFile(second), "second save failed");
    Fuzz::check(fileBytes(first) == fileBytes(second), "a saved project does not save the same again",
                Fuzz::firstDifference(fileBytes(first), fileBytes(second)));
    return 0;
}
