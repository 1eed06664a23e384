/*
 * Opens each report through its menu on one main window that all rows share, and gathers the texts
 * that are cut off in it. The row's name picks a reader, which opens the window, brings up its
 * views one after another, passes each to read() and closes the window again. The complaints come
 * back as a list, and a row passes when that list is empty. The test at the smallest size runs the
 * same code with a flag set that read() looks at.
 */
#include "support/testmain.h"

#include "reportsmenu.h"
#include "../analytics/readability.h"
#include "../view/modalanswers.h"
#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/interactiveanalytics.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/sceneanalyticsdialog.h"
#include "analytics/wordusagedialog.h"
#include "app/mainwindow.h"
#include "beats/beatrail.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <memory>

// Every report window opened from the Reports menu on a real script, at
// the size it opens with and at the smallest it can be made, in the light
// and the dark theme: each of its views is read line by line, and nothing
// may be cut off at the side or at the bottom of its room (a button may
// elide its label only with the whole label as its tool tip).
namespace {

void settle()
{
    // processEvents() on its own does not delete what was handed to deleteLater() here, so those
    // events are sent first; otherwise closed windows and replaced views would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using ReportsMenu::trigger;

template <typename T>
T *newestWindow(MainWindow &window)
{
    // The last window in the list is taken as the newest. With none open the result is null, which
    // the readers do not test for, so the report must have been triggered just before.
    const QList<T *> windows = ReportsMenu::windowsOf<T>(window);
    return windows.isEmpty() ? nullptr : windows.last();
}

// Whether each view is read after the window was made as small as it
// allows, rather than at the size it opens with.
bool atTheSmallestSize = false;

// Shows the window's current view settled, and adds what is cut in it.
void read(QWidget *report, const QString &view, QStringList &cut)
{
    QVERIFY(QTest::qWaitForWindowExposed(report));
    // Settled twice, because handling the first round of events may post new layout work that only
    // a second round carries out. The same holds after the resize below.
    settle();
    settle();
    if (atTheSmallestSize) {
        // Takes the larger value in each direction: a minimum of 400 by 0 and a hint of 320 by 250
        // give 400 by 250. The hint matters where no minimum size was set.
        report->resize(report->minimumSize().expandedTo(report->minimumSizeHint()));
        settle();
        settle();
    }
    for (const QString &problem : Readability::cutTexts(report))
        cut.append(report->windowTitle() + QStringLiteral(" / ") + view + QStringLiteral(": ") + problem);
}

void choose(QComboBox *selector, const QString &text)
{
    // A selector that cannot be edited stays as it is when no entry has this text, so the text
    // must match an entry exactly.
    selector->setCurrentText(text);
    settle();
}

} // namespace

class TestReadableReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyViewAtTheDefaultSize_data();
    void everyViewAtTheDefaultSize();
    void everyViewAtTheSmallestSize_data() { everyViewAtTheDefaultSize_data(); }
    void everyViewAtTheSmallestSize();

private:
    QStringList readBeatWindows();
    QStringList readActAnalytics();
    QStringList readSceneNavigator();
    QStringList readLocationAnalytics();
    QStringList readCharacterAnalytics();
    QStringList readWordUsage();

    // Built once for all rows, so the theme set by one row is still there in the next; each row
    // sets its own before it reads.
    std::unique_ptr<MainWindow> window;
};

void TestReadableReports::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->resize(1280, 900);
    ScreenplayEditor *editor = window->editor();
    QVERIFY(editor->importFdxFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx"))));
    window->viewport()->updateVerticalScrollRange(-1);
    QVERIFY(editor->pageCount() >= 120);

    // A plan whose titles are as long as writers make them, with a setup
    // paying off on page 115 and a beat with no colour.
    const QStringList titles = {
        QStringLiteral("The witch's eye"),
        QStringLiteral("Edward leaves Ashton on the road nobody comes back from"),
        QStringLiteral("Spectre"),
        QStringLiteral("Karl the giant joins him at the cave outside town"),
        QStringLiteral("The circus & Amos Calloway's secret"),
        QStringLiteral("Sandra"),
        QStringLiteral("The war: Edward behind the lines with the Siamese singers"),
        QStringLiteral("Jenny's house"),
        QStringLiteral("The river takes Edward back to where the story began"),
        QStringLiteral("Everyone comes to the funeral")};
    const double page = editor->screenplayLayout().printableHeight();
    // Goes with titles by index and must have as many entries, ten in each.
    const int pages[] = {1, 9, 20, 31, 43, 55, 68, 80, 115, 124};
    for (int i = 0; i < titles.size(); ++i) {
        BeatData beat;
        beat.id = i + 1;
        beat.title = titles.at(i);
        beat.description = QStringLiteral("What happens at this turn of the story, in the writer's own words.");
        // Pages count from 1: the beat on page 9 starts eight page heights down, plus 20. Its
        // height is a third of a page.
        beat.manualTopY = (pages[i] - 1) * page + 20;
        beat.height = int(page / 3);
        // The third beat closes act 1 and the eighth closes act 2; the others close none.
        beat.endsAct = i == 2 ? 1 : i == 7 ? 2 : 0;
        // The hue goes up in steps of 36, to 324 for the last beat, and so stays below the limit
        // of 360. The sixth beat gets an invalid colour.
        beat.color = i == 5 ? QColor() : QColor::fromHsv(i * 36, 60, 245);
        window->document()->beats()->append(beat);
    }
    QList<BeatData> &beats = *window->document()->beats();
    beats[0].isSetup = true;
    // This is an id, not an index. Ids are one higher than indexes, so 9 is the beat at index 8,
    // on page 115.
    beats[0].payoffBeatId = 9;
    beats[3].timeAdjustmentSeconds = -75;
    // The beats were written straight into the list, so the timing is worked out again after the
    // last change to them.
    window->viewport()->beatRail().rebuildBeatTimingData();
    window->document()->addCharacter(QStringLiteral("EDWARD"));
    window->document()->character(QStringLiteral("EDWARD"))->notes = QStringLiteral("Tells tall tales.");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestReadableReports::cleanupTestCase()
{
    // The window has to go while the application still runs; settling afterwards also deletes what
    // its destruction put off.
    window.reset();
    settle();
}

void TestReadableReports::everyViewAtTheDefaultSize_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("report");
    // Two themes and six reports give twelve rows, named like "light, beats". The light rows come
    // first, so the theme changes once within a run of the table.
    for (const bool dark : {false, true}) {
        const char *theme = dark ? "dark" : "light";
        for (const char *report : {"beats", "acts", "scenes", "locations", "characters", "words"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(theme), QLatin1String(report))))
                << dark << QString::fromLatin1(report);
    }
}

void TestReadableReports::everyViewAtTheDefaultSize()
{
    QFETCH(bool, dark);
    QFETCH(QString, report);
    // There is only a switch, so it is used just when the present theme is not the wanted one.
    if (window->isDarkMode() != dark)
        window->toggleDarkMode();
    QStringList cut;
    if (report == QLatin1String("beats"))
        cut = readBeatWindows();
    else if (report == QLatin1String("acts"))
        cut = readActAnalytics();
    else if (report == QLatin1String("scenes"))
        cut = readSceneNavigator();
    else if (report == QLatin1String("locations"))
        cut = readLocationAnalytics();
    else if (report == QLatin1String("characters"))
        cut = readCharacterAnalytics();
    else
        cut = readWordUsage();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Made as narrow and as low as it allows, a window still shows every line
// whole: it wraps, scrolls down, or stops shrinking where its text needs.
void TestReadableReports::everyViewAtTheSmallestSize()
{
    // The called test fetches the current row's values, which works because both tests use the
    // same data. A failed check in it returns to this function, so the flag is taken back in that
    // case too and does not reach later rows.
    atTheSmallestSize = true;
    everyViewAtTheDefaultSize();
    atTheSmallestSize = false;
}

QStringList TestReadableReports::readBeatWindows()
{
    QStringList cut;
    trigger(*window, QStringLiteral("Beat Timeline"));
    BeatTimelineDialog *timeline = newestWindow<BeatTimelineDialog>(*window);
    read(timeline, QStringLiteral("beats"), cut);
    timeline->close();

    trigger(*window, QStringLiteral("Beat Analytics"));
    BeatAnalyticsDialog *analytics = newestWindow<BeatAnalyticsDialog>(*window);
    // The window opens with this view, so it is read before the selector is touched.
    read(analytics, QStringLiteral("Interactive"), cut);
    choose(analytics->findChild<QComboBox *>(), QStringLiteral("Overview"));
    read(analytics, QStringLiteral("Overview"), cut);
    analytics->close();
    settle();
    return cut;
}

QStringList TestReadableReports::readActAnalytics()
{
    QStringList cut;
    trigger(*window, QStringLiteral("Act Analytics"));
    ActAnalyticsDialog *acts = newestWindow<ActAnalyticsDialog>(*window);
    auto *selector = acts->findChild<QComboBox *>();
    // Goes through the entries by index, so a view added to the selector is read without a change
    // here.
    for (int i = 0; i < selector->count(); ++i) {
        selector->setCurrentIndex(i);
        settle();
        read(acts, selector->currentText(), cut);
    }
    acts->close();
    settle();
    return cut;
}

QStringList TestReadableReports::readSceneNavigator()
{
    QStringList cut;
    trigger(*window, QStringLiteral("Scene Navigator"));
    SceneAnalyticsDialog *scenes = newestWindow<SceneAnalyticsDialog>(*window);
    read(scenes, QStringLiteral("cards"), cut);
    scenes->close();
    settle();
    return cut;
}

QStringList TestReadableReports::readLocationAnalytics()
{
    QStringList cut;
    trigger(*window, QStringLiteral("Location Analytics"));
    LocationAnalyticsDialog *locations = newestWindow<LocationAnalyticsDialog>(*window);
    auto *selector = locations->findChild<QComboBox *>();
    read(locations, QStringLiteral("Overview"), cut);
    // The busiest place and the longest name.
    QString longest;
    // Starts at 1 because the first entry is the overview already read, not a place. If the place
    // at entry 1 also has the longest name, it is simply read twice.
    for (int i = 1; i < selector->count(); ++i) {
        if (selector->itemText(i).size() > longest.size())
            longest = selector->itemText(i);
    }
    for (const QString &place : {selector->itemText(1), longest}) {
        choose(selector, place);
        read(locations, place, cut);
    }
    // Presses each button of this name before reading, so that all the details are open at once
    // when the window is measured.
    for (QPushButton *details : locations->findChildren<QPushButton *>()) {
        if (details->text() == QLatin1String("Details"))
            details->click();
    }
    read(locations, QStringLiteral("Details"), cut);
    locations->close();
    settle();
    return cut;
}

QStringList TestReadableReports::readCharacterAnalytics()
{
    QStringList cut;
    trigger(*window, QStringLiteral("Character Analytics"));
    InteractiveAnalytics *characters = window->characterAnalytics();
    read(characters, QStringLiteral("Overview"), cut);
    auto *selector = characters->findChild<QComboBox *>();
    for (const QString &name : {QStringLiteral("EDWARD"), QStringLiteral("WILL")}) {
        choose(selector, name);
        read(characters, name, cut);
    }
    // The loop above ended on WILL, so EDWARD, the character who has notes, is chosen again.
    choose(selector, QStringLiteral("EDWARD"));
    const QList<QListWidget *> lists = characters->findChildren<QListWidget *>();
    for (QListWidget *list : lists) {
        // Lists that are hidden in this view or empty are passed over; an empty one has no first
        // entry to click.
        if (list->isVisibleTo(characters) && list->count() > 0) {
            // Sends the signal a click would send, without a mouse event, so the list need not be
            // scrolled or have the focus.
            Q_EMIT list->itemClicked(list->item(0));
            settle();
            read(characters, QStringLiteral("EDWARD / ") + list->item(0)->text(), cut);
        }
    }
    for (QPushButton *details : characters->findChildren<QPushButton *>()) {
        if (details->text() == QLatin1String("Details") && details->isVisibleTo(characters)) {
            details->click();
            // One visible button is enough here, and stopping at once avoids going on through
            // buttons that the click may have changed.
            break;
        }
    }
    read(characters, QStringLiteral("EDWARD / Details"), cut);
    characters->close();
    settle();
    return cut;
}

QStringList TestReadableReports::readWordUsage()
{
    QStringList cut;
    bool seen = false;
    // This report blocks until it is closed, so it is read inside the answer, while trigger()
    // below is still running. That is also why the answer may refer to local variables.
    ModalAnswers::when<WordUsageDialog>([&](WordUsageDialog *dialog) {
        seen = true;
        read(dialog, QStringLiteral("tables"), cut);
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Close"))->click();
    });
    trigger(*window, QStringLiteral("Word Usage Report"));
    // Had the dialog not opened, the list would be empty and the row would pass unread; this entry
    // makes it fail.
    if (!seen)
        cut.append(QStringLiteral("the Word Usage Report did not open"));
    return cut;
}

QUILLANE_TEST_MAIN(TestReadableReports)
#include "tst_readablereports.moc"
