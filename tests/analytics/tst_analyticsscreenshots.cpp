/*
 * Opens the analytics windows on a screenplay read from a shared data file and saves pictures of
 * them as test artifacts. One fixture, filled before the first test, serves all the tests: it
 * holds the editor, the beat rail and the document that the windows read. Each test builds its
 * window on the stack, brings it to the wanted view and hands it to shoot, which shows, saves and
 * checks it. The checks catch a window that fails to appear or stays almost empty; how it looks is
 * left to a person.
 */
#include "support/testmain.h"

#include "windowfixture.h"

#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/interactiveanalytics.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/sceneanalyticsdialog.h"
#include "analytics/wordusagedialog.h"
#include "files/fdxcodec.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

#include <memory>

// Every analytics window on a real 120-page script with beats spread over
// it, saved as a picture for a person to look at.
class TestAnalyticsScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beatTimeline();
    void beatAnalytics();
    void actAnalytics();
    void sceneNavigator();
    void locationAnalytics();
    void characterAnalytics();
    void wordUsage();

private:
    // Shows the window, waits for it to paint and saves it; the picture
    // must hold more than a blank window.
    void shoot(QWidget *window, const QString &name);

    std::unique_ptr<WindowFixture> f;
};

void TestAnalyticsScreenshots::initTestCase()
{
    // Qt Test calls this function once, ahead of the other slots, so a change made to the fixture
    // by one test is still there for the next.
    f = std::make_unique<WindowFixture>();
    FdxCodec::Script script;
    QVERIFY(FdxCodec::readFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx")), script));
    f->editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    const QStringList titles = {QStringLiteral("The witch's eye"), QStringLiteral("Leaving Ashton"),
                                QStringLiteral("Spectre"), QStringLiteral("The circus"),
                                QStringLiteral("Sandra"), QStringLiteral("The war"),
                                QStringLiteral("Jenny's house"), QStringLiteral("The river"),
                                QStringLiteral("Edward's death"), QStringLiteral("The funeral")};
    const int pages = f->editor.pageCount();
    for (int i = 0; i < titles.size(); ++i) {
        // The third argument is a position in pages, the last one the act this beat ends. With 121
        // pages the beats stand 120 / 10 = 12 pages apart: the first at 1.0, the third, which ends
        // act 1, at 25.0, the seventh, which ends act 2, at 73.0, and the last at 109.0.
        BeatData &beat = f->addBeat(i + 1, titles.at(i), 1.0 + i * (pages - 1) / double(titles.size()),
                                    i == 2 ? 1 : i == 6 ? 2 : 0);
        beat.description = QStringLiteral("What happens at this turn of the story.");
        beat.color = QColor::fromHsv(i * 36, 60, 245);
    }
    QList<BeatData> &beats = *f->document.beats();
    beats[0].isSetup = true;
    // Beat ids count from 1 while the list counts from 0, so this points the first beat at
    // "Edward's death", index 8.
    beats[0].payoffBeatId = 9;
    beats[4].timeAdjustmentSeconds = 90;
    // The fields above were set straight on the data, so the timing is built here, after the 90
    // seconds are in place.
    f->rail.rebuildBeatTimingData();
    f->document.addCharacter(QStringLiteral("EDWARD"));
    f->document.character(QStringLiteral("EDWARD"))->notes = QStringLiteral("Tells tall tales.");
    // The same project, for opening in the program.
    QVERIFY(f->editor.saveProjectToFile(QuillaneTest::artifactPath(QStringLiteral("analytics-big-fish.qlne"))));
}

void TestAnalyticsScreenshots::shoot(QWidget *window, const QString &name)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    settle();
    const QImage picture = window->grab().toImage();
    QVERIFY(picture.save(QuillaneTest::artifactPath(name)));
    // One pixel in seven each way is enough to count colours. A blank window has very few, so more
    // than eight means that content was drawn.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.pixel(x, y));
    }
    QVERIFY2(colours.size() > 8, qPrintable(name));
}

void TestAnalyticsScreenshots::beatTimeline()
{
    BeatTimelineDialog window(&f->rail);
    shoot(&window, QStringLiteral("analytics-beat-timeline.png"));
}

void TestAnalyticsScreenshots::beatAnalytics()
{
    BeatAnalyticsDialog window(&f->rail);
    shoot(&window, QStringLiteral("analytics-beat-analytics.png"));
    window.findChild<QComboBox *>()->setCurrentText(QStringLiteral("Overview"));
    shoot(&window, QStringLiteral("analytics-beat-analytics-overview.png"));
}

void TestAnalyticsScreenshots::actAnalytics()
{
    ActAnalyticsDialog window(&f->editor, &f->rail);
    shoot(&window, QStringLiteral("analytics-act-analytics-overview.png"));
    window.findChild<QComboBox *>()->setCurrentText(QStringLiteral("Act 2"));
    shoot(&window, QStringLiteral("analytics-act-analytics-act2.png"));
}

void TestAnalyticsScreenshots::sceneNavigator()
{
    SceneAnalyticsDialog window(&f->editor);
    shoot(&window, QStringLiteral("analytics-scene-navigator.png"));
}

void TestAnalyticsScreenshots::locationAnalytics()
{
    LocationAnalyticsDialog window(&f->editor);
    window.setDocument(&f->document);
    shoot(&window, QStringLiteral("analytics-location-overview.png"));
    // Picks by index, so the test needs no location name from the script.
    window.findChild<QComboBox *>()->setCurrentIndex(1);
    button(&window, QStringLiteral("Details"))->click();
    shoot(&window, QStringLiteral("analytics-location-scenes.png"));
}

void TestAnalyticsScreenshots::characterAnalytics()
{
    InteractiveAnalytics window(&f->editor);
    window.setDocument(&f->document);
    window.setWindowTitle(QStringLiteral("Character Analytics"));
    window.resize(900, 560);
    shoot(&window, QStringLiteral("analytics-character-overview.png"));
    window.findChild<QComboBox *>()->setCurrentText(QStringLiteral("EDWARD"));
    settle();
    // Takes the second list in child order. It must hold a row, as its first item is passed on;
    // the signal is emitted directly, in place of a mouse click on that row.
    QListWidget *partners = window.findChildren<QListWidget *>().at(1);
    emit partners->itemClicked(partners->item(0));
    shoot(&window, QStringLiteral("analytics-character-drilldown.png"));
    button(&window, QStringLiteral("Details"))->click();
    shoot(&window, QStringLiteral("analytics-character-details.png"));
}

void TestAnalyticsScreenshots::wordUsage()
{
    WordUsageDialog window(&f->editor);
    shoot(&window, QStringLiteral("analytics-word-usage.png"));
}

QUILLANE_TEST_MAIN(TestAnalyticsScreenshots)
#include "tst_analyticsscreenshots.moc"
