/*
 * Drives the rail's context menus as a user would: a right press on a RailFixture opens a menu,
 * and handlers registered beforehand answer it and whatever dialogs follow. Modal windows block
 * the call that opens them, so the handler for a window must be registered before the action that
 * opens it, and handlers for later windows are registered inside earlier ones. After the press
 * returns, tests look at the fixture's beats, the act markers, the timing and the unsaved state. A
 * press over an assigned beat gives the beat menu, a press elsewhere on the rail gives the rail
 * menu.
 */
#include "support/testmain.h"

#include "beats/beatboardlayout.h"
#include "beats/beateditor.h"
#include "beats/beatrailsettingsdialog.h"
#include "files/filedialogs.h"
#include "railfixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Fixture = RailFixture;

// Opens the menu of the beat or empty rail at document y with a right
// press and answers it with `path`; returns the entries it showed.
QStringList answerMenu(const Fixture &f, double documentY, const QStringList &path,
                       std::function<void()> afterChoice = {})
{
    // The handler fills both locals by reference. That works because the menu is opened and
    // answered while the press below is still running.
    QStringList seen;
    bool opened = false;
    ModalAnswers::when<QMenu>([&, path, afterChoice](QMenu *menu) {
        opened = true;
        seen = ModalAnswers::menuTexts(menu);
        // This has to run before the entry is chosen: choosing may open the next dialog, whose
        // handler must be waiting by then.
        if (afterChoice)
            afterChoice();
        ModalAnswers::chooseFromMenu(menu, path);
    });
    // The point is computed from the document y, so the press lands on whatever beat covers that
    // y, or on empty rail. An empty path names no entry and serves to read the menu.
    f.press(f.bodyPoint(documentY), Qt::RightButton);
    f.release(f.bodyPoint(documentY), Qt::RightButton);
    if (!opened)
        qWarning("no menu opened");
    return seen;
}

// Must be called before the message box opens. The title and text are joined with a bar so that
// one comparison checks both; `text` is written only when the box appears and has to live until
// then.
void answerQuestion(const QString &button, QString *text = nullptr)
{
    ModalAnswers::when<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->windowTitle() + QLatin1Char('|') + box->text();
        ModalAnswers::buttonWithText(box, button)->click();
    });
}

// A "-" stands for a separator. Rows with a link to another beat insert its entry at index 1,
// right after "Edit Beat".
const QStringList kBeatMenu{"Edit Beat", "-", "Scroll to Top of Beat", "Scroll to Bottom of Beat",
                            "-", "Remove From Rail", "Delete Beat", "-", "Cancel"};

} // namespace

// init and cleanup run around each test function and each table row, so neither settings nor a
// replaced file dialog reach the next one.
class TestBeatRailMenus : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearStoredSettings(); }
    // A test may install a dialog function that refers to its own local variables, so it must not
    // stay in place once that test has returned, even after a failure.
    void cleanup() { FileDialogs::resetToDefaults(); }
    void beatMenuEntries_data();
    void beatMenuEntries();
    void goToAndScrollEntries_data();
    void goToAndScrollEntries();
    void editBeatSavesAtOnce();
    void editBeatOfUnsavedProjectAsksForFile();
    void removeFromRail();
    void deleteBeat();
    void cancelChangesNothing();
    void railMenuEntries();
    void createNewBeat();
    void markAct_data();
    void markAct();
    void clearAllMarkers();
    void placeUnassignedBeat();
    void placedBeatTakesItsRailPlace_data();
    void placedBeatTakesItsRailPlace();
    void placeWithoutUnassignedBeats();
    void railSettingsEntry();
};

// In each row the beat to be pressed covers 100 to 200, because the test presses at 150. The link
// entries depend on the other beat being on the rail, and not just on the stored payoff id.
void TestBeatRailMenus::beatMenuEntries_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<QStringList>("entries");

    BeatData setup = Fixture::beat(1, 100, 100);
    setup.isSetup = true;
    setup.payoffBeatId = 2;
    const BeatData payoff = Fixture::beat(2, 400, 100);
    QStringList withPayoff = kBeatMenu;
    withPayoff.insert(1, "Go to Payoff");
    QTest::newRow("setup with payoff on the rail") << QList<BeatData>{setup, payoff} << withPayoff;
    BeatData offRail = payoff;
    offRail.assigned = false;
    // The setup still names beat 2, but there is no place on the rail to go to, so the plain menu
    // is expected.
    QTest::newRow("payoff off the rail") << QList<BeatData>{setup, offRail} << kBeatMenu;
    BeatData notSetup = setup;
    notSetup.isSetup = false;
    QTest::newRow("not a setup") << QList<BeatData>{notSetup, payoff} << kBeatMenu;
    // The payoff's own menu offers its setup (beat 3 is its setup too, but
    // off the rail).
    BeatData payoffFirst = payoff;
    payoffFirst.manualTopY = 100;
    BeatData setupBelow = setup;
    setupBelow.manualTopY = 400;
    setupBelow.payoffBeatId = 2;
    payoffFirst.id = 2;
    BeatData hiddenSetup = setup;
    hiddenSetup.id = 3;
    hiddenSetup.assigned = false;
    QStringList withSetup = kBeatMenu;
    withSetup.insert(1, "Go to Setup");
    // The link is stored only in the setup, so the payoff's menu has to search the beats for one
    // that names it.
    QTest::newRow("payoff of a setup on the rail")
        << QList<BeatData>{payoffFirst, setupBelow} << withSetup;
    // Both beats have top 100, but the hidden setup is off the rail and takes no presses, so the
    // menu is that of the payoff.
    QTest::newRow("its only setup is off the rail")
        << QList<BeatData>{payoffFirst, hiddenSetup} << kBeatMenu;
}

void TestBeatRailMenus::beatMenuEntries()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(QStringList, entries);
    Fixture f;
    f.beats = beats;
    // The returned list is a copy of the entries shown, which also proves that a menu opened at
    // all.
    QCOMPARE(answerMenu(f, 150, {}), entries);
    // A right press never changes the selection.
    QCOMPARE(f.rail().selectedBeatId(), -1);
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

// pressY picks the beat whose menu is opened and targetY is the place to scroll to. The two differ
// for the "Go to" rows, and for the bottom row the target is 2000 + 150 = 2150.
void TestBeatRailMenus::goToAndScrollEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("pressY");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<double>("targetY");

    // Setup 1 at 100, payoff 2 on page 3.
    QTest::newRow("go to payoff") << "Go to Payoff" << 150.0 << false << 2000.0;
    QTest::newRow("go to setup") << "Go to Setup" << 2050.0 << false << 100.0;
    QTest::newRow("top of beat") << "Scroll to Top of Beat" << 2050.0 << false << 2000.0;
    QTest::newRow("bottom of beat") << "Scroll to Bottom of Beat" << 2050.0 << true << 2150.0;
}

void TestBeatRailMenus::goToAndScrollEntries()
{
    QFETCH(QString, entry);
    QFETCH(double, pressY);
    QFETCH(bool, bottom);
    QFETCH(double, targetY);
    Fixture f;
    BeatData setup = Fixture::beat(1, 100, 100);
    setup.isSetup = true;
    setup.payoffBeatId = 2;
    f.beats = {setup, Fixture::beat(2, 2000, 150)};

    // Where the page view's own scroll puts that y.
    if (bottom)
        f.view->scrollToBeatBottom(targetY);
    else
        f.view->scrollToBeatTop(targetY);
    // The expected position comes from the view's own scroll call, so the test doesn't depend on
    // margins or window size. It must be above 0, or a menu entry that did nothing could pass from
    // the top of the document.
    const int expected = f.scrollBar->value();
    QVERIFY(expected > 0);

    // The scroll bar still stands at the expected place. It is moved away so that the entry has
    // something to do, and to where the pressed beat is on screen.
    if (pressY > f.pageHeight())
        f.view->scrollToDocumentYCentered(pressY);
    else
        f.scrollBar->setValue(0);
    const int before = f.scrollBar->value();
    answerMenu(f, pressY, {entry});
    QCOMPARE(f.scrollBar->value(), expected);
    // If the starting point happened to equal the target, the comparison above would prove
    // nothing.
    QVERIFY(f.scrollBar->value() != before);
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

void TestBeatRailMenus::editBeatSavesAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("story.qlne"));
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100), Fixture::beat(2, 400, 100)};
    // Both fields are given values other than their defaults so that their reset by the edit can
    // be seen below.
    f.beats[0].secondColor = QColor(1, 2, 3);
    f.beats[0].extraFlag = true;
    // Saving first gives the project a file name, so the save after the edit can go ahead without
    // asking for one.
    QVERIFY(f.editor()->saveProjectAs(path));

    // The inner handler waits for the editor, which opens only after "Edit Beat" has been chosen.
    answerMenu(f, 150, {"Edit Beat"}, [] {
        ModalAnswers::when<BeatEditor>([](BeatEditor *editor) {
            // Built without a parent window, filled from the beat.
            QVERIFY(!editor->parentWidget());
            editor->findChild<QLineEdit *>(QStringLiteral("beatTitle"))->setText("Inciting Incident");
            auto *payoff = editor->findChild<QComboBox *>(QStringLiteral("payoffCombo"));
            QCOMPARE(payoff->count(), 2); // "None" and the other beat
            editor->accept();
        });
    });
    const BeatData &edited = f.beats.at(0);
    QCOMPARE(edited.title, QStringLiteral("Inciting Incident"));
    // Id, top and height stay; the stored-only fields are reset.
    QCOMPARE(edited.id, 1);
    // The editor is filled from the beat, but place and size are not its business; losing them
    // would move the card on the rail.
    QCOMPARE(edited.manualTopY, 100.0);
    QCOMPARE(edited.height, 100);
    QVERIFY(!edited.secondColor.isValid());
    QVERIFY(!edited.extraFlag);
    // Saved at once.
    QVERIFY(!f.editor()->hasUnsavedChanges());
    // Reading the file back shows that the new title reached the disk and that more than the
    // unsaved flag changed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Inciting Incident"));
    // The test never rebuilds the timing itself, so two entries mean that the edit did.
    QCOMPARE(f.rail().timingData().size(), 2);
}

void TestBeatRailMenus::editBeatOfUnsavedProjectAsksForFile()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    int asked = 0;
    // Stands in for the file name dialog. An empty name counts as cancelled, and the counter shows
    // how often the user would have been asked.
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            ++asked;
            return QString();
        });
    answerMenu(f, 150, {"Edit Beat"}, [] {
        ModalAnswers::when<BeatEditor>([](BeatEditor *editor) {
            editor->findChild<QLineEdit *>(QStringLiteral("beatTitle"))->setText("Kept");
            editor->accept();
        });
    });
    QCOMPARE(asked, 1);
    // Cancelling the file name keeps the edit in memory, unsaved.
    QCOMPARE(f.beats.at(0).title, QStringLiteral("Kept"));
    QVERIFY(f.editor()->hasUnsavedChanges());

    // A rejected editor changes nothing and saves nothing.
    answerMenu(f, 150, {"Edit Beat"}, [] {
        ModalAnswers::when<BeatEditor>([](BeatEditor *editor) {
            editor->findChild<QLineEdit *>(QStringLiteral("beatTitle"))->setText("Dropped");
            editor->reject();
        });
    });
    // The count is still 1: rejecting the editor must not lead to a save, although the project has
    // unsaved changes from before.
    QCOMPARE(asked, 1);
    QCOMPARE(f.beats.at(0).title, QStringLiteral("Kept"));
}

// Taking a beat off the rail only clears its assigned flag. It stays in the list with its old top,
// loses its timing entry, and can be placed again later.
void TestBeatRailMenus::removeFromRail()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100), Fixture::beat(2, 400, 100)};
    // Built by hand first so that the drop from two entries to one is the work of the menu entry.
    f.rail().rebuildBeatTimingData();
    answerMenu(f, 150, {"Remove From Rail"});
    QCOMPARE(f.beats.size(), 2);
    QVERIFY(!f.beats.at(0).assigned);
    QCOMPARE(f.beats.at(0).manualTopY, 100.0);
    QCOMPARE(f.rail().timingData().size(), 1);
    QVERIFY(f.editor()->hasUnsavedChanges());
    // The beat is gone from the rail: a right press there opens the rail menu.
    QCOMPARE(answerMenu(f, 150, {}).first(), QStringLiteral("Create New Beat"));
}

void TestBeatRailMenus::deleteBeat()
{
    Fixture f;
    BeatData setup = Fixture::beat(1, 100, 100);
    setup.isSetup = true;
    setup.payoffBeatId = 2;
    f.beats = {setup, Fixture::beat(2, 400, 100)};
    // A left press selects beat 2, so that the test can see whether deleting it also clears the
    // selection. A selection left on a deleted id would point to nothing.
    f.press(f.bodyPoint(450));
    f.release(f.bodyPoint(450));
    QCOMPARE(f.rail().selectedBeatId(), 2);
    QVERIFY(!f.rail().beatHasWarning(1));

    QString asked;
    // The answer for the question box is registered from within the menu handler, since the box
    // opens as soon as the entry is chosen. "No" must leave the list, the selection and the saved
    // state alone.
    answerMenu(f, 450, {"Delete Beat"}, [&] { answerQuestion("No", &asked); });
    QCOMPARE(asked, QStringLiteral("Delete Beat|Delete this Beat?\n\nThis action cannot be undone."));
    QCOMPARE(f.beats.size(), 2);
    QCOMPARE(f.rail().selectedBeatId(), 2);
    QVERIFY(!f.editor()->hasUnsavedChanges());

    answerMenu(f, 450, {"Delete Beat"}, [] { answerQuestion("Yes"); });
    QCOMPARE(f.beats.size(), 1);
    QCOMPARE(f.rail().selectedBeatId(), -1);
    // Only beat 1 is left, so the timing was rebuilt along with the removal.
    QCOMPARE(f.rail().timingData().size(), 1);
    // Its setup keeps the payoff id and now carries the warning.
    QCOMPARE(f.beats.at(0).payoffBeatId, 2);
    QVERIFY(f.rail().beatHasWarning(1));
    QVERIFY(f.editor()->hasUnsavedChanges());
}

void TestBeatRailMenus::cancelChangesNothing()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    answerMenu(f, 150, {"Cancel"});
    // 150 above lies on the beat and 400 on empty rail, so "Cancel" is tried in both menus; the
    // last call chooses no entry at all.
    answerMenu(f, 400, {"Cancel"});
    answerMenu(f, 400, {});
    QCOMPARE(f.beats.size(), 1);
    QVERIFY(f.rail().actMarkers().isEmpty());
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

void TestBeatRailMenus::railMenuEntries()
{
    Fixture f;
    QStringList entries;
    QStringList actEntries;
    // Has a handler of its own because the submenu must be read while the menu is open, which
    // answerMenu doesn't do.
    ModalAnswers::when<QMenu>([&](QMenu *menu) {
        entries = ModalAnswers::menuTexts(menu);
        actEntries = ModalAnswers::menuTexts(ModalAnswers::findAction(menu, {"Mark Act"})->menu());
        menu->close();
    });
    f.press(f.bodyPoint(400), Qt::RightButton);
    QCOMPARE(entries, QStringList({"Create New Beat", "Place Unassigned Beat", "-", "Cancel", "-",
                                   "Mark Act", "Beat Rail Settings"}));
    QCOMPARE(actEntries, QStringList({"Blue", "Green", "Yellow", "Orange", "Purple", "Pink",
                                      "Cyan", "Gray", "-", "Clear All Markers"}));
}

void TestBeatRailMenus::createNewBeat()
{
    Fixture f;
    // The rail doesn't add the beat itself; choosing the entry makes the view send a signal with
    // the position, and that is all this test looks at.
    QSignalSpy create(f.view, &ScreenplayViewport::createBeatRequested);
    answerMenu(f, 400, {"Create New Beat"});
    QCOMPARE(create.count(), 1);
    // The position went from document to widget coordinates and back, so up to a pixel of
    // difference is allowed.
    QVERIFY(std::abs(create.first().at(0).toDouble() - 400.0) < 1.0);
    QCOMPARE(create.first().at(1).toBool(), true);
}

// The colours are written out because they are stored with the markers and give each entry its
// fixed look.
void TestBeatRailMenus::markAct_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QColor>("color");
    QTest::newRow("Blue") << "Blue" << QColor(130, 151, 240);
    QTest::newRow("Green") << "Green" << QColor(161, 232, 123);
    QTest::newRow("Yellow") << "Yellow" << QColor(245, 244, 205);
    QTest::newRow("Orange") << "Orange" << QColor(240, 174, 93);
    QTest::newRow("Purple") << "Purple" << QColor(197, 156, 220);
    QTest::newRow("Pink") << "Pink" << QColor(250, 192, 221);
    QTest::newRow("Cyan") << "Cyan" << QColor(174, 230, 228);
    QTest::newRow("Gray") << "Gray" << QColor(206, 209, 209);
}

void TestBeatRailMenus::markAct()
{
    QFETCH(QString, entry);
    QFETCH(QColor, color);
    Fixture f;
    const double eh = f.pageHeight();
    // This marker lies further down than the new one at 400. In a sorted list the new one would
    // come first, so finding it at index 1 proves that it was appended.
    f.rail().actMarkers().append({eh + 300.0, QColor(1, 1, 1)});
    answerMenu(f, 400, {"Mark Act", entry});
    QCOMPARE(f.rail().actMarkers().size(), 2);
    // Appended, never sorted, at the pointer's y.
    QCOMPARE(f.rail().actMarkers().at(0).documentY, eh + 300.0);
    QVERIFY(std::abs(f.rail().actMarkers().at(1).documentY - 400.0) < 1.0);
    QCOMPARE(f.rail().actMarkers().at(1).color, color);
    // QColor's comparison covers alpha too; the separate check states outright that a marker is
    // opaque.
    QCOMPARE(f.rail().actMarkers().at(1).color.alpha(), 255);
    QVERIFY(f.editor()->hasUnsavedChanges());
}

void TestBeatRailMenus::clearAllMarkers()
{
    Fixture f;
    answerMenu(f, 400, {"Mark Act", "Blue"});
    answerMenu(f, 400, {"Mark Act", "Green"});
    QCOMPARE(f.rail().actMarkers().size(), 2); // two at one y: the second band is empty
    answerMenu(f, 400, {"Mark Act", "Clear All Markers"});
    QVERIFY(f.rail().actMarkers().isEmpty());
}

// Goes through the dialog three times: rejected with a beat chosen, accepted with the blank first
// item, and accepted with beat 3. Only the last may change anything.
void TestBeatRailMenus::placeUnassignedBeat()
{
    Fixture f;
    BeatData untitled = Fixture::beat(2, -1.0, 80, false);
    // A title of nothing but spaces has to count as empty and be offered as "Untitled".
    untitled.title = QStringLiteral("  ");
    f.beats = {Fixture::beat(1, 100, 100), untitled, Fixture::beat(3, 500, 60, false)};

    QStringList offered;
    QString label;
    auto chooseIn = [&](int index, bool accept) {
        // index and accept are copied because the handler runs after chooseIn has returned. The
        // outer strings are taken by reference and outlive it.
        ModalAnswers::when<QDialog>([&, index, accept](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Place Unassigned Beat"));
            // The dialog's parts are looked up by type alone, so this relies on the label and the
            // combo box being the first of their kind in it.
            label = dialog->findChild<QLabel *>()->text();
            auto *combo = dialog->findChild<QComboBox *>();
            offered.clear();
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
            combo->setCurrentIndex(index);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
    };
    // Over an existing card: allowed, the cards overlap.
    answerMenu(f, 400, {"Place Unassigned Beat"}, [&] { chooseIn(2, false); });
    QCOMPARE(label, QStringLiteral("Select an unassigned Beat:"));
    // Each item is written as text=id. The first has neither, so it shows as "=", and beat 1 is
    // absent because it is already on the rail.
    QCOMPARE(offered, QStringList({"=", "Untitled=2", "Beat 3=3"}));
    QVERIFY(!f.beats.at(2).assigned);
    answerMenu(f, 400, {"Place Unassigned Beat"}, [&] { chooseIn(0, true); });
    QVERIFY(!f.beats.at(2).assigned);
    QVERIFY(!f.editor()->hasUnsavedChanges());

    answerMenu(f, 400, {"Place Unassigned Beat"}, [&] { chooseIn(2, true); });
    // Looked up by id because placing a beat can move it within the list, which would make an
    // index wrong.
    const BeatData *placed = f.find(3);
    QVERIFY(placed->assigned);
    QVERIFY(std::abs(placed->manualTopY - 400.0) < 1.0);
    QCOMPARE(placed->height, 60);
    // Beats 1 and 3 are timed; the untitled one is still off the rail.
    QCOMPARE(f.rail().timingData().size(), 2);
    QVERIFY(f.editor()->hasUnsavedChanges());
}

// A placed beat is timed at once and joins the rail's beats in the board's
// order where its top puts it, so the board files it in the act it stands
// in and finds every card in rail order.
void TestBeatRailMenus::placedBeatTakesItsRailPlace_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("act");
    // Beat 8, off the rail, keeps its place among the rail's beats.
    QTest::newRow("above every beat") << 50.0 << QList<int>{9, 1, 8, 2, 3, 4} << 1;
    // 700 lies between beat 2 at 500 and beat 3 at 900, so 9 goes between them. Act one ends with
    // beat 1 and act two with beat 3, which puts 9 in act two. Left at the end of the list, it
    // would be filed in act three.
    QTest::newRow("inside act two") << 700.0 << QList<int>{1, 8, 2, 9, 3, 4} << 2;
    QTest::newRow("below every beat") << 1500.0 << QList<int>{1, 8, 2, 3, 4, 9} << 3;
}

void TestBeatRailMenus::placedBeatTakesItsRailPlace()
{
    QFETCH(double, top);
    QFETCH(QList<int>, order);
    QFETCH(int, act);
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100), Fixture::beat(8, -1.0, 100, false),
               Fixture::beat(2, 500, 100), Fixture::beat(3, 900, 100),
               Fixture::beat(4, 1300, 100), Fixture::beat(9, -1.0, 100, false)};
    // Beat 1 closes act one and beat 3 closes act two, so beat 4 and what follows it belong to act
    // three.
    f.beats[0].endsAct = 1;
    f.beats[3].endsAct = 2;
    f.rail().rebuildBeatTimingData();
    // x comes from a free spot on the rail and y from the wanted top, so the press opens the rail
    // menu and the beat is placed at `top`.
    const QPointF point(f.emptyRailPoint(top).x(), f.viewY(top));
    ModalAnswers::when<QMenu>([](QMenu *menu) {
        ModalAnswers::when<QDialog>([](QDialog *dialog) {
            auto *combo = dialog->findChild<QComboBox *>();
            // Chosen by id and not by index, since beat 8 is off the rail as well and is offered
            // in the same list.
            combo->setCurrentIndex(combo->findData(9));
            dialog->accept();
        });
        ModalAnswers::chooseFromMenu(menu, {"Place Unassigned Beat"});
    });
    f.press(point, Qt::RightButton);
    f.release(point, Qt::RightButton);

    QList<int> ids;
    for (const BeatData &beat : std::as_const(f.beats))
        ids << beat.id;
    QCOMPARE(ids, order);
    // Four beats were on the rail and 9 joins them; beat 8 stays without an entry.
    QCOMPARE(f.rail().timingData().size(), 5);
    QVERIFY(!f.rail().beatTimeText(9).isEmpty());
    // The board is calculated from the same list, so it shows the effect of the new order and not
    // just the order itself.
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&f.beats, {});
    QCOMPARE(layout.beatAct.value(9), act);
    // Checks each position and not just that of beat 9, because a wrong insertion could put its
    // neighbours out of order. The message gives the index that failed.
    for (int i = 0; i < f.beats.size(); ++i)
        QVERIFY2(BeatBoardLayout::railOrderMatches(f.beats, i), qPrintable(QString::number(i)));
}

void TestBeatRailMenus::placeWithoutUnassignedBeats()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    QString shown;
    // With nothing to offer, a message box appears where the dialog would be, so the answer is
    // registered for a box with an "OK" button.
    answerMenu(f, 400, {"Place Unassigned Beat"}, [&] { answerQuestion("OK", &shown); });
    QCOMPARE(shown, QStringLiteral("Place Unassigned Beat|There are no unassigned Beats to place."));
    QVERIFY(f.beats.at(0).assigned);
}

void TestBeatRailMenus::railSettingsEntry()
{
    Fixture f;
    bool opened = false;
    answerMenu(f, 400, {"Beat Rail Settings"}, [&] {
        ModalAnswers::when<BeatRailSettingsDialog>([&](BeatRailSettingsDialog *dialog) {
            // The flag becomes true only if the dialog opened and has the view as its parent, so
            // the one check at the end covers both.
            opened = dialog->parentWidget() == f.view;
            dialog->close();
        });
    });
    QVERIFY(opened);
}

QUILLANE_TEST_MAIN(TestBeatRailMenus)
#include "tst_beatrailmenus.moc"
