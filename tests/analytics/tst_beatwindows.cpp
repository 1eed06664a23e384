/*
 * Drives the beat timeline, beat analytics and act analytics windows through their buttons and
 * selectors, and compares what they show, emit, print and export with the beats behind them. Every
 * test gets a fresh fixture with editor, rail and document, and a fresh set of prepared answers
 * for the print and file dialogs. Scenes and beats go into the document first and the window is
 * opened on them afterwards. Printed and exported output is checked by reading the text back from
 * the PDF files written.
 */
#include "support/testmain.h"

#include "windowfixture.h"

#include "../editing/modalanswer.h"
#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reporttextview.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSizeGrip>

#include <memory>

// The beat timeline, beat analytics and act analytics windows.
class TestBeatWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void timelineListsTheRailsBeats();
    void timelineButtonsAskForTheirPage();
    void timelineWithoutBeatList();
    void printGoesThroughThePrintDialog();
    void exportPdf_data();
    void exportPdf();
    void exportThatCannotBeWrittenIsReported();

    void beatAnalyticsCards();
    void longBeatCardsWrap();
    void setupAndPayoffLinks();
    void beatAnalyticsOverview();

    void actSelectorAndOverview();
    void actViewListsItsScenesAndBeats();
    void actWindowWithoutBeats();
    void actGripStaysInTheCorner();

private:
    // Beats on pages 1, 2 and 3; the second ends act 1.
    void threeBeats();

    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<OutputAnswers> output;
};

void TestBeatWindows::init()
{
    // Qt Test calls init before each test function, and again for each data row, so dialog counts
    // and recorded captions start from nothing each time.
    f = std::make_unique<WindowFixture>();
    output = std::make_unique<OutputAnswers>();
}

void TestBeatWindows::cleanup()
{
    // Runs after the test has returned, when the windows it held as locals are gone, so none is
    // left pointing at the rail or editor released here.
    output.reset();
    f.reset();
}

// The beats cover three display cases: an ampersand in the title, a colour that is not valid and a
// title left empty. The timing is rebuilt last, as the windows and the checks read it.
void TestBeatWindows::threeBeats()
{
    f->loadScenesOnPages(4);
    f->addBeat(1, QStringLiteral("Opening & image"), 1.0);
    f->addBeat(2, QStringLiteral("Turn"), 2.0, 1).color = QColor();
    f->addBeat(3, QString(), 3.0);
    f->rail.rebuildBeatTimingData();
}

// ---- beat timeline ------------------------------------------------------------

void TestBeatWindows::timelineListsTheRailsBeats()
{
    threeBeats();
    BeatData offRail;
    offRail.id = 9;
    offRail.assigned = false;
    offRail.title = QStringLiteral("Board only");
    f->document.beats()->append(offRail);
    // A second rebuild, as the list has grown since threeBeats made its own. The added beat is off
    // the rail, so the window must still list three.
    f->rail.rebuildBeatTimingData();
    BeatTimelineDialog window(&f->rail);
    QCOMPARE(window.windowTitle(), QStringLiteral("Beat Timeline"));
    QCOMPARE(window.size(), QSize(240, 600));
    QCOMPARE(window.minimumHeight(), 300);
    // Equal limits fix the width at 240; the height can change from 300 up.
    QCOMPARE(window.minimumWidth(), 240);
    QCOMPARE(window.maximumWidth(), 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *area = window.findChild<QScrollArea *>();
    QVERIFY(area);
    const QList<QPushButton *> beats = area->widget()->findChildren<QPushButton *>();
    QCOMPARE(beats.size(), 3);
    const QList<BeatTimingData> &timing = f->rail.timingData();
    // Works out the clock form apart from the code under test: 3725 seconds give 01:02:05.
    auto clock = [](int seconds) { return QStringLiteral("%1:%2:%3").arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0')); };
    // A single ampersand in a button's text marks a shortcut letter, so the window has to double
    // it for one to be shown.
    QCOMPARE(beats.at(0)->text(), QStringLiteral("00:00:00 - ") + clock(timing.at(0).endSeconds)
                                      + QStringLiteral("\nOpening && image"));
    QCOMPARE(beats.at(1)->text(), clock(timing.at(0).endSeconds) + QStringLiteral(" - ")
                                      + clock(timing.at(1).endSeconds) + QStringLiteral("\nTurn"));
    QVERIFY(beats.at(2)->text().endsWith(QStringLiteral("\nUntitled Beat")));
    QCOMPARE(beats.at(0)->height(), 58);
    QCOMPARE(beats.at(0)->styleSheet(),
             QStringLiteral("QPushButton {text-align: left;padding: 6px;background-color: rgb(201,220,240);}"));
    // A QColor without a value reads as zero in red, green and blue, so the second beat comes out
    // black.
    QVERIFY(beats.at(1)->styleSheet().contains(QStringLiteral("background-color: rgb(0,0,0);")));
    QVERIFY(button(&window, QStringLiteral("Print")));
    QVERIFY(button(&window, QStringLiteral("Export PDF")));
    QCOMPARE(window.findChildren<QSizeGrip *>().size(), 1);
}

void TestBeatWindows::timelineButtonsAskForTheirPage()
{
    threeBeats();
    // Last in the list but highest on the rail, as -50 lies above the first page.
    f->addBeat(4, QStringLiteral("Before the script"), 0.0).manualTopY = -50.0;
    f->rail.rebuildBeatTimingData();
    BeatTimelineDialog window(&f->rail);
    QSignalSpy pages(&window, &BeatTimelineDialog::pageRequested);
    const QList<QPushButton *> beats = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(beats.size(), 4);
    // Rail order: the beat above the script comes first and has no page.
    beats.at(0)->click();
    QCOMPARE(pages.size(), 0);
    // The three script beats follow at indexes 1 to 3, so index 3 asks for page 3 and index 2 for
    // page 2; the signals arrive in the order of the clicks.
    beats.at(3)->click();
    beats.at(2)->click();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).at(0).toInt(), 3);
    QCOMPARE(pages.at(1).at(0).toInt(), 2);
}

void TestBeatWindows::timelineWithoutBeatList()
{
    // No list of beats was set on this rail. The window then builds nothing, not even a layout,
    // and the same holds for a null rail.
    BeatRail bare;
    BeatTimelineDialog window(&bare);
    QVERIFY(!window.layout());
    QVERIFY(window.findChildren<QPushButton *>().isEmpty());
    BeatTimelineDialog none(nullptr);
    QVERIFY(!none.layout());
}

void TestBeatWindows::printGoesThroughThePrintDialog()
{
    threeBeats();
    BeatTimelineDialog window(&f->rail);
    // A refused dialog must be counted, which shows that it was asked, and must leave no file. The
    // same window is then used again with the answer turned round.
    output->acceptPrint = false;
    button(&window, QStringLiteral("Print"))->click();
    QCOMPARE(output->printDialogs, 1);
    QVERIFY(!QFile::exists(output->printed()));

    output->acceptPrint = true;
    button(&window, QStringLiteral("Print"))->click();
    QCOMPARE(output->printDialogs, 2);
    const QString text = pdfText(output->printed());
    QVERIFY2(text.contains(QStringLiteral("TIMELINE REPORT")), qPrintable(text));
    // The report carries the title as written; the doubled ampersand belongs to the buttons only.
    QVERIFY(text.contains(QStringLiteral("Opening & image")));
    QVERIFY(text.contains(QStringLiteral("Total Beats: 3")));
}

void TestBeatWindows::exportPdf_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("suffix added") << QStringLiteral("timeline") << QStringLiteral("timeline.pdf");
    // The suffix is matched without regard to case, so this name does not turn into
    // Timeline.PDF.pdf. The empty row below stands for a dialog that was cancelled.
    QTest::newRow("capital suffix kept") << QStringLiteral("Timeline.PDF") << QStringLiteral("Timeline.PDF");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestBeatWindows::exportPdf()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    threeBeats();
    BeatTimelineDialog window(&f->rail);
    output->answer = answer.isEmpty() ? QString() : output->path(answer);
    button(&window, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Timeline to PDF")});
    QCOMPARE(output->filters, QStringList{QStringLiteral("PDF Files (*.pdf)")});
    QCOMPARE(output->suffixes, QStringList{QStringLiteral("pdf")});
    if (written.isEmpty()) {
        QVERIFY(QDir(output->dir.path()).entryList(QDir::Files).isEmpty());
        return;
    }
    const QString path = output->path(written);
    QVERIFY(QFile::exists(path));
    // Comparing the whole folder shows that no second file was left beside it, such as one without
    // the suffix.
    QCOMPARE(QDir(output->dir.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(pdfText(path).contains(QStringLiteral("Total Runtime:")));
    // A4 pages.
    QVERIFY(PdfTools::toolOutput(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("(A4)")));
}

void TestBeatWindows::exportThatCannotBeWrittenIsReported()
{
    threeBeats();
    BeatTimelineDialog window(&f->rail);
    // The folder "missing" was never created, so the file cannot be opened for writing.
    output->answer = output->path(QStringLiteral("missing/timeline.pdf"));
    ModalAnswer::Seen seen;
    // Has to be set up before the click: the message box is modal, and click returns only once it
    // is answered.
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    button(&window, QStringLiteral("Export PDF"))->click();
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("PDF Export Failed"));
    QVERIFY(!QFile::exists(output->answer));
}

// ---- beat analytics -----------------------------------------------------------

void TestBeatWindows::beatAnalyticsCards()
{
    threeBeats();
    // The changes go in before the rebuild and before the window is made; -75 seconds are expected
    // on the card as -0h1m15s.
    BeatData &first = (*f->document.beats())[0];
    first.description = QStringLiteral("  The town at dawn.  ");
    first.timeAdjustmentSeconds = -75;
    BeatData &third = (*f->document.beats())[2];
    third.title = QStringLiteral("   ");
    third.description = QStringLiteral("   ");
    f->rail.rebuildBeatTimingData();

    BeatAnalyticsDialog window(&f->rail);
    QCOMPARE(window.windowTitle(), QStringLiteral("Beat Analytics"));
    QCOMPARE(window.size(), QSize(400, 650));
    QCOMPARE(window.minimumSize(), QSize(300, 300));
    QCOMPARE(window.maximumWidth(), 400);
    auto *selector = window.findChild<QComboBox *>();
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->itemText(0), QStringLiteral("Overview"));
    QCOMPARE(selector->currentText(), QStringLiteral("Interactive"));
    QVERIFY(!button(&window, QStringLiteral("Print")));

    const QList<QPushButton *> cards = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(cards.size(), 3);
    const QList<BeatTimingData> &timing = f->rail.timingData();
    const QString firstText = cards.at(0)->text();
    QVERIFY2(firstText.startsWith(QStringLiteral("Opening && image  (pg. 1)\n\nThe town at dawn.\n\nRuntime:  0h0m0s - ")),
             qPrintable(firstText));
    QVERIFY(firstText.endsWith(QStringLiteral("\nAdjustment:  -0h1m15s")));
    QVERIFY(firstText.contains(QStringLiteral("\nLength:  %1h%2m%3s\n")
                                   .arg(timing.at(0).durationSeconds / 3600)
                                   .arg(timing.at(0).durationSeconds % 3600 / 60)
                                   .arg(timing.at(0).durationSeconds % 60)));
    // A blank description is left out with its gap, so Runtime follows the title, where the text
    // report would print None. With no adjustment the card has no line for it.
    QVERIFY(cards.at(2)->text().startsWith(QStringLiteral("Untitled Beat  (pg. 3)\n\nRuntime:  ")));
    QVERIFY(cards.at(2)->text().contains(QStringLiteral("\nLength:  ")));
    QVERIFY(!cards.at(2)->text().contains(QStringLiteral("Adjustment")));

    QSignalSpy pages(&window, &BeatAnalyticsDialog::pageRequested);
    cards.at(1)->click();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first().toInt(), 2);
}

// A writer's title and description run longer than the narrow window: the
// card shows them whole, wrapped, its page reference included.
void TestBeatWindows::longBeatCardsWrap()
{
    threeBeats();
    BeatData &first = (*f->document.beats())[0];
    // Only wording changes here, and timing entries hold ids and seconds, so no rebuild is needed.
    first.title = QStringLiteral("Years later, on the night of his own wedding party in Paris");
    first.description = QStringLiteral("Sandra greets them at the door while Edward lies upstairs, too weak to "
                                       "come down, and Will wonders whether he will ever hear the truth.");
    BeatAnalyticsDialog window(&f->rail);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Wrapping depends on the width that the layout gives the card, so the window has to be shown
    // and settled before anything is measured.
    settle();
    auto *area = window.findChild<QScrollArea *>();
    auto *card = qobject_cast<ReportRowButton *>(area->widget()->findChildren<QPushButton *>().first());
    QVERIFY(card);
    QVERIFY(card->text().startsWith(first.title + QStringLiteral("  (pg. 1)\n\n") + first.description));
    QVERIFY2(card->wrapsText(), "the card wraps its text");
    QCOMPARE(card->wrappedText(), QString(card->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
    QVERIFY(card->width() <= area->viewport()->width());
    const QStringList lines = card->wrappedLines();
    // Unwrapped, the text has six lines with the gaps counted: title, gap, description, gap,
    // runtime and length. More than six means that at least one was broken.
    QVERIFY2(lines.size() > 6, qPrintable(lines.join(QLatin1Char('|'))));
    for (const QString &line : lines)
        QVERIFY2(card->fontMetrics().horizontalAdvance(line.trimmed()) <= card->wrappedTextWidth(), qPrintable(line));
    // The lines are joined first, as a break may fall inside the page reference.
    QVERIFY(lines.join(QString()).contains(QStringLiteral("(pg. 1)")));
    QVERIFY(card->height() >= card->heightForWidth(card->width()));
    QVERIFY(card->heightForWidth(card->width()) > 6 * card->fontMetrics().lineSpacing());
    QSignalSpy pages(&window, &BeatAnalyticsDialog::pageRequested);
    // A simulated mouse press and release, where the other tests call click, so the card's mouse
    // handling is covered too.
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first().toInt(), 1);
}

void TestBeatWindows::setupAndPayoffLinks()
{
    f->loadScenesOnPages(6);
    // The id doubles as the page, so beat 6 stands on page 6.
    for (int id = 1; id <= 6; ++id)
        f->addBeat(id, QStringLiteral("Beat %1").arg(id), id);
    QList<BeatData> &beats = *f->document.beats();
    // Beats 1 and 2 both pay off in 6; beat 3 pays off in a deleted beat;
    // beat 4 in a beat that is off the rail.
    for (int i : {0, 1, 2, 3})
        beats[i].isSetup = true;
    beats[0].payoffBeatId = 6;
    beats[1].payoffBeatId = 6;
    beats[2].payoffBeatId = 99;
    BeatData board;
    board.id = 7;
    board.assigned = false;
    board.title = QStringLiteral("On the board");
    beats.append(board);
    beats[3].payoffBeatId = 7;
    f->rail.rebuildBeatTimingData();

    BeatAnalyticsDialog window(&f->rail);
    // Kept low so that six cards do not fit and the scroll bar has room to move; otherwise the
    // link checks below could not see a change.
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *area = window.findChild<QScrollArea *>();
    QStringList links;
    for (QPushButton *candidate : area->widget()->findChildren<QPushButton *>()) {
        // Cards and links are both push buttons; links are told apart by their size, which can be
        // relied on once the window has been laid out.
        if (candidate->size() == QSize(200, 26))
            links.append(candidate->text());
    }
    // Payoff links below beats 1, 2 and 4; one setup link above beat 6.
    QCOMPARE(links, (QStringList{"Beat 6  (pg. 6)", "Beat 6  (pg. 6)", "On the board", "Beat 1  (pg. 1)"}));
    QCOMPARE(childrenWithText<QLabel>(area->widget(), QStringLiteral("\u2500\u2500\u2510")).size(), 1);
    QCOMPARE(childrenWithText<QLabel>(area->widget(), QStringLiteral("\u2514\u2500\u2500")).size(), 3);

    // A link scrolls to its card; one to a beat off the rail does nothing.
    QScrollBar *bar = area->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    childrenWithText<QPushButton>(area->widget(), QStringLiteral("Beat 6  (pg. 6)")).first()->click();
    QVERIFY(bar->value() > 0);
    // Kept as a mark: the link to the beat off the rail must not move the bar at all, and the
    // setup link must bring it back up.
    const int atPayoff = bar->value();
    childrenWithText<QPushButton>(area->widget(), QStringLiteral("On the board")).first()->click();
    QCOMPARE(bar->value(), atPayoff);
    childrenWithText<QPushButton>(area->widget(), QStringLiteral("Beat 1  (pg. 1)")).first()->click();
    QVERIFY(bar->value() < atPayoff);
}

void TestBeatWindows::beatAnalyticsOverview()
{
    threeBeats();
    BeatAnalyticsDialog window(&f->rail);
    auto *selector = window.findChild<QComboBox *>();
    selector->setCurrentText(QStringLiteral("Overview"));
    // The old view goes by a deferred delete, which waits for the event loop. Sending those events
    // here removes it now, so that the child counts see only the new view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.findChildren<QScrollArea *>().size(), 0);
    QList<ReportTextView *> views = window.findChildren<ReportTextView *>();
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first()->report(), f->rail.buildBeatAnalyticsReport());
    QVERIFY(views.first()->isReadOnly());
    QCOMPARE(views.first()->lineWrapMode(), QTextEdit::WidgetWidth);
    window.scrollToBeat(1); // nothing to scroll to in the Overview

    output->answer = output->path(QStringLiteral("beats.pdf"));
    button(&window, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Beat Analytics to PDF")});
    QVERIFY(pdfText(output->answer).contains(QStringLiteral("BEAT ANALYTICS")));
    button(&window, QStringLiteral("Print"))->click();
    QVERIFY(pdfText(output->printed()).contains(QStringLiteral("Ends Act 1")));

    // Back to the cards, built afresh; the layout keeps its grip row last.
    selector->setCurrentText(QStringLiteral("Interactive"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!button(&window, QStringLiteral("Print")));
    QCOMPARE(window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>().size(), 3);
    // An old view still held by the layout would raise this count.
    QCOMPARE(window.layout()->count(), 3);
}

// ---- act analytics ------------------------------------------------------------

void TestBeatWindows::actSelectorAndOverview()
{
    f->loadScenesOnPages(3);
    f->addBeat(1, QStringLiteral("A"), 1.0);
    f->addBeat(2, QStringLiteral("B"), 2.0);
    ActAnalyticsDialog noActs(&f->editor, &f->rail);
    auto *selector = noActs.findChild<QComboBox *>();
    // Without an act marker the selector still offers Act 1 beside the Overview.
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->itemText(1), QStringLiteral("Act 1"));
    auto *report = noActs.findChild<ReportTextView *>();
    QCOMPARE(report->report(), f->rail.buildActAnalyticsReport());
    QVERIFY(report->report().contains(QStringLiteral("NO BEAT DATA CONTAINS ACT MARKERS\n\n")));

    // Act 1 then runs from page 1 to the page of the last beat.
    selector->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList headings;
    // Filtering on INT. leaves just the scene headings. ROOM 3 is missing from them since its page
    // lies after the last beat, which is on page 2.
    for (QLabel *label : noActs.findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("INT.")))
            headings.append(label->text());
    }
    QCOMPARE(headings, (QStringList{"INT. ROOM 1 \u2014 DAY", "INT. ROOM 2 \u2014 DAY"}));

    ActAnalyticsDialog window(&f->editor, &f->rail);
    QCOMPARE(window.windowTitle(), QStringLiteral("Act Analytics"));
    QCOMPARE(window.size(), QSize(300, 650));
    QCOMPARE(window.minimumSize(), QSize(200, 300));
    QCOMPARE(window.maximumWidth(), 400);
    output->answer = output->path(QStringLiteral("acts"));
    button(&window, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Act Analytics to PDF")});
    QVERIFY(pdfText(output->path(QStringLiteral("acts.pdf"))).contains(QStringLiteral("ACT ANALYTICS")));
}

void TestBeatWindows::actViewListsItsScenesAndBeats()
{
    f->loadScenesOnPages(6);
    // Act 1 ends with a beat on page 2, act 2 with one on page 4, act 3 runs on.
    f->addBeat(1, QStringLiteral("Start"), 1.0);
    f->addBeat(2, QStringLiteral("Break"), 2.5, 1);
    f->addBeat(3, QStringLiteral("Midpoint"), 3.0);
    f->addBeat(4, QStringLiteral("Low"), 4.2, 2);
    f->addBeat(5, QStringLiteral("Finale"), 5.0);
    // An empty list leaves the scenes without numbers, so the headings of act 2 appear bare.
    f->document.productionData()->assignSceneNumbers({});
    ActAnalyticsDialog window(&f->editor, &f->rail);
    auto *selector = window.findChild<QComboBox *>();
    // The Overview and three acts: the beat after the second act end opens a third.
    QCOMPARE(selector->count(), 4);
    selector->setCurrentText(QStringLiteral("Act 2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QList<QScrollArea *> lists = window.findChildren<QScrollArea *>();
    QCOMPARE(lists.size(), 2);
    const QList<QPushButton *> scenes = lists.at(0)->widget()->findChildren<QPushButton *>();
    QStringList rows;
    // Each row is a button holding a page label and a heading label, in that order; a style sheet
    // on the row is what marks a page shared with another act.
    for (QPushButton *row : scenes) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        rows.append(labels.at(0)->text() + QLatin1Char('|') + labels.at(1)->text()
                    + (row->styleSheet().isEmpty() ? QString() : QStringLiteral("|shared")));
    }
    // Pages 2 to 4; page 2 is shared with act 1, page 4 with act 3.
    QCOMPARE(rows, (QStringList{"2|INT. ROOM 2 \u2014 DAY|shared", "3|INT. ROOM 3 \u2014 DAY",
                                "4|INT. ROOM 4 \u2014 DAY|shared"}));
    QCOMPARE(lists.at(0)->widget()->styleSheet(), QStringLiteral("background-color: rgb(242,245,247);"));
    QCOMPARE(lists.at(1)->widget()->styleSheet(), QStringLiteral("background-color: rgb(247,244,238);"));
    QVERIFY(!childrenWithText<QLabel>(lists.at(0)->widget(), QStringLiteral("Scene Heading")).isEmpty());

    QSignalSpy sceneRequests(&window, &ActAnalyticsDialog::sceneRequested);
    scenes.at(1)->click();
    QCOMPARE(sceneRequests.size(), 1);
    // Row 1 is the second scene of the act but the third of the script, hence index 2.
    QCOMPARE(sceneRequests.first().first().toInt(), f->editor.analyticsScenes().at(2).sceneBlockId);

    QStringList beats;
    const QList<QPushButton *> beatRows = lists.at(1)->widget()->findChildren<QPushButton *>();
    for (QPushButton *row : beatRows)
        beats.append(row->findChildren<QLabel *>().at(0)->text() + QLatin1Char('|')
                     + row->findChildren<QLabel *>().at(1)->text());
    // Break closed act 1, so it is not listed here although the scene on its page is.
    QCOMPARE(beats, (QStringList{"3|Midpoint", "4|Low"}));
    QSignalSpy pageRequests(&window, &ActAnalyticsDialog::beatPageRequested);
    beatRows.at(1)->click();
    QCOMPARE(pageRequests.size(), 1);
    QCOMPARE(pageRequests.first().first().toInt(), 4);

    // With numbers the heading carries its scene number; the last act
    // marks no scene at its end.
    QList<int> headings;
    for (const ScreenplayEditor::AnalyticsScene &scene : f->editor.analyticsScenes())
        headings.append(scene.sceneBlockId);
    // The fourth scene is expected to get number 4. The rows of act 3 are built when the selector
    // changes, so the numbers have to be in place before that.
    f->document.productionData()->assignSceneNumbers(headings);
    selector->setCurrentText(QStringLiteral("Act 3"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList act3;
    for (QPushButton *row : window.findChildren<QScrollArea *>().at(0)->widget()->findChildren<QPushButton *>())
        act3.append(row->findChildren<QLabel *>().at(1)->text()
                    + (row->styleSheet().isEmpty() ? QString() : QStringLiteral("|shared")));
    // Scene 5 is the last one listed, as the final beat is on page 5; scene 6 lies beyond it.
    QCOMPARE(act3, (QStringList{"4  INT. ROOM 4 \u2014 DAY|shared", "5  INT. ROOM 5 \u2014 DAY"}));
}

void TestBeatWindows::actWindowWithoutBeats()
{
    f->loadScenesOnPages(2);
    ActAnalyticsDialog window(&f->editor, &f->rail);
    auto *selector = window.findChild<QComboBox *>();
    QCOMPARE(selector->count(), 1);
    QVERIFY(window.findChild<ReportTextView *>()->report().endsWith(QStringLiteral("No beat data found.\n")));
}

void TestBeatWindows::actGripStaysInTheCorner()
{
    f->loadScenesOnPages(2);
    ActAnalyticsDialog window(&f->editor, &f->rail);
    auto *grip = window.findChild<QSizeGrip *>();
    QVERIFY(grip);
    QCOMPARE(grip->size(), QSize(32, 32));
    QCOMPARE(grip->pos(), QPoint(300 - 32, 650 - 32));
    window.show();
    // Resizing a visible window sends its resize event at once, so the grip can be checked without
    // waiting.
    window.resize(350, 500);
    QCOMPARE(grip->pos(), QPoint(350 - 32, 500 - 32));
    // Later children are drawn above earlier ones, so being last keeps the grip on top of the
    // content.
    QCOMPARE(window.children().last(), grip);
}

QUILLANE_TEST_MAIN(TestBeatWindows)
#include "tst_beatwindows.moc"
