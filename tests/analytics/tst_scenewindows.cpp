/*
 * Drives the scene navigator, the plain report window and location analytics through their
 * widgets, with the act window joining in for the test of long lists. A typical test loads a
 * script into the fixture's editor, opens a window on it and looks up buttons, labels and lists by
 * type or caption. It then compares what they show, the signals they send and the text they export
 * with what the editor itself reports. Lookups by position rely on findChildren() returning
 * children in the order they were added. File dialogs and printing are answered by the
 * OutputAnswers object.
 */
#include "support/testmain.h"

#include "windowfixture.h"

#include "analytics/actanalyticsdialog.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/reportdialog.h"
#include "analytics/reporttextview.h"
#include "analytics/sceneanalyticsdialog.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTextEdit>

#include <memory>

// The scene navigator, the plain-text report window and location analytics.
namespace {

// Em dash with a blank on both sides, the separator between place and time in the headings built
// here.
const QString Dash = QStringLiteral(" \u2014 ");

// Scenes: KITCHEN (day, BOB and ANNA), GARDEN (night, no one), KITCHEN
// (night, five speakers), CELLAR (day, CARL), KITCHEN (later, BOB).
ScriptFixture locationScript()
{
    ScriptFixture script;
    // BOB speaks before ANNA here, while the row test expects "ANNA, BOB", so this order reveals
    // whether the names get sorted.
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .cue(QStringLiteral("ANNA"))
        .dialogue(1)
        .heading(QStringLiteral("EXT. GARDEN") + Dash + QStringLiteral("NIGHT"))
        .action(1)
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("NIGHT"));
    // Five speakers give this scene the darkest row tint that the tint test checks.
    for (const char *name : {"BOB", "ANNA", "CARL", "DAVE", "EVE"})
        script.cue(QString::fromLatin1(name)).dialogue(1);
    script.heading(QStringLiteral("INT. CELLAR") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("CARL"))
        .dialogue(1)
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("LATER"))
        .cue(QStringLiteral("BOB"))
        .dialogue(1);
    return script;
}

// Sixty scenes at one location, each with a heading and a cast long enough
// to wrap in the narrow report windows.
ScriptFixture longListScript()
{
    ScriptFixture script;
    for (int i = 1; i <= 60; ++i) {
        // The template is picked by i % 3: scene 1 takes the middle one, scene 2 the longest,
        // scene 3 the shortest. Twenty headings of each length are mixed this way, so one common
        // row height would be wrong for some rows.
        const QString times[] = {QStringLiteral("NIGHT (%1)"), QStringLiteral("NIGHT (TAKE %1 OF SIXTY)"),
                                 QStringLiteral("NIGHT (TAKE %1 OF SIXTY, AFTER THE STORM HAS PASSED)")};
        script.heading(QStringLiteral("INT. KITCHEN") + Dash + times[i % 3].arg(i));
        for (const char *name : {"BART", "ANASTASIA", "CORNELIUS"})
            script.cue(QString::fromLatin1(name)).dialogue(1);
    }
    return script;
}

// How far a list's content runs on below its last row.
int spaceBelowLastRow(const QScrollArea *list)
{
    // Starts at 0, so a list without rows counts as empty over its whole height.
    int bottom = 0;
    // QRect::bottom() is the last pixel line inside the button, hence the + 1: a button at y 40
    // that is 20 high has bottom 59 and ends at 60. Geometry is relative to the button's parent,
    // so the result holds while the rows sit directly in the list widget.
    for (const QPushButton *row : list->widget()->findChildren<QPushButton *>())
        bottom = std::max(bottom, row->geometry().bottom() + 1);
    return list->widget()->height() - bottom;
}

} // namespace

class TestSceneWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigatorCardsBeforeTheLock();
    void navigatorCardsOfALockedScript();
    void navigatorCardOfAnUnnumberedScene();
    void navigatorWithoutEditor();
    void longListsEndAtTheirLastRow();

    void reportDialogShowsPlainText();

    void locationSelectorAndOrder();
    void locationOverviewAndScenes();
    void locationRowTints_data();
    void locationRowTints();
    void locationNotes();
    void locationNotesWithoutDocumentOrEntry();
    void locationOutput();

private:
    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<OutputAnswers> output;
};

// Qt Test calls this before every test function and every data row, so neither document changes
// nor recorded dialog captions carry over.
void TestSceneWindows::init()
{
    f = std::make_unique<WindowFixture>();
    output = std::make_unique<OutputAnswers>();
}

void TestSceneWindows::cleanup()
{
    // Torn down in the reverse order of init(), so the fixture is still alive while the output
    // helper goes.
    output.reset();
    f.reset();
}

// ---- scene navigator ------------------------------------------------------------

void TestSceneWindows::navigatorCardsBeforeTheLock()
{
    f->loadScenesOnPages(3);
    SceneAnalyticsDialog window(&f->editor);
    window.setDocument(&f->document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Scene Navigator"));
    QCOMPARE(window.size(), QSize(250, 450));
    QCOMPARE(window.minimumSize(), QSize(200, 300));
    QVERIFY(window.testAttribute(Qt::WA_MouseTracking));
    auto *grip = window.findChild<QSizeGrip *>();
    // The grip fills the lower right corner: 250 - 32 = 218 across and 450 - 32 = 418 down, so it
    // ends flush with the window.
    QCOMPARE(grip->geometry(), QRect(250 - 32, 450 - 32, 32, 32));

    const QList<QPushButton *> cards = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(cards.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The labels come back in the order number, page, heading.
        const QList<QLabel *> labels = cards.at(i)->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels.at(0)->text(), QString::number(i + 1));
        // Half-transparent black marks a running number. Once the script is locked the same label
        // carries no style sheet.
        QCOMPARE(labels.at(0)->styleSheet(), QStringLiteral("color: rgba(0,0,0,128);"));
        QCOMPARE(labels.at(1)->text(), QStringLiteral("Pg. %1").arg(i + 1));
        QCOMPARE(labels.at(2)->text(), QStringLiteral("INT. ROOM %1 \u2014 DAY").arg(i + 1));
        QVERIFY(labels.at(2)->font().bold());
        QVERIFY(labels.at(2)->wordWrap());
    }
    // Each card is as tall as its heading needs at the card's width, a long
    // heading that wraps to several lines included.
    window.show();
    // Wrapped heights follow from the real width, so the comparison waits until the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QPushButton *card : cards) {
        QLabel *heading = card->findChildren<QLabel *>().at(2);
        // heightForWidth() is what the wrapped text needs at the present width; a smaller label
        // would cut off lines.
        QVERIFY(heading->height() >= heading->heightForWidth(heading->width()));
        QVERIFY(card->rect().contains(heading->geometry()));
    }
    QSignalSpy scenes(&window, &SceneAnalyticsDialog::sceneRequested);
    cards.at(2)->click();
    QCOMPARE(scenes.size(), 1);
    // The signal carries the block id of the scene's heading, not the index of the card or the
    // number printed on it.
    QCOMPARE(scenes.first().first().toInt(), f->editor.analyticsScenes().at(2).sceneBlockId);
}

void TestSceneWindows::navigatorCardsOfALockedScript()
{
    f->loadScenesOnPages(2);
    f->editor.assignProductionSceneNumbers();
    f->document.setScriptLocked(true);
    // The window is built after numbering and locking, and without setDocument(); it shows the
    // locked state all the same.
    SceneAnalyticsDialog window(&f->editor);
    const QList<QPushButton *> cards = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(cards.size(), 2);
    const QList<QLabel *> labels = cards.at(1)->findChildren<QLabel *>();
    QCOMPARE(labels.at(0)->text(), QStringLiteral("2"));
    QVERIFY(labels.at(0)->styleSheet().isEmpty());
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Pg. 2"));
}

// A heading written after the lock has no production number until it is
// marked as a scene; its card shows none rather than a running number that
// another card already shows in earnest.
void TestSceneWindows::navigatorCardOfAnUnnumberedScene()
{
    f->loadScenesOnPages(2);
    // Numbers are handed out before the new heading exists, so block 9000 has none when the lock
    // goes on.
    f->editor.assignProductionSceneNumbers();
    QList<ScreenplayBlock> blocks = f->editor.screenplayBlocks();
    const int second = f->editor.analyticsScenes().at(1).sceneBlockId;
    const auto before = std::find_if(blocks.cbegin(), blocks.cend(),
                                     [second](const ScreenplayBlock &block) { return block.blockId() == second; });
    // The iterator is turned into an index first, because insert() may move the list's storage and
    // leave the iterator stale. The index of the second scene puts the hall between the two
    // numbered scenes.
    blocks.insert(before - blocks.cbegin(), ScreenplayBlock(9000, SceneHeading, QStringLiteral("INT. HALL \u2014 NIGHT")));
    f->editor.setScreenplayBlocks(blocks, {});
    f->document.setScriptLocked(true);
    SceneAnalyticsDialog window(&f->editor);
    QStringList numbers;
    for (QPushButton *card : window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>())
        numbers.append(card->findChildren<QLabel *>().at(0)->text());
    // The hall is still listed, with an empty number, and the scene after it keeps its 2 instead
    // of moving on to 3.
    QCOMPARE(numbers, (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")}));
}

void TestSceneWindows::navigatorWithoutEditor()
{
    // With a null editor the window stays bare, without layout or list, so a lookup of its list
    // has to expect null.
    SceneAnalyticsDialog window(nullptr);
    QVERIFY(!window.layout());
    QVERIFY(!window.findChild<QScrollArea *>());
}

// Rows as tall as their wrapped text, and not one screen of empty list
// after the last of them.
void TestSceneWindows::longListsEndAtTheirLastRow()
{
    f->load(longListScript());
    // The two beats lie on page 1 and on the last page, which gives the act window a span that
    // covers the script.
    f->addBeat(1, QStringLiteral("Start"), 1.0);
    f->addBeat(2, QStringLiteral("End"), f->editor.pageCount());
    SceneAnalyticsDialog navigator(&f->editor);
    LocationAnalyticsDialog locations(&f->editor);
    // On a combo box that is not editable, setCurrentText() selects the matching entry and does
    // nothing if there is none.
    locations.findChild<QComboBox *>()->setCurrentText(QStringLiteral("KITCHEN"));
    ActAnalyticsDialog acts(&f->editor, &f->rail);
    acts.findChild<QComboBox *>()->setCurrentText(QStringLiteral("Act 1"));
    // The element type is spelled out because the three pointers are of different classes, from
    // which a bare braced list cannot deduce one.
    for (QDialog *window : std::initializer_list<QDialog *>{&navigator, &locations, &acts}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settle();
        const QScrollArea *list = window->findChild<QScrollArea *>();
        // More than three screens of content show that the list is long before the gap at its end
        // is judged.
        QVERIFY2(list->widget()->height() > 3 * list->viewport()->height(), qPrintable(window->windowTitle()));
        // Up to 4 px may remain below the last row. A larger gap would be seen as blank list at
        // the end of scrolling.
        QVERIFY2(spaceBelowLastRow(list) <= 4,
                 qPrintable(window->windowTitle() + QStringLiteral(": %1 px").arg(spaceBelowLastRow(list))));
        window->hide();
    }
}

// ---- plain-text report window ----------------------------------------------------

void TestSceneWindows::reportDialogShowsPlainText()
{
    // Taken as HTML, the tags would disappear from the text; shown as plain text they come back
    // unchanged, the final line break included.
    const QString text = QStringLiteral("REPORT\n<b>not bold</b> & more\n");
    ReportDialog window(QStringLiteral("A Report"), text);
    QCOMPARE(window.windowTitle(), QStringLiteral("A Report"));
    QCOMPARE(window.size(), QSize(700, 800));
    auto *view = window.findChild<QTextEdit *>();
    QVERIFY(view->isReadOnly());
    QCOMPARE(view->toPlainText(), text);

    // The answer has no suffix, yet the file is read back as report.pdf, so the export has to add
    // it.
    output->answer = output->path(QStringLiteral("report"));
    button(&window, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Report to PDF")});
    QVERIFY(pdfText(output->path(QStringLiteral("report.pdf"))).contains(QStringLiteral("<b>not bold</b> & more")));
    button(&window, QStringLiteral("Print"))->click();
    QVERIFY(pdfText(output->printed()).contains(QStringLiteral("REPORT")));

    window.show();
    button(&window, QStringLiteral("Close"))->click();
    // Close ends the dialog as accepted, not as rejected.
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

// ---- location analytics ----------------------------------------------------------

void TestSceneWindows::locationSelectorAndOrder()
{
    f->load(locationScript());
    LocationAnalyticsDialog window(&f->editor);
    window.setDocument(&f->document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Location Analytics"));
    QCOMPARE(window.size(), QSize(300, 600));
    QCOMPARE(window.minimumSize(), QSize(220, 300));
    QCOMPARE(window.maximumWidth(), 300);
    auto *selector = window.findChild<QComboBox *>();
    // KITCHEN leads with three scenes. CELLAR comes before GARDEN although the script has them the
    // other way round.
    QCOMPARE(comboItems(selector), (QStringList{"Overview", "KITCHEN", "CELLAR", "GARDEN"}));

    QAbstractButton *weight = button(&window, QStringLiteral("Weight"));
    QAbstractButton *alphabetical = button(&window, QStringLiteral("A-Z"));
    QVERIFY(weight->isChecked() && !alphabetical->isChecked());
    weight->click(); // already active: stays checked, nothing else
    QVERIFY(weight->isChecked() && !alphabetical->isChecked());

    // GARDEN is entry 3 by weight and entry 2 by name. If reordering kept the index instead of the
    // name, the selector would end up on KITCHEN.
    selector->setCurrentText(QStringLiteral("GARDEN"));
    settle();
    alphabetical->click();
    settle();
    QVERIFY(!weight->isChecked() && alphabetical->isChecked());
    QCOMPARE(comboItems(selector), (QStringList{"Overview", "CELLAR", "GARDEN", "KITCHEN"}));
    QCOMPARE(selector->currentText(), QStringLiteral("GARDEN"));
    QVERIFY(button(&window, QStringLiteral("Details")));

    alphabetical->click();
    QVERIFY(alphabetical->isChecked());
    // The way back tests the same rule: index 2 would now be CELLAR.
    weight->click();
    QCOMPARE(comboItems(selector), (QStringList{"Overview", "KITCHEN", "CELLAR", "GARDEN"}));
    QCOMPARE(selector->currentText(), QStringLiteral("GARDEN"));
}

void TestSceneWindows::locationOverviewAndScenes()
{
    f->load(locationScript());
    LocationAnalyticsDialog window(&f->editor);
    window.setDocument(&f->document);
    // The window opens on the Overview, where there is no single location to give details of, so
    // no such button is found.
    QVERIFY(!button(&window, QStringLiteral("Details")));
    auto *report = window.findChild<ReportTextView *>();
    // Weight is the order the window starts in, and its text matches the report the editor builds
    // with true.
    QCOMPARE(report->report(), f->editor.buildLocationAnalyticsReport(true));
    QVERIFY(report->isReadOnly());

    auto *selector = window.findChild<QComboBox *>();
    selector->setCurrentText(QStringLiteral("KITCHEN"));
    settle();
    QVERIFY(button(&window, QStringLiteral("Details")));
    QVERIFY(!childrenWithText<QLabel>(&window, QStringLiteral("Characters")).isEmpty());
    const QList<QPushButton *> rows = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QStringList texts;
    for (QPushButton *row : rows) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        texts.append(labels.at(0)->text() + QLatin1Char('|') + labels.at(1)->text());
    }
    // The leading 1 is the same in the three rows, so it is the page and not a row number: this
    // short script fits on page 1. The garden and cellar scenes are left out.
    QCOMPARE(texts, (QStringList{"1|ANNA, BOB", "1|ANNA, BOB, CARL, DAVE, EVE", "1|BOB"}));
    QSignalSpy scenes(&window, &LocationAnalyticsDialog::sceneRequested);
    rows.at(1)->click();
    QCOMPARE(scenes.size(), 1);
    QCOMPARE(scenes.first().first().toInt(), f->editor.locationScenes(QStringLiteral("KITCHEN")).at(1).sceneBlockId);

    // Details open, then back to the Overview: the panel closes, the button goes.
    button(&window, QStringLiteral("Details"))->click();
    // The window is not shown in this test, so isVisible() would be false throughout.
    // isVisibleTo() tells whether the panel would appear if the window were shown.
    QVERIFY(window.findChild<QPlainTextEdit *>()->isVisibleTo(&window));
    selector->setCurrentText(QStringLiteral("Overview"));
    settle();
    QVERIFY(!window.findChild<QPlainTextEdit *>()->isVisibleTo(&window));
    QVERIFY(!button(&window, QStringLiteral("Details")));
}

void TestSceneWindows::locationRowTints_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("styleSheet");
    // A scene without speakers keeps the default look, which is an empty style sheet rather than a
    // paler tint.
    QTest::newRow("nobody") << QStringLiteral("GARDEN") << QString();
    QTest::newRow("one") << QStringLiteral("CELLAR")
                         << QStringLiteral("QPushButton {background-color: rgb(250,246,235);border: none;text-align: left;}");
}

void TestSceneWindows::locationRowTints()
{
    QFETCH(QString, location);
    QFETCH(QString, styleSheet);
    f->load(locationScript());
    LocationAnalyticsDialog window(&f->editor);
    window.findChild<QComboBox *>()->setCurrentText(location);
    const QList<QPushButton *> rows = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->styleSheet(), styleSheet);
    // The label for the names exists even when nobody speaks; it is merely empty.
    if (styleSheet.isEmpty())
        QCOMPARE(rows.first()->findChildren<QLabel *>().at(1)->text(), QString());

    // The kitchen rows: two speakers and five or more.
    window.findChild<QComboBox *>()->setCurrentText(QStringLiteral("KITCHEN"));
    // The rows belong to the selected location, so they are looked up again after the switch
    // instead of being reused.
    settle();
    const QList<QPushButton *> kitchen = window.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QVERIFY(kitchen.at(0)->styleSheet().contains(QStringLiteral("rgb(247,237,214)")));
    QVERIFY(kitchen.at(1)->styleSheet().contains(QStringLiteral("rgb(235,201,140)")));
}

void TestSceneWindows::locationNotes()
{
    f->load(locationScript());
    // Notes are kept in the location's entry in the document, so the entry has to exist before
    // there is anything to edit.
    f->document.addSceneLocation(QStringLiteral("KITCHEN"));
    f->document.addSceneLocation(QStringLiteral("CELLAR"));
    f->document.sceneLocation(QStringLiteral("KITCHEN"))->notes = QStringLiteral("Old notes");
    const QString project = output->path(QStringLiteral("locations.qlne"));
    // Saving first gives the project a file and clears its changed flag. The later checks then
    // show what the Save button itself does.
    QVERIFY(f->editor.saveProjectAs(project));
    QVERIFY(!f->editor.hasUnsavedChanges());

    LocationAnalyticsDialog window(&f->editor);
    window.setDocument(&f->document);
    auto *selector = window.findChild<QComboBox *>();
    selector->setCurrentText(QStringLiteral("KITCHEN"));
    settle();
    button(&window, QStringLiteral("Details"))->click();
    auto *notes = window.findChild<QPlainTextEdit *>();
    QAbstractButton *save = button(&window, QStringLiteral("Save"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("Old notes"));
    QVERIFY(notes->tabChangesFocus());
    QCOMPARE(notes->height(), 100);
    QVERIFY(!save->isEnabled());
    // To the widget this is a change of text like typing. Loading another location's notes changes
    // the text as well, but must not count as an edit.
    notes->setPlainText(QStringLiteral("Rebuilt after the fire."));
    QVERIFY(save->isEnabled());

    // Another location's notes load without enabling Save.
    selector->setCurrentText(QStringLiteral("CELLAR"));
    settle();
    QCOMPARE(notes->toPlainText(), QString());
    QVERIFY(!save->isEnabled());
    // The text is entered again after coming back, so the test does not depend on what became of
    // the first, unsaved edit.
    selector->setCurrentText(QStringLiteral("KITCHEN"));
    settle();
    notes->setPlainText(QStringLiteral("Rebuilt after the fire."));
    // Save does two things: it stores the notes in the location's entry and writes the project,
    // which is why the changed flag is clear afterwards.
    save->click();
    QVERIFY(!save->isEnabled());
    QCOMPARE(f->document.sceneLocation(QStringLiteral("KITCHEN"))->notes, QStringLiteral("Rebuilt after the fire."));
    QVERIFY(!f->editor.hasUnsavedChanges());
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The words are searched for in the file's bytes read as UTF-8, so the project has to hold
    // notes as readable text.
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Rebuilt after the fire.")));

    // A save that does not happen (no file chosen) keeps the notes and
    // leaves the project marked changed.
    f->editor.clearCurrentFilePath();
    // Without a current path the save has to ask for one, and the empty answer stands for a
    // cancelled file dialog.
    output->answer.clear();
    notes->setPlainText(QStringLiteral("Unsaved words."));
    save->click();
    QCOMPARE(f->document.sceneLocation(QStringLiteral("KITCHEN"))->notes, QStringLiteral("Unsaved words."));
    QVERIFY(f->editor.hasUnsavedChanges());
    // The button follows the document, not the file: the notes are stored, so it is disabled
    // although the project is still unsaved.
    QVERIFY(!save->isEnabled());
}

void TestSceneWindows::locationNotesWithoutDocumentOrEntry()
{
    f->load(locationScript());
    LocationAnalyticsDialog window(&f->editor);
    auto *selector = window.findChild<QComboBox *>();
    selector->setCurrentText(QStringLiteral("GARDEN"));
    settle();
    button(&window, QStringLiteral("Details"))->click();
    auto *notes = window.findChild<QPlainTextEdit *>();
    notes->setPlainText(QStringLiteral("typed"));
    // No document was set, so there is nowhere to store the notes, and the click must not mark the
    // project as changed.
    button(&window, QStringLiteral("Save"))->click();
    QVERIFY(!f->editor.hasUnsavedChanges());

    // With the document but no catalogue entry for the location.
    window.setDocument(&f->document);
    // One click closes the panel and the next opens it again. The text typed earlier is gone,
    // since GARDEN has no stored notes.
    button(&window, QStringLiteral("Details"))->click();
    button(&window, QStringLiteral("Details"))->click();
    QCOMPARE(notes->toPlainText(), QString());
    notes->setPlainText(QStringLiteral("typed"));
    button(&window, QStringLiteral("Save"))->click();
    // Save does not create a missing entry. The button stays enabled because the typed text is
    // still not stored.
    QVERIFY(!f->document.sceneLocation(QStringLiteral("GARDEN")));
    QVERIFY(button(&window, QStringLiteral("Save"))->isEnabled());
}

void TestSceneWindows::locationOutput()
{
    f->load(locationScript());
    LocationAnalyticsDialog window(&f->editor);
    button(&window, QStringLiteral("A-Z"))->click();
    // The PDF is read back from this very path, so an upper-case suffix is accepted and no second
    // one is added.
    output->answer = output->path(QStringLiteral("Places.PDF"));
    button(&window, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Location Analytics to PDF")});
    const QString text = pdfText(output->answer);
    // A-Z order: the cellar before the kitchen.
    QVERIFY(text.indexOf(QStringLiteral("CELLAR")) < text.indexOf(QStringLiteral("KITCHEN")));
    // Places are counted, not scenes: five scenes, but KITCHEN has three of them.
    QVERIFY(text.contains(QStringLiteral("Total Locations: 3")));
    button(&window, QStringLiteral("Print"))->click();
    QVERIFY(pdfText(output->printed()).contains(QStringLiteral("LOCATION ANALYTICS")));
}

QUILLANE_TEST_MAIN(TestSceneWindows)
#include "tst_scenewindows.moc"
