/*
 * Drives a ShortcutPalette with simulated input and checks the mode it enters, the buttons it
 * builds, their exact geometry and the signals it emits. Most tests fill the document's name
 * catalogues, then call setShortcutContext(), which builds the dynamic buttons from the block type
 * and a flag for existing text. Catalogue changes reach the buttons only at such a rebuild, so the
 * document has to be filled first. The geometry checks share one grid: 10 pixel margins, 6 pixel
 * gaps and 28 pixel buttons, which gives a row pitch of 34.
 */
#include "support/testmain.h"

#include "model/screenplaydocument.h"
#include "view/modalanswers.h"
#include "view/palettebutton.h"
#include "view/shortcutpalette.h"
#include "view/tutorialpopup.h"

#include <QPushButton>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Numbers from zero: names("PLACE ", 3) gives PLACE 0, PLACE 1 and PLACE 2. Passed through
// fillCatalogues() they keep this order, so the number in a name is also its position in the list.
QStringList names(const QString &prefix, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(prefix + QString::number(i));
    return result;
}

// The tests compare whole button lists, so the order counts as much as the words. The six entries
// fill three rows of two, at indices 4 to 9 of a full scene mode.
const QStringList Times = {QStringLiteral("DAY"),        QStringLiteral("NIGHT"),
                           QStringLiteral("CONTINUOUS"), QStringLiteral("SAME"),
                           QStringLiteral("LATER"),      QStringLiteral("MOMENTS LATER")};
// The first entry gets a row of its own and the other three, the prefixes, share the next one.
// They are shown even for an empty heading.
const QStringList SceneStart = {QStringLiteral("INSERT SHOT/SLUG"), QStringLiteral("INT."),
                                QStringLiteral("EXT."), QStringLiteral("INT./EXT.")};
// The first and last entries span the full width and the ten between them stand in pairs, so
// adding or removing an entry shifts the indices and positions that transitionLayoutAndSignals()
// checks.
const QStringList Transitions = {"CUT TO:",       "FADE IN:",      "FADE OUT:",
                                 "DISSOLVE TO:",  "CROSSFADE TO:", "SMASH CUT TO:",
                                 "MATCH CUT TO:", "INTERCUT:",     "JUMP CUT:",
                                 "BACK TO:",      "WIPE TO:",      "CUSTOM"};
// Holds two rows of buttons: the parenthetical entry alone, then the other four side by side. The
// two spaces before the bracket are part of the text that button() has to match.
const QStringList SuffixRow = {QStringLiteral("Parenthetical  (Ctrl+P)"), QStringLiteral("(V.O.)"),
                               QStringLiteral("(O.S.)"), QStringLiteral("(O.C.)"),
                               QStringLiteral("X")};

// Sends an angle delta without a pixel delta, as a plain mouse wheel does; 120 is one notch. The
// event goes straight to the widget at its centre, which for a 240 x 500 palette is (119, 249).
// That is above the location list at y 285, so scrolling doesn't depend on pointing at the list.
void sendWheel(QWidget *widget, QPoint angle)
{
    const QPointF pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

// The global position is worked out from where the widget stands at the moment of sending. During
// a drag the palette has moved between two calls, so the same local point then maps to a different
// global one. The buttons argument is the state after the event: the left button for a press or a
// drag, none for a release.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each test
// function and each data row. A slot ending in _data supplies the rows for the test of the same
// name and isn't run as a test itself.
class TestShortcutPalette : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newPaletteLayout();
    void modePerContext_data();
    void modePerContext();
    void parentheticalAndDualDialogueContexts();
    void actionButtonTextFollowsCue();

    void prefixClickAddsDetailsOnce();
    void sceneCommits_data();
    void sceneCommits();
    void doubleClickLeavesNoStalePick();
    void sceneModeLayout();
    void locationListScrollsByRows();
    void locationColumnsKeepClampedOffset();

    void transitionLayoutAndSignals();
    void longNamesAreElidedAndWholeInTheToolTip();
    void characterClicksBecomeSignals_data();
    void characterClicksBecomeSignals();
    void characterLayouts();
    void characterListScrolls();
    void dialogueModeLayout();
    void layoutFollowsTheBuiltMode();
    void hiddenEntriesAreLeftOut();
    void namesShowAsTyped();

    void permanentButtons();
    void characterDoubleClickInsertsOnce();
    void hoverPrompts();
    void dragAndResize();
    void wheelPassesOnWhenNothingScrolls();
    void rebuildInsideAClickKeepsTheButtonAlive();

private:
    // Finds a dynamic button by its unescaped text; null when there is none.
    PaletteButton *button(const QString &text) const;
    // Fills the document only. The palette shows the names after its next setShortcutContext().
    void fillCatalogues(const QStringList &characters, const QStringList &locations);

    // Owns the palette as its parent widget.
    std::unique_ptr<QWidget> m_host;
    // Not owning: deleted with m_host, so it dangles between cleanup() and the next init().
    ShortcutPalette *m_palette = nullptr;
    // The palette is given a raw pointer to this document. Members are destroyed in reverse order,
    // which would end the document before the host, so cleanup() resets both explicitly in the
    // order needed.
    std::unique_ptr<ScreenplayDocument> m_document;
};

void TestShortcutPalette::init()
{
    // The host is larger than the palette, which leaves room to move and grow it, and it is shown
    // at the end because isVisible() is false for any child of a hidden window.
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 700);
    m_palette = new ShortcutPalette(m_host.get());
    m_document = std::make_unique<ScreenplayDocument>();
    m_palette->setDocument(m_document.get());
    m_host->show();
}

void TestShortcutPalette::cleanup()
{
    // The palette goes first, while the document it points to still exists.
    m_host.reset();
    m_document.reset();
    // Deferred deletions normally wait for the event loop. Running them here keeps leftovers of
    // one test out of the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PaletteButton *TestShortcutPalette::button(const QString &text) const
{
    // Relies on the texts and the widgets being parallel lists. indexOf() returns the first match,
    // so when a text occurs twice the button built earlier is found.
    const int index = int(m_palette->dynamicButtonTexts().indexOf(text));
    if (index < 0)
        return nullptr;
    // Gives null as well if the widget at this index isn't a PaletteButton. Callers that use the
    // result directly depend on the text being present.
    return qobject_cast<PaletteButton *>(m_palette->dynamicWidgets().at(index));
}

void TestShortcutPalette::fillCatalogues(const QStringList &characters,
                                         const QStringList &locations)
{
    // Adding a name more often ranks it higher; add in reverse so the first
    // listed ends first.
    for (int i = 0; i < characters.size(); ++i) {
        // The count falls by one from name to name. With two names the first is added three times
        // and the second twice, so there are no ties and the ranking equals the list order.
        for (int n = 0; n <= characters.size() - i; ++n)
            m_document->addCharacter(characters.at(i));
    }
    for (int i = 0; i < locations.size(); ++i) {
        for (int n = 0; n <= locations.size() - i; ++n)
            m_document->addSceneLocation(locations.at(i));
    }
}

// Checks the state before any context has been set: four permanent buttons and nothing below them.
void TestShortcutPalette::newPaletteLayout()
{
    // The palette keeps its own default size, whatever the size of the host.
    QCOMPARE(m_palette->size(), QSize(240, 500));
    QCOMPARE(m_palette->mode(), ShortcutPalette::NoMode);
    QVERIFY(m_palette->dynamicWidgets().isEmpty());
    // Two columns share the width: (240 - 2 * 10 - 6) / 2 = 107, so the second starts at 10 + 107
    // + 6 = 123. The second row starts at 10 + 28 + 6 = 44.
    QCOMPARE(m_palette->actionButton()->geometry(), QRect(10, 10, 107, 28));
    QCOMPARE(m_palette->transitionButton()->geometry(), QRect(123, 10, 107, 28));
    QCOMPARE(m_palette->sceneButton()->geometry(), QRect(10, 44, 107, 28));
    QCOMPARE(m_palette->characterButton()->geometry(), QRect(123, 44, 107, 28));
    // Without a focus policy a click leaves the keyboard focus where it was, so typing can go on
    // after using the palette.
    for (QPushButton *permanent : {m_palette->actionButton(), m_palette->sceneButton(),
                                   m_palette->characterButton(), m_palette->transitionButton()})
        QCOMPARE(permanent->focusPolicy(), Qt::NoFocus);
}

void TestShortcutPalette::modePerContext_data()
{
    // The enum values travel as int, which spares registering them as meta types for the data
    // table. The test casts the type back.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");

    // Same names in the same order as the test puts into the document, since the expected lists
    // are built from them.
    const QStringList characters = {QStringLiteral("ANNA"), QStringLiteral("BOB")};
    const QStringList locations = {QStringLiteral("KITCHEN"), QStringLiteral("PARK")};
    QTest::newRow("empty heading") << int(SceneHeading) << false << int(ShortcutPalette::SceneMode)
                                   << SceneStart;
    // Text in the heading adds the times and then the locations after the four starting entries.
    QTest::newRow("heading with text") << int(SceneHeading) << true
                                       << int(ShortcutPalette::SceneMode)
                                       << SceneStart + Times + locations;
    // Action mode has a mode of its own but no dynamic buttons.
    QTest::newRow("action") << int(Action) << true << int(ShortcutPalette::ActionMode)
                            << QStringList();
    QTest::newRow("empty cue") << int(Character) << false << int(ShortcutPalette::CharacterMode)
                               << characters;
    // Text in the cue puts the suffix row before the names, so the names move from index 0 to
    // index 5.
    QTest::newRow("cue with text") << int(Character) << true << int(ShortcutPalette::CharacterMode)
                                   << SuffixRow + characters;
    QTest::newRow("dialogue") << int(Dialogue) << false << int(ShortcutPalette::DialogueMode)
                              << QStringList{QStringLiteral("Parenthetical  (Ctrl+P)")};
    QTest::newRow("transition") << int(Transition) << false << int(ShortcutPalette::TransitionMode)
                                << Transitions;
}

void TestShortcutPalette::modePerContext()
{
    QFETCH(int, type);
    QFETCH(bool, hasText);
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    // Both catalogues are filled for all rows, so a row that expects no names also proves that the
    // mode leaves them out.
    fillCatalogues({QStringLiteral("ANNA"), QStringLiteral("BOB")},
                   {QStringLiteral("KITCHEN"), QStringLiteral("PARK")});
    m_palette->setShortcutContext(ScreenplayBlockType(type), hasText);
    QCOMPARE(int(m_palette->mode()), mode);
    QCOMPARE(m_palette->dynamicButtonTexts(), texts);
    // The dynamic buttons are made anew at each rebuild, so they need the same focus check as the
    // permanent ones.
    for (QWidget *widget : m_palette->dynamicWidgets())
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // Every notification rebuilds from scratch, with the same result.
    m_palette->setShortcutContext(ScreenplayBlockType(type), hasText);
    // Equal lists show that the second call replaced the buttons; had it appended, each text would
    // appear twice.
    QCOMPARE(m_palette->dynamicButtonTexts(), texts);
}

// These two block types have no mode of their own. Parenthetical removes the buttons but keeps the
// previous mode, while DualDialogue leaves both buttons and mode as they were.
void TestShortcutPalette::parentheticalAndDualDialogueContexts()
{
    fillCatalogues({QStringLiteral("ANNA")}, {});
    m_palette->setShortcutContext(Character, true);
    // Afterwards the mode still says CharacterMode although no buttons exist, so layout code can't
    // infer from the mode that there are widgets to index.
    m_palette->setShortcutContext(Parenthetical, true);
    QVERIFY(m_palette->dynamicWidgets().isEmpty());
    QCOMPARE(m_palette->mode(), ShortcutPalette::CharacterMode);
    m_palette->resize(260, 520); // a resize finds nothing to lay out
    QVERIFY(m_palette->dynamicWidgets().isEmpty());

    m_palette->setShortcutContext(Transition, false);
    m_palette->setShortcutContext(DualDialogue, false);
    QCOMPARE(m_palette->mode(), ShortcutPalette::TransitionMode);
    QCOMPARE(m_palette->dynamicButtonTexts(), Transitions);
}

// The button reads Dialogue after a cue or a parenthetical and Action otherwise in the contexts
// tried here. Only the label changes: under either text a click emits insertActionRequested.
void TestShortcutPalette::actionButtonTextFollowsCue()
{
    QSignalSpy inserts(m_palette, &ShortcutPalette::insertActionRequested);
    m_palette->setShortcutContext(Character, false);
    QCOMPARE(m_palette->actionButton()->text(), QStringLiteral("Dialogue"));
    m_palette->setShortcutContext(Parenthetical, true);
    QCOMPARE(m_palette->actionButton()->text(), QStringLiteral("Dialogue"));
    QTest::mouseClick(m_palette->actionButton(), Qt::LeftButton);
    QCOMPARE(inserts.count(), 1);
    m_palette->setShortcutContext(Dialogue, true);
    QCOMPARE(m_palette->actionButton()->text(), QStringLiteral("Action"));
}

// A heading without text starts with the prefixes alone. The first prefix click adds the times and
// locations below them, and a later one only replaces the pick, so the details aren't added twice.
void TestShortcutPalette::prefixClickAddsDetailsOnce()
{
    fillCatalogues({}, {QStringLiteral("KITCHEN")});
    m_palette->setShortcutContext(SceneHeading, false);
    QCOMPARE(m_palette->dynamicButtonTexts(), SceneStart);
    QTest::mouseClick(button(QStringLiteral("EXT.")), Qt::LeftButton);
    const QStringList details = SceneStart + Times + QStringList{QStringLiteral("KITCHEN")};
    QCOMPARE(m_palette->dynamicButtonTexts(), details);
    QCOMPARE(m_palette->selectedPrefix(), QStringLiteral("EXT."));
    // The button is looked up again by text, because a pointer from before the first click might
    // belong to a replaced button.
    QTest::mouseClick(button(QStringLiteral("INT.")), Qt::LeftButton);
    QCOMPARE(m_palette->dynamicButtonTexts(), details);
    QCOMPARE(m_palette->selectedPrefix(), QStringLiteral("INT."));
}

void TestShortcutPalette::sceneCommits_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("doubleClicked");
    // Expected signal arguments in the order prefix, location, time, whatever the order of the
    // clicks. An empty string stands for a part that wasn't picked.
    QTest::addColumn<QStringList>("committed");

    // Double clicking a prefix commits that prefix alone: the earlier NIGHT and KITCHEN are
    // dropped and both places arrive empty.
    QTest::newRow("prefix empties the other picks")
        << QStringList{QStringLiteral("NIGHT"), QStringLiteral("KITCHEN")}
        << QStringLiteral("INT.") << QStringList{QStringLiteral("INT."), QString(), QString()};
    // Double clicking a location or a time keeps the other two picks. Here NIGHT was clicked
    // before KITCHEN, yet it arrives as the third argument.
    QTest::newRow("location with earlier picks")
        << QStringList{QStringLiteral("INT."), QStringLiteral("NIGHT")}
        << QStringLiteral("KITCHEN")
        << QStringList{QStringLiteral("INT."), QStringLiteral("KITCHEN"), QStringLiteral("NIGHT")};
    QTest::newRow("time with earlier picks")
        << QStringList{QStringLiteral("EXT."), QStringLiteral("KITCHEN")}
        << QStringLiteral("LATER")
        << QStringList{QStringLiteral("EXT."), QStringLiteral("KITCHEN"), QStringLiteral("LATER")};
    // The document also holds a location called DAY. The times come before the locations in the
    // button list, so button() finds the time, and the word arrives in the third argument with the
    // location left empty.
    QTest::newRow("a location named like a time is a time")
        << QStringList{QStringLiteral("INT.")} << QStringLiteral("DAY")
        << QStringList{QStringLiteral("INT."), QString(), QStringLiteral("DAY")};
}

void TestShortcutPalette::sceneCommits()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, doubleClicked);
    QFETCH(QStringList, committed);
    // The locations are present in all rows, including DAY, which only the last row uses.
    fillCatalogues({}, {QStringLiteral("KITCHEN"), QStringLiteral("DAY")});
    m_palette->setShortcutContext(SceneHeading, true);
    QSignalSpy commits(m_palette, &ShortcutPalette::commitSceneHeadingRequested);
    for (const QString &text : clicks)
        QTest::mouseClick(button(text), Qt::LeftButton);
    // Single clicks only record picks; nothing is committed until the double click.
    QVERIFY(commits.isEmpty());
    ModalAnswers::doubleClick(button(doubleClicked));
    QCOMPARE(commits.count(), 1);
    const QList<QVariant> args = commits.first();
    // The inner parentheses are required: the preprocessor doesn't treat braces as grouping, so
    // the commas in the list would otherwise split it into several macro arguments.
    QCOMPARE((QStringList{args.at(0).toString(), args.at(1).toString(), args.at(2).toString()}),
             committed);
    // A commit clears all three picks, so the next heading doesn't inherit parts of this one.
    QVERIFY(m_palette->selectedPrefix().isEmpty());
    QVERIFY(m_palette->selectedLocation().isEmpty());
    QVERIFY(m_palette->selectedTime().isEmpty());
}

// A double click ends with a second release on the same button. If that release counted as a
// click, it would pick the location again just after the commit had cleared it.
void TestShortcutPalette::doubleClickLeavesNoStalePick()
{
    fillCatalogues({}, {QStringLiteral("KITCHEN")});
    m_palette->setShortcutContext(SceneHeading, true);
    QSignalSpy commits(m_palette, &ShortcutPalette::commitSceneHeadingRequested);
    QTest::mouseClick(button(QStringLiteral("INT.")), Qt::LeftButton);
    ModalAnswers::doubleClick(button(QStringLiteral("KITCHEN")));
    QCOMPARE(commits.count(), 1);
    // The release that ended the double click picked nothing again.
    QVERIFY(m_palette->selectedLocation().isEmpty());
    // The next real click on the same button picks as usual.
    QTest::mouseClick(button(QStringLiteral("KITCHEN")), Qt::LeftButton);
    // Guards the other direction: ignoring the closing release must not swallow the following
    // genuine click.
    QCOMPARE(m_palette->selectedLocation(), QStringLiteral("KITCHEN"));
}

// Index 0 is the full width entry, 1 to 3 the prefixes, 4 to 9 the times and from 10 on the
// locations.
void TestShortcutPalette::sceneModeLayout()
{
    fillCatalogues({}, {QStringLiteral("KITCHEN"), QStringLiteral("PARK"), QStringLiteral("ROOF")});
    m_palette->setShortcutContext(SceneHeading, true);
    const QList<QWidget *> &widgets = m_palette->dynamicWidgets();
    QCOMPARE(widgets.at(0)->geometry(), QRect(10, 83, 220, 28));
    // Prefixes: e = (240 - 32) / 3 = 69.
    QCOMPARE(widgets.at(1)->geometry(), QRect(10, 117, 69, 28));
    // 10 + 69 + 6 = 85 and 85 + 69 + 6 = 160. The 32 in the width is two margins plus two gaps.
    QCOMPARE(widgets.at(2)->geometry(), QRect(85, 117, 69, 28));
    QCOMPARE(widgets.at(3)->geometry(), QRect(160, 117, 69, 28));
    QCOMPARE(widgets.at(4)->geometry(), QRect(10, 151, 107, 28));
    QCOMPARE(widgets.at(5)->geometry(), QRect(123, 151, 107, 28));
    QCOMPARE(widgets.at(9)->geometry(), QRect(123, 219, 107, 28));
    // The toggle is 22 pixels square and ends at the right margin: 240 - 10 - 22 = 208. The
    // separator runs from the left margin to 6 pixels before it, 208 - 6 - 10 = 192 wide, at half
    // its height: 257 + 11 = 268.
    QCOMPARE(m_palette->locationColumnToggle()->geometry(), QRect(208, 257, 22, 22));
    QCOMPARE(m_palette->locationSeparator()->geometry(), QRect(10, 268, 192, 1));
    QVERIFY(m_palette->locationColumnToggle()->isVisible());
    // Two columns from y0 = 285.
    QCOMPARE(widgets.at(10)->geometry(), QRect(10, 285, 107, 28));
    QCOMPARE(widgets.at(11)->geometry(), QRect(123, 285, 107, 28));
    // An odd count leaves the last location alone in the left column; it keeps its column width
    // instead of spanning the row.
    QCOMPARE(widgets.at(12)->geometry(), QRect(10, 319, 107, 28));

    // Without locations there is no list furniture.
    m_document->clearSceneLocations();
    m_palette->setShortcutContext(SceneHeading, true);
    // One full width entry, three prefixes and six times. The toggle and separator outlive
    // rebuilds, so they have to be hidden explicitly when the list is empty.
    QCOMPARE(m_palette->dynamicWidgets().size(), 10);
    QVERIFY(!m_palette->locationColumnToggle()->isVisible());
    QVERIFY(!m_palette->locationSeparator()->isVisible());
}

void TestShortcutPalette::locationListScrollsByRows()
{
    fillCatalogues({}, names(QStringLiteral("PLACE "), 10));
    m_palette->setLocationColumnCount(1);
    // The glyph shows the arrangement the next click leads to: a grid while there is one column,
    // lines while there are two.
    QCOMPARE(m_palette->locationColumnToggle()->text(), QStringLiteral("▦"));
    m_palette->setShortcutContext(SceneHeading, true);
    // Ten rows need 10 * 34 - 6 = 334 pixels. The list runs from 285 to the bottom margin at 490
    // and shows 205 of them, which leaves 129 to scroll.
    QCOMPARE(m_palette->locationScrollMaximum(), 129);
    // Both pointers are used again after the wheel events, so scrolling has to move the existing
    // buttons and not rebuild them.
    QWidget *first = m_palette->dynamicWidgets().at(10);
    QWidget *last = m_palette->dynamicWidgets().at(19);
    QVERIFY(first->isVisible());
    QVERIFY(!last->isVisible()); // y 591 lies below the band
    // A notch moves one row of 34 pixels. The fourth would reach 136 and is clamped to 129, and
    // the fifth changes nothing.
    const QList<int> expected = {34, 68, 102, 129, 129};
    for (int offset : expected) {
        sendWheel(m_palette, QPoint(0, -120));
        QCOMPARE(m_palette->locationScrollOffset(), offset);
    }
    // At 156 the first button lies wholly above the list's top edge. It is hidden there, since it
    // would otherwise cover the time buttons.
    QCOMPARE(first->y(), 285 - 129);
    QVERIFY(!first->isVisible());
    QVERIFY(last->isVisible());
    sendWheel(m_palette, QPoint(0, 120));
    // One row back from the clamped end is 129 - 34 = 95, so the offset need not be a multiple of
    // the row height.
    QCOMPARE(m_palette->locationScrollOffset(), 95);

    // A fresh scene mode starts at the top.
    m_palette->setShortcutContext(SceneHeading, true);
    QCOMPARE(m_palette->locationScrollOffset(), 0);
}

void TestShortcutPalette::locationColumnsKeepClampedOffset()
{
    fillCatalogues({}, names(QStringLiteral("PLACE "), 16));
    m_palette->setLocationColumnCount(1);
    m_palette->setShortcutContext(SceneHeading, true);
    // Ten notches ask for 340 pixels, just past the maximum of 538 - 205 = 333, so the list ends
    // at its bottom.
    for (int i = 0; i < 10; ++i)
        sendWheel(m_palette, QPoint(0, -120));
    QCOMPARE(m_palette->locationScrollMaximum(), 16 * 34 - 6 - 205);
    QCOMPARE(m_palette->locationScrollOffset(), 16 * 34 - 6 - 205);

    QSignalSpy columns(m_palette, &ShortcutPalette::locationColumnCountChanged);
    QTest::mouseClick(m_palette->locationColumnToggle(), Qt::LeftButton);
    QCOMPARE(columns.count(), 1);
    QCOMPARE(columns.first().first().toInt(), 2);
    QCOMPARE(m_palette->locationColumnToggle()->text(), QStringLiteral("☰"));
    // Eight rows of two need 266 pixels of the 205 shown.
    QCOMPARE(m_palette->locationScrollMaximum(), 8 * 34 - 6 - 205);
    // Switching columns keeps the offset as far as the shorter list allows: 333 is cut to 266 -
    // 205 = 61 instead of going back to 0. Without the clamp the list would be scrolled past its
    // end.
    QCOMPARE(m_palette->locationScrollOffset(), 8 * 34 - 6 - 205);

    // Ten locations in two columns fit: the wheel passes on.
    m_document->clearSceneLocations();
    fillCatalogues({}, names(QStringLiteral("PLACE "), 10));
    m_palette->setShortcutContext(SceneHeading, true);
    // Five rows need 5 * 34 - 6 = 164 pixels, which is less than 205. The maximum is then 0 and
    // not a negative number.
    QCOMPARE(m_palette->locationScrollMaximum(), 0);
    QWheelEvent event(QPointF(50, 300), m_palette->mapToGlobal(QPointF(50, 300)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(true);
    QCoreApplication::sendEvent(m_palette, &event);
    QCOMPARE(m_palette->locationScrollOffset(), 0);
}

// The ten transitions between the two full width entries take five rows, at y 117 to 253, and
// CUSTOM follows one row below at 287.
void TestShortcutPalette::transitionLayoutAndSignals()
{
    m_palette->setShortcutContext(Transition, false);
    const QList<QWidget *> &widgets = m_palette->dynamicWidgets();
    QCOMPARE(widgets.at(0)->geometry(), QRect(10, 83, 220, 28));
    QCOMPARE(widgets.at(1)->geometry(), QRect(10, 117, 107, 28));
    QCOMPARE(widgets.at(2)->geometry(), QRect(123, 117, 107, 28));
    QCOMPARE(widgets.at(10)->geometry(), QRect(123, 253, 107, 28));
    QCOMPARE(widgets.at(11)->geometry(), QRect(10, 287, 220, 28));

    QSignalSpy replaced(m_palette, &ShortcutPalette::replaceTransitionRequested);
    QSignalSpy custom(m_palette, &ShortcutPalette::transitionCustomRequested);
    QTest::mouseClick(button(QStringLiteral("SMASH CUT TO:")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("CUSTOM")), Qt::LeftButton);
    // CUSTOM emits a signal of its own and no replaceTransitionRequested, so its label can't end
    // up in the script as a transition.
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.first().first().toString(), QStringLiteral("SMASH CUT TO:"));
    QCOMPARE(custom.count(), 1);
}

void TestShortcutPalette::characterClicksBecomeSignals_data()
{
    QTest::addColumn<QString>("text");
    // A key for the one signal the click should emit; the test expects the other three spies to
    // stay empty.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("argument");
    QTest::newRow("name") << QStringLiteral("ANNA") << QStringLiteral("replace")
                          << QStringLiteral("ANNA");
    QTest::newRow("suffix") << QStringLiteral("(O.S.)") << QStringLiteral("suffix")
                            << QStringLiteral("(O.S.)");
    QTest::newRow("remove suffix") << QStringLiteral("X") << QStringLiteral("remove") << QString();
    QTest::newRow("parenthetical") << QStringLiteral("Parenthetical  (Ctrl+P)")
                                   << QStringLiteral("parenthetical") << QString();
}

void TestShortcutPalette::longNamesAreElidedAndWholeInTheToolTip()
{
    const QString longName = QStringLiteral("DETECTIVE INSPECTOR MARGARET WHITFIELD");
    // Two names are needed: with more than one the list has two columns and a button is 107 pixels
    // wide. A single name would get the full 220.
    fillCatalogues({longName, QStringLiteral("ANNA")}, {});
    m_palette->setShortcutContext(Character, false);
    PaletteButton *cut = button(longName);
    PaletteButton *whole = button(QStringLiteral("ANNA"));
    // button() returns null for an unknown text, so both are checked before being dereferenced.
    QVERIFY(cut && whole);

    // The long name is drawn cut with an ellipsis that fits the button ...
    QVERIFY(cut->isTextElided());
    const QString shown = cut->shownText();
    // Without the closing ellipsis the drawn text has to be a beginning of the full name, so the
    // cut is made at the end.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && longName.startsWith(shown.chopped(1)), qPrintable(shown));
    // text() stays complete; only what is drawn gets shortened. Lookups and signals can therefore
    // go on using the whole name.
    QCOMPARE(cut->text(), longName);
    QVERIFY(!whole->isTextElided());
    QCOMPARE(whole->shownText(), QStringLiteral("ANNA"));

    // ... shows whole as its tool tip, and a click still names the whole character.
    const QPoint centre = cut->rect().center();
    // A tool tip event is sent directly, which avoids waiting for the hover delay of a real
    // pointer.
    QHelpEvent help(QEvent::ToolTip, centre, cut->mapToGlobal(centre));
    QCoreApplication::sendEvent(cut, &help);
    QTRY_COMPARE(QToolTip::text(), longName);
    QToolTip::hideText();
    QHelpEvent shortHelp(QEvent::ToolTip, centre, whole->mapToGlobal(centre));
    QCoreApplication::sendEvent(whole, &shortHelp);
    // A hidden tool tip may stay on screen for a moment, so this polls instead of checking once. A
    // name that fits shows no tool tip, as it would only repeat the button.
    QTRY_VERIFY(!QToolTip::isVisible());

    QSignalSpy replace(m_palette, &ShortcutPalette::replaceCharacterRequested);
    QTest::mouseClick(cut, Qt::LeftButton);
    QCOMPARE(replace.count(), 1);
    QCOMPARE(replace.first().first().toString(), longName);
}

void TestShortcutPalette::characterClicksBecomeSignals()
{
    QFETCH(QString, text);
    QFETCH(QString, signal);
    QFETCH(QString, argument);
    fillCatalogues({QStringLiteral("ANNA")}, {});
    // The flag has to be true here, because a cue without text gets no suffix row and button()
    // would return null for four of the five kinds of entry it adds.
    m_palette->setShortcutContext(Character, true);
    QSignalSpy replace(m_palette, &ShortcutPalette::replaceCharacterRequested);
    QSignalSpy suffix(m_palette, &ShortcutPalette::replaceCharacterSuffixRequested);
    QSignalSpy remove(m_palette, &ShortcutPalette::removeCharacterSuffixRequested);
    QSignalSpy parenthetical(m_palette, &ShortcutPalette::insertParentheticalRequested);
    QTest::mouseClick(button(text), Qt::LeftButton);
    QCOMPARE(replace.count(), signal == QStringLiteral("replace") ? 1 : 0);
    QCOMPARE(suffix.count(), signal == QStringLiteral("suffix") ? 1 : 0);
    QCOMPARE(remove.count(), signal == QStringLiteral("remove") ? 1 : 0);
    QCOMPARE(parenthetical.count(), signal == QStringLiteral("parenthetical") ? 1 : 0);
    // first() must not be called on an empty list, and only the replace and suffix signals carry
    // an argument to compare.
    if (!replace.isEmpty())
        QCOMPARE(replace.first().first().toString(), argument);
    if (!suffix.isEmpty())
        QCOMPARE(suffix.first().first().toString(), argument);
}

// A single name needs no choice of columns, so it takes the whole row where the toggle would
// stand. From two names on, the toggle comes first and the list starts below it.
void TestShortcutPalette::characterLayouts()
{
    fillCatalogues({QStringLiteral("ANNA")}, {});
    m_palette->setShortcutContext(Character, false);
    QCOMPARE(m_palette->dynamicWidgets().at(0)->geometry(), QRect(10, 83, 220, 28));
    QVERIFY(!m_palette->characterColumnToggle()->isVisible());

    // Added once, against twice for ANNA in fillCatalogues(), so BOB ranks second and takes the
    // right column.
    m_document->addCharacter(QStringLiteral("BOB"));
    m_palette->setShortcutContext(Character, false);
    QCOMPARE(m_palette->characterColumnToggle()->geometry(), QRect(208, 83, 22, 22));
    QVERIFY(m_palette->characterColumnToggle()->isVisible());
    QCOMPARE(m_palette->characterSeparator()->geometry(), QRect(10, 94, 192, 1));
    // The list starts 6 pixels below the toggle: 83 + 22 + 6 = 111.
    QCOMPARE(m_palette->dynamicWidgets().at(0)->geometry(), QRect(10, 111, 107, 28));
    QCOMPARE(m_palette->dynamicWidgets().at(1)->geometry(), QRect(123, 111, 107, 28));

    m_palette->setShortcutContext(Character, true);
    const QList<QWidget *> &widgets = m_palette->dynamicWidgets();
    QCOMPARE(widgets.at(0)->geometry(), QRect(10, 83, 220, 28));
    // d = (240 - 38) / 4 = 50.
    QCOMPARE(widgets.at(1)->geometry(), QRect(10, 117, 50, 28));
    // Integer division drops the half pixel of 50.5. The fourth button starts at 10 + 3 * 56 =
    // 178, so the row ends at 228, two pixels short of the margin.
    QCOMPARE(widgets.at(4)->geometry(), QRect(178, 117, 50, 28));
    // The suffix rows push the toggle down by two row pitches, 83 + 2 * 34 = 151, and the names
    // then start at 179.
    QCOMPARE(m_palette->characterColumnToggle()->geometry(), QRect(208, 151, 22, 22));
    QCOMPARE(widgets.at(5)->geometry(), QRect(10, 179, 107, 28));

    QSignalSpy columns(m_palette, &ShortcutPalette::characterColumnCountChanged);
    QTest::mouseClick(m_palette->characterColumnToggle(), Qt::LeftButton);
    QCOMPARE(columns.first().first().toInt(), 1);
    QCOMPARE(m_palette->characterColumnToggle()->text(), QStringLiteral("▦"));
    // In one column a name spans 240 - 20 = 220 pixels and the next one moves from beside it to
    // the row below, 179 + 34 = 213.
    QCOMPARE(widgets.at(5)->geometry(), QRect(10, 179, 220, 28));
    QCOMPARE(widgets.at(6)->geometry(), QRect(10, 213, 220, 28));
}

void TestShortcutPalette::characterListScrolls()
{
    fillCatalogues(names(QStringLiteral("EXTRA "), 20), {});
    m_palette->setShortcutContext(Character, false);
    // Two columns: ten rows from y0 = 111 need 334 of the 379 pixels shown.
    QCOMPARE(m_palette->characterScrollMaximum(), 0);
    QTest::mouseClick(m_palette->characterColumnToggle(), Qt::LeftButton);
    QCOMPARE(m_palette->characterColumnCount(), 1);
    // One column needs 20 * 34 - 6 = 674 pixels. With the list starting at 111 and ending at 490,
    // 379 are shown and 295 remain to scroll.
    QCOMPARE(m_palette->characterScrollMaximum(), 20 * 34 - 6 - 379);
    sendWheel(m_palette, QPoint(0, -120));
    sendWheel(m_palette, QPoint(0, -120));
    QCOMPARE(m_palette->characterScrollOffset(), 68);
    QCOMPARE(m_palette->dynamicWidgets().at(0)->y(), 111 - 68);
    // At y 43 the button would lie over the permanent buttons, so it is hidden once it leaves the
    // list area.
    QVERIFY(!m_palette->dynamicWidgets().at(0)->isVisible());
    // The toggle starts the list from the top again.
    QTest::mouseClick(m_palette->characterColumnToggle(), Qt::LeftButton);
    // Back in two columns everything fits, so 0 is the only offset in range.
    QCOMPARE(m_palette->characterScrollOffset(), 0);
    QCOMPARE(m_palette->characterColumnCount(), 2);
}

void TestShortcutPalette::dialogueModeLayout()
{
    // Two names would bring up the column toggle in character mode; dialogue mode must show
    // neither the names nor the toggle.
    fillCatalogues({QStringLiteral("ANNA"), QStringLiteral("BOB")}, {});
    m_palette->setShortcutContext(Dialogue, true);
    QCOMPARE(m_palette->dynamicWidgets().size(), 1);
    QCOMPARE(m_palette->dynamicWidgets().at(0)->geometry(), QRect(10, 83, 220, 28));
    QVERIFY(!m_palette->characterColumnToggle()->isVisible());
}

// The layout has to follow the buttons that were built and not the most recent text flag. Going by
// the flag, a resize would treat the parenthetical button at index 0 as the first name.
void TestShortcutPalette::layoutFollowsTheBuiltMode()
{
    fillCatalogues({QStringLiteral("ANNA"), QStringLiteral("BOB")}, {});
    m_palette->setShortcutContext(Character, true);
    // A context that rebuilds nothing still changes the text flag.
    m_palette->setShortcutContext(DualDialogue, false);
    m_palette->resize(300, 500);
    const QList<QWidget *> &widgets = m_palette->dynamicWidgets();
    // One parenthetical button, four in the suffix row and two names.
    QCOMPARE(widgets.size(), 7);
    QCOMPARE(widgets.at(0)->geometry(), QRect(10, 83, 280, 28));
    // At width 300 the suffix buttons get (300 - 38) / 4 = 65, rounded down, and the names (300 -
    // 26) / 2 = 137. The rows keep their y positions, since only the width changed.
    QCOMPARE(widgets.at(1)->geometry(), QRect(10, 117, 65, 28));
    QCOMPARE(widgets.at(5)->geometry(), QRect(10, 179, 137, 28));

    // Right clicks on the suffix row open no menu (nothing modal appears).
    QTest::mouseClick(widgets.at(1), Qt::RightButton);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestShortcutPalette::hiddenEntriesAreLeftOut()
{
    fillCatalogues({QStringLiteral("ANNA"), QStringLiteral("BOB")},
                   {QStringLiteral("KITCHEN"), QStringLiteral("PARK")});
    m_document->hideCharacter(QStringLiteral("ANNA"));
    m_document->hideSceneLocation(QStringLiteral("PARK"));
    // The name lists are read from the document on demand, so they follow a hide at once. The
    // buttons change only with the rebuild that follows.
    QCOMPARE(m_palette->visibleCharacterNames(), QStringList{QStringLiteral("BOB")});
    QCOMPARE(m_palette->visibleLocationNames(), QStringList{QStringLiteral("KITCHEN")});
    m_palette->setShortcutContext(Character, false);
    QCOMPARE(m_palette->dynamicButtonTexts(), QStringList{QStringLiteral("BOB")});

    // A null document is allowed and counts as one without names. The prefixes and times are fixed
    // texts, so scene mode still offers them.
    m_palette->setDocument(nullptr);
    QVERIFY(m_palette->visibleCharacterNames().isEmpty());
    m_palette->setShortcutContext(SceneHeading, true);
    QCOMPARE(m_palette->dynamicButtonTexts(), SceneStart + Times);
}

void TestShortcutPalette::namesShowAsTyped()
{
    fillCatalogues({QStringLiteral("MR. & MRS. SMITH")}, {QStringLiteral("B&B")});
    m_palette->setShortcutContext(SceneHeading, true);
    PaletteButton *inn = button(QStringLiteral("B&B"));
    QVERIFY(inn);
    // In button text a single ampersand marks the shortcut letter and isn't drawn; a doubled one
    // draws one. The escaping stays inside the button, and lookups, picks and signals carry the
    // plain name.
    QCOMPARE(inn->text(), QStringLiteral("B&&B")); // shown with its ampersand
    QTest::mouseClick(inn, Qt::LeftButton);
    QCOMPARE(m_palette->selectedLocation(), QStringLiteral("B&B"));

    m_palette->setShortcutContext(Character, false);
    QSignalSpy replace(m_palette, &ShortcutPalette::replaceCharacterRequested);
    QTest::mouseClick(button(QStringLiteral("MR. & MRS. SMITH")), Qt::LeftButton);
    QCOMPARE(replace.first().first().toString(), QStringLiteral("MR. & MRS. SMITH"));
}

// A single click on Action both switches the mode and requests an insertion. The other three only
// switch the mode, so the names or entries can be chosen first.
void TestShortcutPalette::permanentButtons()
{
    fillCatalogues({QStringLiteral("ANNA")}, {});
    QSignalSpy actions(m_palette, &ShortcutPalette::insertActionRequested);
    m_palette->setShortcutContext(Character, false);
    QTest::mouseClick(m_palette->actionButton(), Qt::LeftButton);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(m_palette->mode(), ShortcutPalette::ActionMode);
    QVERIFY(m_palette->dynamicWidgets().isEmpty());

    QTest::mouseClick(m_palette->sceneButton(), Qt::LeftButton);
    QCOMPARE(m_palette->mode(), ShortcutPalette::SceneMode);
    // The scene button opens the short form, as for a heading without text; the times and
    // locations wait for a prefix click.
    QCOMPARE(m_palette->dynamicButtonTexts(), SceneStart);
    QTest::mouseClick(m_palette->transitionButton(), Qt::LeftButton);
    QCOMPARE(m_palette->mode(), ShortcutPalette::TransitionMode);
    QTest::mouseClick(m_palette->characterButton(), Qt::LeftButton);
    QCOMPARE(m_palette->mode(), ShortcutPalette::CharacterMode);
    // Still 1 from the first click: none of the mode switches asked for an action block.
    QCOMPARE(actions.count(), 1);

    QSignalSpy slug(m_palette, &ShortcutPalette::sceneSlugRequested);
    QTest::mouseClick(m_palette->sceneButton(), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("INSERT SHOT/SLUG")), Qt::LeftButton);
    QCOMPARE(slug.count(), 1);
}

// On the Character button a single click shows the names and a double click asks for a new block.
// The Action button already inserts on a single click, so its double click must not insert again.
void TestShortcutPalette::characterDoubleClickInsertsOnce()
{
    fillCatalogues({QStringLiteral("ANNA")}, {});
    m_palette->setShortcutContext(Action, false);
    QSignalSpy characters(m_palette, &ShortcutPalette::insertCharacterRequested);
    QSignalSpy actions(m_palette, &ShortcutPalette::insertActionRequested);
    ModalAnswers::doubleClick(m_palette->characterButton());
    QCOMPARE(characters.count(), 1);
    QCOMPARE(m_palette->mode(), ShortcutPalette::CharacterMode);
    QCOMPARE(m_palette->dynamicButtonTexts(), QStringList{QStringLiteral("ANNA")});

    // The Action button's double click inserts one Action block, not two.
    ModalAnswers::doubleClick(m_palette->actionButton());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(characters.count(), 1);
}

// Entering a button fills and places the popup at once but shows it only after the timer has run,
// which is why title and position can be checked while it is still hidden.
void TestShortcutPalette::hoverPrompts()
{
    QPushButton *transition = m_palette->transitionButton();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(transition, &enter);
    QVERIFY(m_palette->tutorialTimer()->isActive());
    QCOMPARE(m_palette->tutorialTimer()->interval(), 1000);
    QVERIFY(!m_palette->tutorialPopup()->isVisible());
    QCOMPARE(m_palette->tutorialPopup()->title(), QStringLiteral("TRANSITION"));
    QVERIFY(m_palette->tutorialPopup()->body().endsWith(
        QStringLiteral("Ctrl+T also creates a Transition block")));
    // Placed 8 pixels to the right of the button's top right corner, in global coordinates.
    QCOMPARE(m_palette->tutorialPopup()->pos(),
             transition->mapToGlobal(QPoint(transition->width(), 0)) + QPoint(8, 0));
    QCOMPARE(m_palette->tutorialPopup()->width(), 320);
    // Waits out the one second delay; QTRY_VERIFY keeps processing events, without which the timer
    // couldn't fire.
    QTRY_VERIFY(m_palette->tutorialPopup()->isVisible());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(transition, &leave);
    // Leaving hides the popup and stops the timer as well, so a pointer that only passes over a
    // button doesn't raise a late prompt.
    QVERIFY(!m_palette->tutorialPopup()->isVisible());
    QVERIFY(!m_palette->tutorialTimer()->isActive());

    // The Action prompt stays the Action prompt while the button reads Dialogue.
    m_palette->setShortcutContext(Character, false);
    QCoreApplication::sendEvent(m_palette->actionButton(), &enter);
    QCOMPARE(m_palette->tutorialPopup()->title(), QStringLiteral("ACTION"));

    m_palette->setTutorialPromptsEnabled(false);
    // Switching prompts off has to stop the timer already running for the Action button, or its
    // popup would still appear.
    QVERIFY(!m_palette->tutorialTimer()->isActive());
    QCoreApplication::sendEvent(m_palette->sceneButton(), &enter);
    QVERIFY(!m_palette->tutorialTimer()->isActive());
    // The old title shows that the enter event was ignored altogether, and not merely that the
    // popup was kept from showing.
    QCOMPARE(m_palette->tutorialPopup()->title(), QStringLiteral("ACTION"));
}

void TestShortcutPalette::dragAndResize()
{
    // A known position, away from the origin, so that moves and reported geometry can be told from
    // defaults.
    m_palette->move(20, 30);
    QSignalSpy geometry(m_palette, &ShortcutPalette::geometryChanged);
    // A click on the background without moving still reports the geometry.
    sendMouse(m_palette, QEvent::MouseButtonPress, QPoint(100, 300), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_palette, QEvent::MouseButtonRelease, QPoint(100, 300), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(geometry.count(), 1);
    // The reported rectangle is in the parent's coordinates, with position and size together.
    QCOMPARE(geometry.first().first().toRect(), QRect(20, 30, 240, 500));

    // Dragging the background moves the palette, even out of its parent.
    sendMouse(m_palette, QEvent::MouseButtonPress, QPoint(100, 300), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_palette, QEvent::MouseMove, QPoint(60, 250), Qt::NoButton, Qt::LeftButton);
    // The pointer went 40 left and 50 up from the press, so (20, 30) becomes (-20, -20). The
    // position isn't clamped to the parent.
    QCOMPARE(m_palette->pos(), QPoint(-20, -20));
    sendMouse(m_palette, QEvent::MouseButtonRelease, QPoint(60, 250), Qt::LeftButton,
              Qt::NoButton);
    m_palette->move(20, 30);

    // The grip square's corner pixel starts a resize, which stops at 180 x 120.
    QVERIFY(m_palette->overResizeGrip(QPoint(206, 466)));
    QVERIFY(!m_palette->overResizeGrip(QPoint(205, 466)));
    sendMouse(m_palette, QEvent::MouseButtonPress, QPoint(206, 466), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_palette, QEvent::MouseMove, QPoint(216, 486), Qt::NoButton, Qt::LeftButton);
    // The size grows by the pointer's way since the press, 10 across and 20 down.
    QCOMPARE(m_palette->size(), QSize(250, 520));
    sendMouse(m_palette, QEvent::MouseMove, QPoint(-400, -600), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_palette->size(), QSize(180, 120));
    // Shrinking past the minimum stops at the limit and must not push the palette away; the top
    // left corner stays fixed.
    QCOMPARE(m_palette->pos(), QPoint(20, 30));
    sendMouse(m_palette, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    // One report for the plain click, one for the drag and one for the resize, sent on release.
    // The moves in between and the direct move() calls add none.
    QCOMPARE(geometry.count(), 3);
    // The buttons are laid out again at the new width, giving 77 pixels.
    QCOMPARE(m_palette->actionButton()->width(), (180 - 26) / 2);
}

void TestShortcutPalette::wheelPassesOnWhenNothingScrolls()
{
    m_palette->setShortcutContext(Action, false);
    QWheelEvent vertical(QPointF(50, 300), m_palette->mapToGlobal(QPointF(50, 300)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_palette, &vertical);
    // An ignored wheel event can go on to the parent widget. Accepting it here would make the
    // wheel appear dead over a palette with nothing to scroll.
    QVERIFY(!vertical.isAccepted());

    // Thirty locations in two columns need 15 * 34 - 6 = 504 pixels, far more than the 205 shown.
    // The list could scroll, so the purely horizontal movement is the only reason to pass the
    // event on.
    fillCatalogues({}, names(QStringLiteral("PLACE "), 30));
    m_palette->setShortcutContext(SceneHeading, true);
    QWheelEvent horizontal(QPointF(50, 300), m_palette->mapToGlobal(QPointF(50, 300)), QPoint(),
                           QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                           false);
    QCoreApplication::sendEvent(m_palette, &horizontal);
    QVERIFY(!horizontal.isAccepted());
    QCOMPARE(m_palette->locationScrollOffset(), 0);
}

// A click can make the palette replace its buttons while the clicked one is still handling its
// release. Deleting it on the spot would return into a destroyed object, so the old button is
// hidden and its deletion deferred.
void TestShortcutPalette::rebuildInsideAClickKeepsTheButtonAlive()
{
    fillCatalogues({QStringLiteral("ANNA")}, {});
    m_palette->setShortcutContext(Character, false);
    // As the editor does: the command answers with a new context at once.
    connect(m_palette, &ShortcutPalette::replaceCharacterRequested, m_palette,
            [this]() { m_palette->setShortcutContext(Character, true); });
    // QPointer turns null when the object is deleted, which lets the test tell a hidden button
    // from a destroyed one.
    QPointer<PaletteButton> anna = button(QStringLiteral("ANNA"));
    QTest::mouseClick(anna, Qt::LeftButton);
    QVERIFY(anna);           // still alive after its own click
    // Until it is deleted the old button is still a child of the palette, so it has to be hidden
    // or it would show among the new ones.
    QVERIFY(!anna->isVisible());
    // The list already holds the new button for the same name; the old one has left it although it
    // still exists.
    QCOMPARE(m_palette->dynamicButtonTexts(), SuffixRow + QStringList{QStringLiteral("ANNA")});
    // Stands in for the return to the event loop, where the deferred deletion would normally run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!anna);
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included after it.
QUILLANE_TEST_MAIN(TestShortcutPalette)
#include "tst_shortcutpalette.moc"
