/*
 * Drives the character analytics window as a user would, by finding its widgets by type or text,
 * clicking them and reading what they then show. A fresh fixture, output folder and window serve
 * each test, so edits to the script or the catalogue do not reach the next one. The window is
 * opened by the test itself, after any change the script needs first. Choosing a character
 * replaces the overview report with a page of two lists, places and then partners, and a click on
 * a list item opens the scenes behind it. Widgets are looked up again after such a change.
 */
#include "support/testmain.h"

#include "readability.h"
#include "windowfixture.h"

#include "analytics/interactiveanalytics.h"
#include "analytics/reporttextview.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

#include <memory>

// The character analytics window: selector, Overview, character pages,
// notes, drill-down and its own resize grip.
namespace {

// The em dash with its spaces, which parts the place from the time of day in the headings.
const QString Dash = QStringLiteral(" \u2014 ");

QStringList listItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Kitchen (BOB twice, ANNA), Street (BOB, ANNA (V.O.)), Kitchen again with
// a dual dialogue of BOB and CARL; anna speaks once in the hall.
ScriptFixture characterScript()
{
    ScriptFixture script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .parenthetical(QStringLiteral("(quietly)"))
        .block(Dialogue, QStringLiteral("Morning."))
        .cue(QStringLiteral("ANNA"))
        .block(Dialogue, QStringLiteral("Is it?"))
        .cue(QStringLiteral("BOB"))
        .block(Dialogue, QStringLiteral("It was."))
        .heading(QStringLiteral("EXT. STREET") + Dash + QStringLiteral("NIGHT"))
        .cue(QStringLiteral("BOB"))
        .block(Dialogue, QStringLiteral("Cold."))
        .cue(QStringLiteral("ANNA (V.O.)"))
        .block(Dialogue, QStringLiteral("Colder."))
        .heading(QStringLiteral("INT. kitchen") + Dash + QStringLiteral("NIGHT"))
        .dual(QStringLiteral("BOB"), 1, QStringLiteral("CARL"), 1)
        .action(1)
        .heading(QStringLiteral("INT. HALL") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("anna"))
        .block(Dialogue, QStringLiteral("Hello."));
    return script;
}

} // namespace

class TestCharacterAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheOverview();
    void sortModes();
    void characterPage();
    void notesEditor();
    void drillDownThroughALocation();
    void drillDownThroughAPartner();
    void speakersMoveTheCaret();
    void refreshReturnsToANewOverview();
    void overviewOutput();
    void resizeGrip();
    void emptyScriptAndNoEditor();
    void longNamesAreReadWhole();

private:
    // Builds the window on the fixture's editor and document and keeps ownership; the returned
    // pointer lasts until the next open() or cleanup().
    InteractiveAnalytics *open();

    // The window is given pointers into the fixture, so the fixture is declared first and is
    // destroyed last.
    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<OutputAnswers> output;
    std::unique_ptr<InteractiveAnalytics> window;
};

void TestCharacterAnalytics::init()
{
    f = std::make_unique<WindowFixture>();
    output = std::make_unique<OutputAnswers>();
    f->load(characterScript());
}

void TestCharacterAnalytics::cleanup()
{
    // The window goes before the fixture whose editor and document it was given.
    window.reset();
    output.reset();
    f.reset();
}

InteractiveAnalytics *TestCharacterAnalytics::open()
{
    window = std::make_unique<InteractiveAnalytics>(&f->editor);
    window->setDocument(&f->document);
    return window.get();
}

void TestCharacterAnalytics::opensOnTheOverview()
{
    InteractiveAnalytics *w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Analytics"));
    QCOMPARE(w->size(), QSize(800, 600));
    QCOMPARE(w->minimumSize(), QSize(250, 150));
    auto *selector = w->findChild<QComboBox *>();
    QCOMPARE(selector->width(), 180);
    // By dialogue units: BOB 4, ANNA 2, then CARL and anna with one each
    // in alphabetical order whatever the case.
    QCOMPARE(comboItems(selector), (QStringList{"Overview", "BOB", "ANNA", "anna", "CARL"}));
    QCOMPARE(selector->currentText(), QStringLiteral("Overview"));
    auto *report = w->findChild<ReportTextView *>();
    QCOMPARE(report->report(), f->editor.buildCharacterAnalyticsReport());
    QVERIFY(report->isReadOnly());
    // Wrapped to the window, so every line can be read without scrolling sideways.
    QCOMPARE(report->lineWrapMode(), QTextEdit::WidgetWidth);
    // The lists belong to a character's page, so the overview has none.
    QList<QListWidget *> lists = w->findChildren<QListWidget *>();
    QVERIFY(lists.isEmpty());
    // The wait box is gone.
    QCOMPARE(w->findChildren<QDialog *>().size(), 0);
}

void TestCharacterAnalytics::sortModes()
{
    InteractiveAnalytics *w = open();
    auto *selector = w->findChild<QComboBox *>();
    QAbstractButton *weight = button(w, QStringLiteral("Weight"));
    QAbstractButton *alphabetical = button(w, QStringLiteral("A-Z"));
    weight->click();
    QVERIFY(weight->isChecked() && !alphabetical->isChecked());

    // CARL is chosen before the sort changes, to show that refilling the selector does not lose
    // the selection.
    selector->setCurrentText(QStringLiteral("CARL"));
    settle();
    alphabetical->click();
    settle();
    QVERIFY(!weight->isChecked() && alphabetical->isChecked());
    QStringList items = comboItems(selector);
    QCOMPARE(items.first(), QStringLiteral("Overview"));
    // Five entries: Overview at 0, the two Annas at 1 and 2, then BOB and CARL from 3 on.
    QCOMPARE(items.mid(3), (QStringList{"BOB", "CARL"}));
    // Compared as a set because the two names differ in case alone, and the test leaves their
    // order among themselves open.
    QCOMPARE(QSet<QString>(items.begin() + 1, items.begin() + 3), (QSet<QString>{"ANNA", "anna"}));
    // The character stays selected, its page built afresh.
    QCOMPARE(selector->currentText(), QStringLiteral("CARL"));
    // CARL's one cue is in the dual dialogue. This label keeps its plural at one, unlike the rows
    // of the partner list, which say "1 scene".
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("1 Dialogue Units  |  1 Scenes")).isEmpty());
    // A second click on the active mode must leave it on, not toggle it off.
    alphabetical->click();
    QVERIFY(alphabetical->isChecked());
}

void TestCharacterAnalytics::characterPage()
{
    InteractiveAnalytics *w = open();
    auto *selector = w->findChild<QComboBox *>();
    selector->setCurrentText(QStringLiteral("BOB"));
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("4 Dialogue Units  |  3 Scenes")).isEmpty());
    QVERIFY(button(w, QStringLiteral("Details")));
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("LOCATIONS")).isEmpty());
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("SCENES WITH")).isEmpty());
    // The places come first and the partners second; the other tests rely on these positions.
    const QList<QListWidget *> lists = w->findChildren<QListWidget *>();
    QCOMPARE(lists.size(), 2);
    // Places are kept apart by case here, so the two kitchen scenes make two rows with one scene
    // each.
    QCOMPARE(listItems(lists.at(0)), (QStringList{"KITCHEN:  1  scene", "STREET:  1  scene", "kitchen:  1  scene"}));
    // The item carries the bare place name as data, without the count that its text shows.
    QCOMPARE(lists.at(0)->item(2)->data(Qt::UserRole).toString(), QStringLiteral("kitchen"));
    QCOMPARE(lists.at(0)->maximumHeight(), 180);
    // ANNA shares the first kitchen and the street with BOB, her "(V.O.)" cue counting for ANNA.
    // The other anna is missing, as BOB has no cue in the hall.
    QCOMPARE(listItems(lists.at(1)), (QStringList{"ANNA: 2 scenes", "CARL: 1 scene"}));
    QVERIFY(w->findChild<ReportTextView *>() == nullptr);
    // The notes editor appears once Details is clicked, not with the page.
    QVERIFY(w->findChild<QPlainTextEdit *>() == nullptr);
}

void TestCharacterAnalytics::notesEditor()
{
    // Details needs a catalogue entry, which loading the script does not make: CARL speaks in it
    // and still has none below.
    f->document.addCharacter(QStringLiteral("BOB"));
    f->document.character(QStringLiteral("BOB"))->notes = QStringLiteral("Tall.");
    const QString project = output->path(QStringLiteral("people.qlne"));
    // Saved under a path first, so that the Save button of the notes has a project file to write
    // to.
    QVERIFY(f->editor.saveProjectAs(project));
    InteractiveAnalytics *w = open();
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    button(w, QStringLiteral("Details"))->click();
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("BOB \u2014 DETAILS")).isEmpty());
    auto *notes = w->findChild<QPlainTextEdit *>();
    QCOMPARE(notes->toPlainText(), QStringLiteral("Tall."));
    QVERIFY(notes->tabChangesFocus());
    QAbstractButton *save = button(w, QStringLiteral("Save"));
    QVERIFY(!save->isEnabled());
    notes->setPlainText(QStringLiteral("Tall. Nervous."));
    QVERIFY(save->isEnabled());
    // Typing the stored text back disables Save again, so the button follows the difference from
    // the stored notes and not the mere fact of an edit.
    notes->setPlainText(QStringLiteral("Tall."));
    QVERIFY(!save->isEnabled());
    notes->setPlainText(QStringLiteral("Tall. Nervous."));
    save->click();
    QVERIFY(!save->isEnabled());
    QCOMPARE(f->document.character(QStringLiteral("BOB"))->notes, QStringLiteral("Tall. Nervous."));
    // Save does more than update the entry in memory: the project is written as well, which the
    // file's own text confirms below.
    QVERIFY(!f->editor.hasUnsavedChanges());
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Tall. Nervous.")));

    // The entry is found again at each save: gone, Save does nothing.
    notes->setPlainText(QStringLiteral("Changed again."));
    f->document.deleteCharacter(QStringLiteral("BOB"));
    save->click();
    QVERIFY(!f->editor.hasUnsavedChanges());

    // A character without a catalogue entry opens no editor.
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("CARL"));
    settle();
    button(w, QStringLiteral("Details"))->click();
    settle();
    QVERIFY(!w->findChild<QPlainTextEdit *>());
}

void TestCharacterAnalytics::drillDownThroughALocation()
{
    InteractiveAnalytics *w = open();
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    QListWidget *locations = w->findChildren<QListWidget *>().at(0);
    // Kitchen and kitchen differ in case: the drill-down of either shows both.
    emit locations->itemClicked(locations->item(2));
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("LOCATION - kitchen")).isEmpty());
    // The two scenes are the first and third of the script; the count runs over the matches, not
    // over the script.
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Page 1 | Scene 1 of 2")).isEmpty());
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Click on character names to move to script location.")).isEmpty());
    QAbstractButton *previous = button(w, QStringLiteral("Previous"));
    QAbstractButton *next = button(w, QStringLiteral("Next"));
    QVERIFY(!previous->isEnabled() && next->isEnabled());
    // There is a button for each speech, not for each speaker: BOB has two speeches in this scene
    // and ANNA one.
    QCOMPARE(childrenWithText<QPushButton>(w, QStringLiteral("BOB")).size(), 2);
    QCOMPARE(childrenWithText<QPushButton>(w, QStringLiteral("ANNA")).size(), 1);
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("(quietly)")).isEmpty());
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Morning.")).isEmpty());

    next->click();
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Page 1 | Scene 2 of 2")).isEmpty());
    // The buttons are fetched again after the step rather than read through the pointers of the
    // previous scene.
    previous = button(w, QStringLiteral("Previous"));
    next = button(w, QStringLiteral("Next"));
    QVERIFY(previous->isEnabled() && !next->isEnabled());
    // The speakers of a dual dialogue are labelled with their column, so plain "BOB" would not
    // find this button.
    QCOMPARE(childrenWithText<QPushButton>(w, QStringLiteral("LEFT - BOB")).size(), 1);
    QCOMPARE(childrenWithText<QPushButton>(w, QStringLiteral("RIGHT - CARL")).size(), 1);

    // Another character empties the context pane.
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("CARL"));
    settle();
    // The lookup gives null for a button that is not there.
    QVERIFY(!button(w, QStringLiteral("Next")));
}

void TestCharacterAnalytics::drillDownThroughAPartner()
{
    InteractiveAnalytics *w = open();
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("anna"));
    settle();
    QListWidget *partners = w->findChildren<QListWidget *>().at(1);
    // anna is alone in the hall. Her partner list is empty but still present, so position 1 stays
    // valid.
    QCOMPARE(listItems(partners), QStringList{});
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    partners = w->findChildren<QListWidget *>().at(1);
    emit partners->itemClicked(partners->item(0));
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("SCENES WITH - ANNA")).isEmpty());
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Page 1 | Scene 1 of 2")).isEmpty());
    // The second shared scene is the street, where ANNA speaks off screen.
    button(w, QStringLiteral("Next"))->click();
    settle();
    // The scene was found under ANNA, yet the button shows the cue as written, with its extension.
    QCOMPARE(childrenWithText<QPushButton>(w, QStringLiteral("ANNA (V.O.)")).size(), 1);
    // Clicking the item again starts again at the first scene.
    partners = w->findChildren<QListWidget *>().at(1);
    emit partners->itemClicked(partners->item(0));
    settle();
    QVERIFY(!childrenWithText<QLabel>(w, QStringLiteral("Page 1 | Scene 1 of 2")).isEmpty());
}

void TestCharacterAnalytics::speakersMoveTheCaret()
{
    InteractiveAnalytics *w = open();
    QSignalSpy focus(w, &InteractiveAnalytics::screenplayFocusRequested);
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    QListWidget *locations = w->findChildren<QListWidget *>().at(0);
    emit locations->itemClicked(locations->item(1));
    settle();
    childrenWithText<QPushButton>(w, QStringLiteral("ANNA (V.O.)")).first()->click();
    QCOMPARE(focus.size(), 1);
    const ScreenplayBlock &caret = f->editor.screenplayBlocks().at(f->editor.cursorBlock());
    // The caret goes to the start of the speech, not to the cue above it.
    QCOMPARE(caret.text(), QStringLiteral("Colder."));
    QCOMPARE(f->editor.cursorPos(), 0);

    // A dual dialogue's speakers take the caret past it.
    emit locations->itemClicked(locations->item(2));
    settle();
    button(w, QStringLiteral("Next"))->click();
    settle();
    childrenWithText<QPushButton>(w, QStringLiteral("RIGHT - CARL")).first()->click();
    QCOMPARE(focus.size(), 2);
    const QList<ScreenplayBlock> &blocks = f->editor.screenplayBlocks();
    // The block before the caret is the dual dialogue, so the caret is in the block that follows
    // it.
    QCOMPARE(blocks.at(f->editor.cursorBlock() - 1).type(), DualDialogue);

    // A speech whose cue is gone from the script moves nothing.
    emit locations->itemClicked(locations->item(0));
    settle();
    QList<ScreenplayBlock> changed = f->editor.screenplayBlocks();
    // Block 0 is the heading and block 1 BOB's first cue. With a new id, that cue can no longer be
    // found from the open drill-down, though its text is unchanged.
    changed[1].setBlockId(9999);
    f->editor.setScreenplayBlocks(changed, f->editor.dualDialogues());
    // Read after the blocks are replaced, so that a caret move made by the replacement is not
    // taken for one made by the click.
    const int before = f->editor.cursorBlock();
    childrenWithText<QPushButton>(w, QStringLiteral("BOB")).first()->click();
    QCOMPARE(focus.size(), 2);
    QCOMPARE(f->editor.cursorBlock(), before);
}

void TestCharacterAnalytics::refreshReturnsToANewOverview()
{
    InteractiveAnalytics *w = open();
    // Starting from a character's page shows that the refresh leaves it for the overview and does
    // not just reload the report.
    w->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    QList<ScreenplayBlock> blocks = f->editor.screenplayBlocks();
    blocks.append(ScreenplayBlock(800, Character, QStringLiteral("ZED")));
    blocks.append(ScreenplayBlock(801, Dialogue, QStringLiteral("Late.")));
    f->editor.setScreenplayBlocks(blocks, f->editor.dualDialogues());
    w->refreshOverview();
    settle();
    auto *selector = w->findChild<QComboBox *>();
    QCOMPARE(selector->currentText(), QStringLiteral("Overview"));
    QVERIFY(comboItems(selector).contains(QStringLiteral("ZED")));
    // The line breaks around the name require it to stand alone on its line in the report.
    QVERIFY(w->findChild<ReportTextView *>()->report().contains(QStringLiteral("\nZED\n")));
    QVERIFY(w->findChildren<QListWidget *>().isEmpty());
}

void TestCharacterAnalytics::overviewOutput()
{
    InteractiveAnalytics *w = open();
    // The mixed-case suffix must be accepted as it is: the PDF is read back from exactly this
    // path.
    output->answer = output->path(QStringLiteral("Characters.Pdf"));
    button(w, QStringLiteral("Export PDF"))->click();
    QCOMPARE(output->captions, QStringList{QStringLiteral("Export Character Analytics to PDF")});
    QVERIFY(pdfText(output->answer).contains(QStringLiteral("CHARACTER ANALYTICS")));
    button(w, QStringLiteral("Print"))->click();
    // Four characters, because ANNA and anna are counted apart, beside BOB and CARL.
    QVERIFY(pdfText(output->printed()).contains(QStringLiteral("Total Characters: 4")));
}

void TestCharacterAnalytics::resizeGrip()
{
    InteractiveAnalytics *w = open();
    w->resize(600, 380);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The grip is the last 44 pixels in both directions. At 600 by 380 it starts at x 556 and y
    // 336, and a point must satisfy both: 555 or 335 is already outside.
    QVERIFY(w->overResizeGrip(QPoint(600 - 44, 380 - 44)));
    QVERIFY(w->overResizeGrip(QPoint(599, 379)));
    QVERIFY(!w->overResizeGrip(QPoint(600 - 45, 380 - 44)));
    QVERIFY(!w->overResizeGrip(QPoint(600 - 44, 380 - 45)));

    const QPoint start(590, 370);
    auto send = [w](QEvent::Type type, const QPoint &local, const QPoint &global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    };
    const QPoint globalStart = w->mapToGlobal(start);
    send(QEvent::MouseButtonPress, start, globalStart, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(40, 30), globalStart + QPoint(40, 30), Qt::LeftButton);
    // The window grows by the distance dragged: 600 + 40 and 380 + 30.
    QCOMPARE(w->size(), QSize(640, 410));
    // The local point stays at the start while the global one moves far up and left, so the size
    // must follow the global position. It stops at the minimum size.
    send(QEvent::MouseMove, start, globalStart - QPoint(2000, 2000), Qt::LeftButton);
    QCOMPARE(w->size(), QSize(250, 150));
    send(QEvent::MouseButtonRelease, start, globalStart, Qt::NoButton);
    // After the release a move must no longer resize, even though it would have made the window
    // larger.
    send(QEvent::MouseMove, start + QPoint(10, 10), globalStart + QPoint(10, 10), Qt::NoButton);
    QCOMPARE(w->size(), QSize(250, 150));

    // A press outside the grip starts nothing.
    w->resize(600, 380);
    // x 555 is one pixel left of the grip, while y 336 is within its range.
    send(QEvent::MouseButtonPress, QPoint(555, 336), w->mapToGlobal(QPoint(555, 336)), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(600, 370), w->mapToGlobal(QPoint(600, 370)), Qt::LeftButton);
    QCOMPARE(w->size(), QSize(600, 380));
}

void TestCharacterAnalytics::emptyScriptAndNoEditor()
{
    // Replaces the script from init() before the window opens. With no cue in it, the selector is
    // left with its Overview entry.
    f->load(ScriptFixture().heading().action(2));
    InteractiveAnalytics *w = open();
    QCOMPARE(comboItems(w->findChild<QComboBox *>()), QStringList{"Overview"});
    // Without an editor the window can still be built, but has neither selector nor report.
    InteractiveAnalytics bare(nullptr);
    QVERIFY(!bare.findChild<QComboBox *>());
    QVERIFY(!bare.findChild<ReportTextView *>());
}

// At the window's size, a name longer than the selector is its tool tip,
// a long cue wraps in the drill-down, and a long place in the list wraps.
void TestCharacterAnalytics::longNamesAreReadWhole()
{
    const QString name = QStringLiteral("THE OLD WOMAN WHO LIVES AT THE END OF THE LANE");
    const QString place = QStringLiteral("BEHIND THE TEMPLETON HOUSE BY THE RIVER BEND");
    f->load(ScriptFixture()
                .heading(QStringLiteral("EXT. ") + place + Dash + QStringLiteral("DAY"))
                .cue(name + QStringLiteral(" (V.O.) (CONT'D)"))
                .dialogue(1)
                .cue(QStringLiteral("BOB"))
                .dialogue(1));
    InteractiveAnalytics *w = open();
    w->resize(600, 380);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *selector = w->findChild<QComboBox *>();
    selector->setCurrentText(name);
    settle();
    // The entry keeps the full name whatever the selector has room to draw, and the tool tip
    // repeats it.
    QCOMPARE(selector->currentText(), name);
    QCOMPARE(selector->toolTip(), name);
    QListWidget *locations = w->findChildren<QListWidget *>().at(0);
    Q_EMIT locations->itemClicked(locations->item(0));
    settle();
    settle();
    const QStringList cut = Readability::cutTexts(w);
    // The texts that were cut are joined into the failure message, one to a line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The place and its count on two lines.
    QVERIFY(locations->visualItemRect(locations->item(0)).height() >= 2 * locations->fontMetrics().height());
}

QUILLANE_TEST_MAIN(TestCharacterAnalytics)
#include "tst_characteranalytics.moc"
