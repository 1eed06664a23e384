/*
 * These Qt Test cases drive the context menus of a shortcut palette and check what they do to the
 * catalogue of characters and locations, the script and the saved file. A test prepares the
 * document and editor, arms handlers that will answer the coming menu and dialogs, and then opens
 * the menu through the palette. A handler must be armed before the step that opens its window, so
 * a menu handler arms the next dialog's handler and only then picks the entry. Palette, editor and
 * test share one document, so results are read from the catalogue, the palette buttons or the
 * script blocks once the show call returns.
 */
#include "support/testmain.h"

#include "files/filedialogs.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/catalogueordering.h"
#include "view/modalanswers.h"
#include "view/palettebutton.h"
#include "view/shortcutpalette.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <memory>

using ModalAnswers::when;

namespace {

// An em dash with a space on each side, used between place and time of day in the scene headings.
// The character matters: locationDetailsShowTimesOfDay has one heading with a plain hyphen
// instead, and its NIGHT is counted under OTHER.
const QString Dash = QStringLiteral(" \u2014 ");
using Entry = ScreenplayDocument::CatalogueEntry;

// Keeps the order of the entries, so comparing the result with a list of names checks the sorting
// as well as the content.
QStringList namesOf(const QList<Entry> &entries)
{
    QStringList names;
    for (const Entry &entry : entries)
        names.append(entry.name);
    return names;
}

// Searches nested children too, because findChildren is recursive by default. The detail tests
// compare the whole list, so an added, removed or reordered label in a dialog changes their
// result.
QStringList labelTexts(QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Takes a plain QWidget so that it serves message boxes and custom dialogs alike. When the button
// is missing, QVERIFY2 records the failure and returns from this helper alone: the click is
// skipped, but the calling handler carries on.
void clickButton(QWidget *box, const QString &text)
{
    QAbstractButton *button = ModalAnswers::buttonWithText(box, text);
    QVERIFY2(button, qPrintable(text));
    button->click();
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each test function
// and each data row. No catalogue entry, script or palette state is therefore carried from one
// test to the next.
class TestPaletteMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void orderingRules();
    void moveToTopAndBottomEdges();
    void characterMenuEntries();
    void locationMenuEntries();
    // The _data suffix ties this slot to orderingThroughTheMenu, which runs once for each row it
    // defines.
    void orderingThroughTheMenu_data();
    void orderingThroughTheMenu();
    void fixedTextsOpenNoLocationMenu();
    void renameAsksAndKeepsExtensions();
    void renameToTheSameNameAsksNothing();
    void renameOntoAnExistingEntryMerges();
    void deleteRefusedWhileABareCueExists();
    void deleteAfterConfirmation();
    void hideAndRestore();
    void restoreAllHiddenLocations();
    void characterDetailsShowStatisticsAndSaveNotes();
    void locationDetailsShowTimesOfDay();
    void savingDetailsOfANewProjectAsksForAFile();

private:
    void openCharacterMenu(const QString &name, const QStringList &path);
    void openLocationMenu(const QString &name, const QStringList &path);
    PaletteButton *button(const QString &text) const;
    void loadScript(const QList<ScreenplayBlock> &blocks);

    // Left to the destructor, the members would go in reverse order of declaration, editor and
    // document before the host with its palette. cleanup resets them explicitly to get the
    // opposite order.
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as its Qt parent, so it is never deleted here. The pointer is stale from
    // cleanup until the next init assigns a new palette.
    ShortcutPalette *m_palette = nullptr;
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
};

void TestPaletteMenus::init()
{
    // The document comes first because the editor and the palette are both given a raw pointer to
    // it. Ownership stays with the unique_ptr members, so the document has to outlive the other
    // two.
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 700);
    m_palette = new ShortcutPalette(m_host.get());
    m_palette->setDocument(m_document.get());
    m_palette->setScreenplayEditor(m_editor.get());
    m_host->show();
    // A save never reaches a real file chooser.
    FileDialogs::setSaveFileFunction(
        [](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return QString();
        });
}

void TestPaletteMenus::cleanup()
{
    // Users go before what they use: the host takes the palette with it, then the editor goes, and
    // last the document both were pointing at. Another order would leave a living widget with a
    // dangling pointer.
    m_host.reset();
    m_editor.reset();
    m_document.reset();
    FileDialogs::resetToDefaults();
    // Objects released with deleteLater wait for an event loop to delete them. Sending the
    // deferred deletions here destroys them now, so that leftovers of one test do not live on into
    // the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Relies on dynamicButtonTexts and dynamicWidgets running in parallel, so that the position of a
// text is also the position of its widget. The result is null for a text that is not shown, and
// also when the widget at that position is not a PaletteButton.
PaletteButton *TestPaletteMenus::button(const QString &text) const
{
    const int index = int(m_palette->dynamicButtonTexts().indexOf(text));
    if (index < 0)
        return nullptr;
    return qobject_cast<PaletteButton *>(m_palette->dynamicWidgets().at(index));
}

// Fills the editor only. Tests that need a catalogue entry add it themselves afterwards, and a
// script with dual dialogue goes to setScreenplayBlocks directly because it needs the second
// argument.
void TestPaletteMenus::loadScript(const QList<ScreenplayBlock> &blocks)
{
    m_editor->setScreenplayBlocks(blocks);
}

void TestPaletteMenus::openCharacterMenu(const QString &name, const QStringList &path)
{
    // Armed before the menu opens, since the show call does not return until the menu is done
    // with. The path is captured by value and names one entry per menu level, such as "Move
    // Before" and then "GUARD".
    when<QMenu>([path](QMenu *menu) { ModalAnswers::chooseFromMenu(menu, path); });
    m_palette->showCharacterManagementMenu(name, QPoint(100, 100));
}

void TestPaletteMenus::openLocationMenu(const QString &name, const QStringList &path)
{
    when<QMenu>([path](QMenu *menu) { ModalAnswers::chooseFromMenu(menu, path); });
    m_palette->showLocationManagementMenu(name, QPoint(100, 100));
}

void TestPaletteMenus::orderingRules()
{
    for (const char *name : {"GUARD", "NURSE", "PILOT", "ZED"})
        m_document->addCharacter(QString::fromLatin1(name));
    CatalogueOrdering ordering(*m_document, CatalogueOrdering::Characters);
    // Starting in the bottom group makes the following moves to the top real changes of group.
    // GUARD then enters an empty top group at 0, and each later name goes one below the smallest
    // order there.
    for (const char *name : {"GUARD", "NURSE", "PILOT"})
        QVERIFY(ordering.moveToBottom(QString::fromLatin1(name)));
    QVERIFY(ordering.moveToTop(QStringLiteral("GUARD")));
    QVERIFY(ordering.moveToTop(QStringLiteral("NURSE")));
    QVERIFY(ordering.moveToTop(QStringLiteral("PILOT")));
    // Orders now 0, -1, -2: renumber through the placement rule.
    QVERIFY(ordering.returnToAutomatic(QStringLiteral("NURSE")));
    QVERIFY(ordering.returnToAutomatic(QStringLiteral("PILOT")));
    QCOMPARE(m_document->character(QStringLiteral("GUARD"))->manualOrder, 0);
    // A name must be in the top group before it can be placed next to a member of it, hence the
    // move to the top first. NURSE at -1 and GUARD at 0 then become GUARD 0 and NURSE 1, because
    // placing renumbers the group from 0.
    QVERIFY(ordering.moveToTop(QStringLiteral("NURSE")));  // -1
    QVERIFY(ordering.moveAfter(QStringLiteral("NURSE"), QStringLiteral("GUARD")));  // 1
    QVERIFY(ordering.moveToTop(QStringLiteral("PILOT")));  // -1
    QVERIFY(ordering.moveAfter(QStringLiteral("PILOT"), QStringLiteral("NURSE")));  // 2
    // The first three names are enough here, since ZED was never moved and follows the top group.
    QCOMPARE(namesOf(m_document->characters()).mid(0, 3),
             (QStringList{"GUARD", "NURSE", "PILOT"}));
    QCOMPARE(ordering.otherGroupMembers(QStringLiteral("PILOT")),
             (QStringList{"GUARD", "NURSE"}));
    QVERIFY(!ordering.moveBefore(QStringLiteral("PILOT"), QStringLiteral("ZED"))); // other group
    // An unknown name changes nothing and yields false. Its sort group is -1, which keeps it apart
    // from the 0 of an automatically sorted entry.
    QVERIFY(!ordering.moveToTop(QStringLiteral("NOBODY")));
    QCOMPARE(ordering.sortGroup(QStringLiteral("NOBODY")), -1);
}

void TestPaletteMenus::moveToTopAndBottomEdges()
{
    for (const char *name : {"ANNA", "BOB", "CARL"})
        m_document->addCharacter(QString::fromLatin1(name));
    CatalogueOrdering ordering(*m_document, CatalogueOrdering::Characters);
    // The first entry in an empty group gets 0, and a further move to the top takes the smallest
    // order minus one, so BOB gets -1 and stands before CARL. Negative orders are valid and need
    // no renumbering.
    QVERIFY(ordering.moveToTop(QStringLiteral("CARL")));
    QCOMPARE(m_document->character(QStringLiteral("CARL"))->manualOrder, 0);
    QVERIFY(ordering.moveToTop(QStringLiteral("BOB")));
    QCOMPARE(m_document->character(QStringLiteral("BOB"))->manualOrder, -1);
    QCOMPARE(namesOf(m_document->characters()), (QStringList{"BOB", "CARL", "ANNA"}));
    // The bottom group numbers upwards: BOB enters it empty and gets 0, CARL gets 1. ANNA was
    // never moved, so she stays between the two groups and now comes first, as the top group is
    // empty.
    QVERIFY(ordering.moveToBottom(QStringLiteral("BOB")));
    QVERIFY(ordering.moveToBottom(QStringLiteral("CARL")));
    QCOMPARE(m_document->character(QStringLiteral("CARL"))->manualOrder, 1);
    QCOMPARE(namesOf(m_document->characters()), (QStringList{"ANNA", "BOB", "CARL"}));
    // Going back to automatic sorting clears both fields. A leftover order of 1 would otherwise
    // stay on an entry that no longer has a manual place.
    QVERIFY(ordering.returnToAutomatic(QStringLiteral("CARL")));
    const Entry *carl = m_document->character(QStringLiteral("CARL"));
    QCOMPARE(carl->sortGroup, 0);
    QCOMPARE(carl->manualOrder, 0);
}

void TestPaletteMenus::characterMenuEntries()
{
    m_document->addCharacter(QStringLiteral("ANNA"));
    m_document->addCharacter(QStringLiteral("BOB"));
    QStringList seen;
    // Reads the texts and closes the menu without choosing, so the catalogue stays as it was for
    // the next look. The same lambda is armed again before each menu, and seen is overwritten each
    // time.
    auto capture = [&seen](QMenu *menu) {
        seen = ModalAnswers::menuTexts(menu);
        menu->close();
    };
    const QStringList head = {"View/Edit Character Details", "-", "Change Name",
                              "Delete Character", "-"};
    const QStringList tail = {"Hide from Shortcuts", "Manage Hidden Characters...", "-", "Cancel"};

    // ANNA is still sorted automatically, so both moves are offered but there is nothing to return
    // from.
    when<QMenu>(capture);
    m_palette->showCharacterManagementMenu(QStringLiteral("ANNA"), QPoint(50, 50));
    QCOMPARE(seen, (head + QStringList{"Move to Top", "Move to Bottom", "-"} + tail));

    // Alone in the top group: no placement submenus.
    CatalogueOrdering(*m_document, CatalogueOrdering::Characters).moveToTop(QStringLiteral("ANNA"));
    when<QMenu>(capture);
    m_palette->showCharacterManagementMenu(QStringLiteral("ANNA"), QPoint(50, 50));
    QCOMPARE(seen,
             (head + QStringList{"Move to Bottom", "Return to Automatic Sorting", "-"} + tail));

    // With BOB in the top group too, ANNA has a neighbour to be placed against, and the Move
    // Before and Move After submenus appear. The change is made on the document alone, so the menu
    // has to read the group when it opens.
    CatalogueOrdering(*m_document, CatalogueOrdering::Characters).moveToTop(QStringLiteral("BOB"));
    when<QMenu>(capture);
    m_palette->showCharacterManagementMenu(QStringLiteral("ANNA"), QPoint(50, 50));
    QCOMPARE(seen, (head
                    + QStringList{"Move Before", "Move After", "Move to Bottom",
                                  "Return to Automatic Sorting", "-"}
                    + tail));

    // A name without an entry gets no ordering entries.
    when<QMenu>(capture);
    m_palette->showCharacterManagementMenu(QStringLiteral("STRANGER"), QPoint(50, 50));
    QCOMPARE(seen, head + tail);

    // Renaming rewrites the script, which a locked script refuses.
    m_document->setScriptLocked(true);
    // Starts as true so that the test also fails if the menu handler never runs.
    bool renameEnabled = true;
    when<QMenu>([&renameEnabled](QMenu *menu) {
        renameEnabled = ModalAnswers::findAction(menu, {"Change Name"})->isEnabled();
        menu->close();
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("ANNA"), QPoint(50, 50));
    QVERIFY(!renameEnabled);
}

void TestPaletteMenus::locationMenuEntries()
{
    m_document->addSceneLocation(QStringLiteral("KITCHEN"));
    m_document->addSceneLocation(QStringLiteral("PARK"));
    QStringList seen;
    auto capture = [&seen](QMenu *menu) {
        seen = ModalAnswers::menuTexts(menu);
        menu->close();
    };
    const QStringList tail = {"Hide from Shortcuts", "Manage Hidden Locations...", "-", "Cancel"};
    // Location menus have neither a rename nor a delete entry. The entry that returns to automatic
    // sorting is worded differently for the top and the bottom group, and both wordings are pinned
    // below.
    CatalogueOrdering ordering(*m_document, CatalogueOrdering::Locations);
    ordering.moveToTop(QStringLiteral("KITCHEN"));
    when<QMenu>(capture);
    m_palette->showLocationManagementMenu(QStringLiteral("KITCHEN"), QPoint(50, 50));
    QCOMPARE(seen,
             (QStringList{"Details", "-", "Move to Bottom", "Return to Automatic", "-"} + tail));

    ordering.moveToBottom(QStringLiteral("KITCHEN"));
    when<QMenu>(capture);
    m_palette->showLocationManagementMenu(QStringLiteral("KITCHEN"), QPoint(50, 50));
    QCOMPARE(seen,
             (QStringList{"Details", "-", "Move to Top", "Return to Automatic Sorting", "-"}
              + tail));
}

void TestPaletteMenus::orderingThroughTheMenu_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("manualOrders"); // GUARD, NURSE, PILOT
    // The orders are listed by name, not by position. PILOT placed before GUARD gives PILOT 0,
    // GUARD 1, NURSE 2, which reads 1, 2, 0 in the column's order. Placed after GUARD it gives
    // GUARD 0, PILOT 1, NURSE 2, which reads 0, 2, 1.
    QTest::newRow("move before") << QStringList{"Move Before", "GUARD"}
                                 << QStringList{"PILOT", "GUARD", "NURSE"} << QList<int>{1, 2, 0};
    QTest::newRow("move after") << QStringList{"Move After", "GUARD"}
                                << QStringList{"GUARD", "PILOT", "NURSE"} << QList<int>{0, 2, 1};
}

void TestPaletteMenus::orderingThroughTheMenu()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, manualOrders);
    const QStringList crew = {"GUARD", "NURSE", "PILOT"};
    for (const QString &name : crew)
        m_document->addCharacter(name);
    m_document->addCharacter(QStringLiteral("ZED"));
    // Writes the group and order straight into the entries, so that the starting orders are
    // exactly 0, 1 and 2. Setting fields this way does not sort the list, which is why
    // sortCharacters has to follow. Entries are looked up again afterwards instead of keeping
    // pointers across the sort.
    for (int i = 0; i < 3; ++i) {
        Entry *entry = m_document->character(crew.at(i));
        entry->sortGroup = ScreenplayDocument::TopGroup;
        entry->manualOrder = i;
    }
    m_document->sortCharacters();
    // Puts the palette in an action context first, so that the check for character mode below
    // shows a switch made by the menu command.
    m_palette->setShortcutContext(Action, false);

    openCharacterMenu(QStringLiteral("PILOT"), path);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_document->character(crew.at(i))->manualOrder, manualOrders.at(i));
    // The palette shows the new order in character mode at once.
    QCOMPARE(m_palette->mode(), ShortcutPalette::CharacterMode);
    // ZED was left to automatic sorting and therefore follows the three names of the top group in
    // both rows.
    QCOMPARE(m_palette->dynamicButtonTexts(), order + QStringList{"ZED"});
    QVERIFY(m_editor->hasUnsavedChanges());
}

void TestPaletteMenus::fixedTextsOpenNoLocationMenu()
{
    m_document->addSceneLocation(QStringLiteral("KITCHEN"));
    m_palette->setShortcutContext(SceneHeading, true);
    // No handler is armed for these clicks, as the fixed buttons must not open a popup at all.
    for (const QString &text : {QStringLiteral("DAY"), QStringLiteral("INT.")}) {
        QTest::mouseClick(button(text), Qt::RightButton);
        QVERIFY(!QApplication::activePopupWidget());
    }
    // A location's right click opens its menu; Hide takes it off the palette.
    when<QMenu>([](QMenu *menu) { ModalAnswers::chooseFromMenu(menu, {"Hide from Shortcuts"}); });
    QTest::mouseClick(button(QStringLiteral("KITCHEN")), Qt::RightButton);
    QVERIFY(m_document->sceneLocation(QStringLiteral("KITCHEN"))->hidden);
    QCOMPARE(m_palette->mode(), ShortcutPalette::SceneMode);
    QVERIFY(!m_palette->dynamicButtonTexts().contains(QStringLiteral("KITCHEN")));
    // The only location is now hidden, so these 10 widgets are the fixed ones.
    // restoreAllHiddenLocations builds on the same figure.
    QCOMPARE(m_palette->dynamicWidgets().size(), 10);
}

void TestPaletteMenus::renameAsksAndKeepsExtensions()
{
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. GATE") + Dash + "NIGHT"),
                ScreenplayBlock(2, Character, QStringLiteral("GUARD")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Halt.")),
                ScreenplayBlock(4, Character, QStringLiteral("GUARD (V.O.)")),
                ScreenplayBlock(5, Dialogue, QStringLiteral("Who goes there?"))});
    m_document->addCharacter(QStringLiteral("GUARD"));

    QString question;
    // Checks that the dialog starts with the current name, then types one with stray spaces and
    // small letters. The rename is expected to trim it and turn it into capitals, giving NIGHT
    // GUARD.
    auto typeName = [](QInputDialog *input) {
        QCOMPARE(input->windowTitle(), QStringLiteral("Change Character Name"));
        QCOMPARE(input->labelText(), QStringLiteral("New Character Name:"));
        QCOMPARE(input->textValue(), QStringLiteral("GUARD"));
        input->setTextValue(QStringLiteral("  night guard "));
        input->accept();
    };
    when<QMenu>([&](QMenu *menu) {
        // The handlers are nested in the order the windows appear. The message box handler can be
        // armed after typeName has accepted the input, because the question comes up only once the
        // input dialog has finished.
        when<QInputDialog>([&](QInputDialog *input) {
            typeName(input);
            when<QMessageBox>([&question](QMessageBox *box) {
                question = box->text();
                clickButton(box, QStringLiteral("Cancel"));
            });
        });
        ModalAnswers::chooseFromMenu(menu, {"Change Name"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("GUARD"), QPoint(50, 50));
    QCOMPARE(question, QStringLiteral("Dialogue/action references to \"GUARD\" are not changed "
                                      "automatically.\n\nContinue?"));
    // Cancelling the question must leave both sides alone, the cue in the script and the catalogue
    // entry.
    QCOMPARE(m_editor->screenplayBlocks().at(1).text(), QStringLiteral("GUARD"));
    QVERIFY(m_document->character(QStringLiteral("GUARD")));

    when<QMenu>([&](QMenu *menu) {
        when<QInputDialog>([&](QInputDialog *input) {
            typeName(input);
            when<QMessageBox>([](QMessageBox *box) { clickButton(box, QStringLiteral("Yes")); });
        });
        ModalAnswers::chooseFromMenu(menu, {"Change Name"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("GUARD"), QPoint(50, 50));
    // Only the cue that is exactly GUARD is rewritten. Block index 3, GUARD (V.O.), keeps its
    // text, and it does not bring a GUARD entry back into the catalogue or onto the palette.
    QCOMPARE(m_editor->screenplayBlocks().at(1).text(), QStringLiteral("NIGHT GUARD"));
    QCOMPARE(m_editor->screenplayBlocks().at(3).text(), QStringLiteral("GUARD (V.O.)"));
    QVERIFY(!m_document->character(QStringLiteral("GUARD")));
    QVERIFY(m_document->character(QStringLiteral("NIGHT GUARD")));
    QCOMPARE(m_palette->dynamicButtonTexts(), QStringList{QStringLiteral("NIGHT GUARD")});
}

void TestPaletteMenus::renameToTheSameNameAsksNothing()
{
    m_document->addCharacter(QStringLiteral("GUARD"));
    bool asked = false;
    when<QMenu>([&](QMenu *menu) {
        when<QInputDialog>([&](QInputDialog *input) {
            // Armed although no box is expected: should one appear, it is recorded and dismissed,
            // so the test fails instead of hanging on an open dialog.
            when<QMessageBox>(
                [&asked](QMessageBox *box) {
                    asked = true;
                    box->reject();
                },
                20);
            // After trimming and capitalising this is GUARD again, so the comparison has to be
            // made on the cleaned name and not on the typed text.
            input->setTextValue(QStringLiteral(" guard"));
            input->accept();
        });
        ModalAnswers::chooseFromMenu(menu, {"Change Name"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("GUARD"), QPoint(50, 50));
    // A box might open only after the menu call has returned. These rounds of event processing
    // give it the chance while asked, which the handler captures by reference, is still alive.
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!asked);
    QVERIFY(m_document->character(QStringLiteral("GUARD")));
}

void TestPaletteMenus::renameOntoAnExistingEntryMerges()
{
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. GATE") + Dash + "NIGHT"),
                ScreenplayBlock(2, Character, QStringLiteral("GUARD")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Halt."))});
    m_document->addCharacter(QStringLiteral("GUARD"));
    m_document->addCharacter(QStringLiteral("WARDEN"));
    m_document->character(QStringLiteral("WARDEN"))->notes = QStringLiteral("Keeps the keys.");
    when<QMenu>([&](QMenu *menu) {
        when<QInputDialog>([&](QInputDialog *input) {
            input->setTextValue(QStringLiteral("warden"));
            when<QMessageBox>([](QMessageBox *box) { clickButton(box, QStringLiteral("Yes")); });
            input->accept();
        });
        ModalAnswers::chooseFromMenu(menu, {"Change Name"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("GUARD"), QPoint(50, 50));
    // The target entry survives with its own notes, and GUARD disappears instead of leaving a
    // second WARDEN. Each name was added once, and the merged entry counts 2.
    QCOMPARE(namesOf(m_document->characters()), QStringList{QStringLiteral("WARDEN")});
    QCOMPARE(m_document->character(QStringLiteral("WARDEN"))->notes,
             QStringLiteral("Keeps the keys."));
    QCOMPARE(m_document->character(QStringLiteral("WARDEN"))->usageCount, 2);
}

void TestPaletteMenus::deleteRefusedWhileABareCueExists()
{
    // PILOT speaks only in the left column of a dual dialogue. The columns are not in the block
    // list but in a map under the id of their placeholder block, here 14, so a search of the plain
    // blocks alone would miss this cue.
    DualDialogueData dual;
    dual.left = {ScreenplayBlock(10, Character, QStringLiteral("PILOT")),
                 ScreenplayBlock(11, Dialogue, QStringLiteral("Up."))};
    dual.right = {ScreenplayBlock(12, Character, QStringLiteral("ANNA")),
                  ScreenplayBlock(13, Dialogue, QStringLiteral("Down."))};
    m_editor->setScreenplayBlocks(
        {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. WARD") + Dash + "DAY"),
         ScreenplayBlock(2, Character, QStringLiteral("NURSE")),
         ScreenplayBlock(3, Dialogue, QStringLiteral("Rest.")), ScreenplayBlock(14, DualDialogue)},
        {{14, dual}});
    m_document->addCharacter(QStringLiteral("NURSE"));
    m_document->addCharacter(QStringLiteral("PILOT"));
    for (const QString &name : {QStringLiteral("NURSE"), QStringLiteral("PILOT")}) {
        // Declared inside the loop so that the texts seen for NURSE cannot satisfy the checks for
        // PILOT.
        QString title;
        QString text;
        when<QMenu>([&](QMenu *menu) {
            when<QMessageBox>([&](QMessageBox *box) {
                title = box->windowTitle();
                text = box->text();
                // A single button means the user is told and not asked, so there is no way to
                // delete the entry from here.
                QCOMPARE(box->buttons().size(), 1);
                clickButton(box, QStringLiteral("OK"));
            });
            ModalAnswers::chooseFromMenu(menu, {"Delete Character"});
        });
        m_palette->showCharacterManagementMenu(name, QPoint(50, 50));
        QCOMPARE(title, QStringLiteral("Cannot Delete Character"));
        QCOMPARE(text, QStringLiteral("This character still exists in the screenplay.\n\nYou may "
                                      "remove this name from the shortcut menu by selecting "
                                      "\"Hide from Shortcuts.\""));
        QVERIFY(m_document->character(name));
    }
}

void TestPaletteMenus::deleteAfterConfirmation()
{
    // The cue carries an extension, so it is not the bare name and does not block the deletion.
    // The user gets a question here, where deleteRefusedWhileABareCueExists gets a refusal.
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. WARD") + Dash + "DAY"),
                ScreenplayBlock(2, Character, QStringLiteral("NURSE (O.S.)")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Rest."))});
    m_document->addCharacter(QStringLiteral("NURSE"));
    QString text;
    when<QMenu>([&](QMenu *menu) {
        when<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            clickButton(box, QStringLiteral("No"));
        });
        ModalAnswers::chooseFromMenu(menu, {"Delete Character"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("NURSE"), QPoint(50, 50));
    QCOMPARE(text, QStringLiteral("Delete \"NURSE\"?\n\nThis will permanently delete this "
                                  "character's saved details."));
    QVERIFY(m_document->character(QStringLiteral("NURSE")));
    // Loading the script and adding the entry do not count as unsaved changes, and neither does
    // answering No. The flag checked after Yes therefore comes from the deletion itself.
    QVERIFY(!m_editor->hasUnsavedChanges());

    when<QMenu>([&](QMenu *menu) {
        when<QMessageBox>([](QMessageBox *box) { clickButton(box, QStringLiteral("Yes")); });
        ModalAnswers::chooseFromMenu(menu, {"Delete Character"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("NURSE"), QPoint(50, 50));
    QVERIFY(!m_document->character(QStringLiteral("NURSE")));
    QVERIFY(m_editor->hasUnsavedChanges());
}

void TestPaletteMenus::hideAndRestore()
{
    for (const char *name : {"ANNA", "BOB", "CARL"})
        m_document->addCharacter(QString::fromLatin1(name));
    m_palette->setShortcutContext(Character, false);
    // BOB is hidden before ANNA, yet the dialog lists ANNA first, so the list follows the
    // catalogue and not the order of hiding.
    openCharacterMenu(QStringLiteral("BOB"), {"Hide from Shortcuts"});
    QCOMPARE(m_palette->dynamicButtonTexts(), (QStringList{"ANNA", "CARL"}));
    openCharacterMenu(QStringLiteral("ANNA"), {"Hide from Shortcuts"});
    QCOMPARE(m_palette->dynamicButtonTexts(), QStringList{QStringLiteral("CARL")});

    QStringList listed;
    QStringList afterSelected;
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Hidden Characters"));
            auto *list = dialog->findChild<QListWidget *>();
            for (int i = 0; i < list->count(); ++i)
                listed.append(list->item(i)->text());
            list->setCurrentRow(-1);
            clickButton(dialog, QStringLiteral("Restore Selected")); // no row: nothing
            // Row 1 is BOB. The count of 1 afterwards also proves that the click without a row
            // restored nothing, since two restores would have emptied the list.
            list->setCurrentRow(1);
            clickButton(dialog, QStringLiteral("Restore Selected"));
            // Read while the dialog is still open, which shows that the palette is updated at the
            // restore and not when the dialog closes.
            afterSelected = m_palette->dynamicButtonTexts();
            QCOMPARE(list->count(), 1);
            clickButton(dialog, QStringLiteral("Close"));
        });
        ModalAnswers::chooseFromMenu(menu, {"Manage Hidden Characters..."});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("CARL"), QPoint(50, 50));
    QCOMPARE(listed, (QStringList{"ANNA", "BOB"}));
    QCOMPARE(afterSelected, (QStringList{"BOB", "CARL"}));
    QVERIFY(m_document->character(QStringLiteral("ANNA"))->hidden);
    QVERIFY(!m_document->character(QStringLiteral("BOB"))->hidden);
}

void TestPaletteMenus::restoreAllHiddenLocations()
{
    for (const char *name : {"KITCHEN", "PARK", "ROOF"}) {
        m_document->addSceneLocation(QString::fromLatin1(name));
        m_document->hideSceneLocation(QString::fromLatin1(name));
    }
    // The hidden locations have no buttons, so the dialog is reached through the menu of one that
    // is visible.
    m_document->addSceneLocation(QStringLiteral("YARD"));
    m_palette->setShortcutContext(Action, false);
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Hidden Scene Locations"));
            QCOMPARE(dialog->findChild<QListWidget *>()->count(), 3);
            clickButton(dialog, QStringLiteral("Restore All"));
            // The same dialog stays open and its list empties in place, so the handler has to
            // close it itself.
            QCOMPARE(dialog->findChild<QListWidget *>()->count(), 0);
            dialog->reject();
        });
        ModalAnswers::chooseFromMenu(menu, {"Manage Hidden Locations..."});
    });
    m_palette->showLocationManagementMenu(QStringLiteral("YARD"), QPoint(50, 50));
    for (const Entry &entry : m_document->sceneLocations())
        QVERIFY(!entry.hidden);
    QCOMPARE(m_palette->mode(), ShortcutPalette::SceneMode);
    // The 10 fixed widgets plus four locations: the three restored ones and YARD.
    QCOMPARE(m_palette->dynamicWidgets().size(), 14);
}

void TestPaletteMenus::characterDetailsShowStatisticsAndSaveNotes()
{
    // BOB speaks once in each scene, the second time with an extension that still counts as BOB,
    // hence 2 dialogue units. The name AGENT %1 looks like a QString placeholder: a label built
    // with chained arg calls would put the count into the name and show AGENT 1.
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
                ScreenplayBlock(2, Character, QStringLiteral("BOB")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Hi.")),
                ScreenplayBlock(4, Character, QStringLiteral("AGENT %1")),
                ScreenplayBlock(5, Dialogue, QStringLiteral("Hello.")),
                ScreenplayBlock(6, SceneHeading, QStringLiteral("EXT. PARK") + Dash + "NIGHT"),
                ScreenplayBlock(7, Character, QStringLiteral("BOB (V.O.)")),
                ScreenplayBlock(8, Dialogue, QStringLiteral("Bye."))});
    m_document->addCharacter(QStringLiteral("BOB"));
    m_document->character(QStringLiteral("BOB"))->notes = QStringLiteral("Tall.");

    QStringList labels;
    QString loadedNotes;
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Character Details"));
            QCOMPARE(dialog->size(), QSize(800, 600));
            labels = labelTexts(dialog);
            auto *notes = dialog->findChild<QPlainTextEdit *>();
            loadedNotes = notes->toPlainText();
            // Tab has to move on to the next control instead of being typed into the notes.
            QVERIFY(notes->tabChangesFocus());
            notes->setPlainText(QStringLiteral("Tall and tired."));
            clickButton(dialog, QStringLiteral("Save"));
        });
        ModalAnswers::chooseFromMenu(menu, {"View/Edit Character Details"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("BOB"), QPoint(50, 50));
    QCOMPARE(loadedNotes, QStringLiteral("Tall."));
    QCOMPARE(labels,
             (QStringList{"BOB", "Dialogue Units: 2", "Locations", "KITCHEN: 1", "PARK: 1",
                          "Conversations With", "AGENT %1: 1"}));
    QCOMPARE(m_document->character(QStringLiteral("BOB"))->notes,
             QStringLiteral("Tall and tired."));
    // The save function set in init returns an empty path, as if the chooser had been cancelled.
    // The notes are kept in the document, but the project remains unsaved.
    QVERIFY(m_editor->hasUnsavedChanges());

    // Cancel keeps the notes; a name without entry saves nothing.
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Gone."));
            clickButton(dialog, QStringLiteral("Cancel"));
        });
        ModalAnswers::chooseFromMenu(menu, {"View/Edit Character Details"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("BOB"), QPoint(50, 50));
    QCOMPARE(m_document->character(QStringLiteral("BOB"))->notes,
             QStringLiteral("Tall and tired."));
}

void TestPaletteMenus::locationDetailsShowTimesOfDay()
{
    // Both headings count as scenes of KITCHEN, but only the one with the em dash gives a known
    // time of day. The result is DAY 1 and OTHER 1, which add up to the scene count of 2, and
    // NIGHT stays at 0. BOB's cues in both scenes are added up to 2.
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
                ScreenplayBlock(2, Character, QStringLiteral("BOB")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Hi.")),
                ScreenplayBlock(4, SceneHeading, QStringLiteral("EXT. KITCHEN - NIGHT")),
                ScreenplayBlock(5, Character, QStringLiteral("BOB")),
                ScreenplayBlock(6, Dialogue, QStringLiteral("Again."))});
    m_document->addSceneLocation(QStringLiteral("KITCHEN"));
    QStringList labels;
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Location Details"));
            labels = labelTexts(dialog);
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Cramped."));
            clickButton(dialog, QStringLiteral("Save"));
        });
        ModalAnswers::chooseFromMenu(menu, {"Details"});
    });
    m_palette->showLocationManagementMenu(QStringLiteral("KITCHEN"), QPoint(50, 50));
    QCOMPARE(labels, (QStringList{"KITCHEN", "<b>Scene Count</b><br>2",
                                  "<b>Time of Day</b><br>DAY: 1<br>NIGHT: 0<br>CONTINUOUS: 0<br>"
                                  "SAME: 0<br>LATER: 0<br>MOMENTS LATER: 0<br>OTHER: 1",
                                  "Characters", "BOB: 2"}));
    QCOMPARE(m_document->sceneLocation(QStringLiteral("KITCHEN"))->notes,
             QStringLiteral("Cramped."));
}

void TestPaletteMenus::savingDetailsOfANewProjectAsksForAFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("story.qlne"));
    int asked = 0;
    // Replaces the function set in init with one that answers with a real path and counts the
    // calls. It captures locals by reference, so it must not be called once this test has
    // returned; cleanup puts the defaults back.
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &,
                                         const QString &, const QString &) {
        ++asked;
        return path;
    });
    loadScript({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
                ScreenplayBlock(2, Character, QStringLiteral("BOB")),
                ScreenplayBlock(3, Dialogue, QStringLiteral("Hi."))});
    m_document->addCharacter(QStringLiteral("BOB"));
    when<QMenu>([&](QMenu *menu) {
        when<QDialog>([&](QDialog *dialog) {
            dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Keeps bees."));
            clickButton(dialog, QStringLiteral("Save"));
        });
        ModalAnswers::chooseFromMenu(menu, {"View/Edit Character Details"});
    });
    m_palette->showCharacterManagementMenu(QStringLiteral("BOB"), QPoint(50, 50));
    // One question is expected for one save. With a path given, the save goes through, so the
    // editor takes over the path and the unsaved flag is cleared, unlike in
    // characterDetailsShowStatisticsAndSaveNotes.
    QCOMPARE(asked, 1);
    QCOMPARE(m_editor->currentFilePath(), path);
    QVERIFY(!m_editor->hasUnsavedChanges());
    // Reads the file from disk to prove that the notes were written and not just kept in memory.
    // The QFile is declared after the temporary folder, so it is closed before the folder is
    // removed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Keeps bees.")));
}

// The test class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// after the class, at the end of this file.
QUILLANE_TEST_MAIN(TestPaletteMenus)
#include "tst_palettemenus.moc"
