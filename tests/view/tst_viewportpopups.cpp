/*
 * Checks the viewport's popup menus and modal dialogs by operating them from inside their own
 * event loops. Each show call returns only after its popup has closed, so a test first queues an
 * answer with whenPopup, then makes the call, then checks the blocks in the editor. The answer
 * presses keys or clicks buttons and copies what it sees into locals of the waiting test function.
 * Where one popup leads to another, the second answer is queued from inside the first.
 */
#include "support/testmain.h"

#include "view/transitionbutton.h"
#include "viewfixture.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Runs `answer` on the popup menu or modal dialog once it is up.
void whenPopup(std::function<void(QWidget *)> answer)
{
    // A zero timer fires at the next turn of an event loop, which here is the popup's own, so
    // whenPopup has to be called before the popup is opened. The function object is copied into
    // the timer, but whatever it captured by reference must live until the popup has closed.
    QTimer::singleShot(0, [answer] {
        // Menus are found as popup widgets, while dialogs are seen only as modal widgets. The
        // popup is asked for first, so a menu wins over a dialog that is open at the same time.
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            popup = QApplication::activeModalWidget();
        // On failure this leaves only the lambda: the test is marked as failed and the answer is
        // not run, but the test function itself goes on.
        QVERIFY(popup);
        answer(popup);
    });
}

// A separator becomes "-", so one list comparison covers the wording, the order and the grouping
// of a menu.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Searches the whole child tree for an exact text match and gives nullptr when there is none.
TransitionButton *transitionButton(QWidget *dialog, const QString &text)
{
    for (TransitionButton *button : dialog->findChildren<TransitionButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Classes derived from QPushButton match too, so this also reaches grid buttons such as "DISSOLVE
// TO:".
QPushButton *pushButton(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The text has to be set before accept(), which ends the dialog with the value it holds at that
// moment.
void answerInput(QWidget *modal, const QString &text)
{
    auto *input = qobject_cast<QInputDialog *>(modal);
    QVERIFY(input);
    input->setTextValue(text);
    input->accept();
}

} // namespace

// Each test builds its own ViewFixture, so no state passes between tests or data rows. A slot
// ending in _data supplies the rows for the slot of the same name.
class TestViewportPopups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyBlockMenuEntries();
    void emptyBlockMenuKeys_data();
    void emptyBlockMenuKeys();
    void enterOnEmptyBlockThenTransition();
    void prefixMenuKeysMoveHighlight();
    void prefixMenuChoices_data();
    void prefixMenuChoices();
    void transitionGridNavigation();
    void transitionGridChoices_data();
    void transitionGridChoices();
    void characterSuffixChoices_data();
    void characterSuffixChoices();
    void slugPrompt_data();
    void slugPrompt();
    void customTransitionPrompt_data();
    void customTransitionPrompt();
    void placement();
};

void TestViewportPopups::emptyBlockMenuEntries()
{
    // No script is loaded, so the editor holds just its initial block; the size check at the end
    // counts on that.
    ViewFixture f;
    QStringList texts;
    whenPopup([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        texts = actionTexts(menu);
        menu->close();
    });
    f.view->showEmptyBlockPopup();
    QCOMPARE(texts, QStringList({QStringLiteral("Action  (A)"), QStringLiteral("Transition  (T)"),
                                 QStringLiteral("Character  (C, D)"),
                                 QStringLiteral("Scene Heading  (S, H)"),
                                 QStringLiteral("Shot/Slug  (O)"), QStringLiteral("-"),
                                 QStringLiteral("Cancel  (X)")}));
    // Closing it changes nothing and gives the page the focus back.
    QCOMPARE(f.editor()->screenplayBlocks().size(), 1);
    // Asking the window for its focus child works even if the window has not become active again
    // after the menu closed.
    QCOMPARE(f.window.focusWidget(), f.view);
}

// The type is stored as an int so that -1 can mark the row where no type is chosen. C and D lead
// to the same type, as do S and H.
void TestViewportPopups::emptyBlockMenuKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("type");
    QTest::newRow("A") << int(Qt::Key_A) << int(Action);
    QTest::newRow("C") << int(Qt::Key_C) << int(Character);
    QTest::newRow("D") << int(Qt::Key_D) << int(Character);
    QTest::newRow("S") << int(Qt::Key_S) << int(SceneHeading);
    QTest::newRow("H") << int(Qt::Key_H) << int(SceneHeading);
    QTest::newRow("T") << int(Qt::Key_T) << int(Transition);
    QTest::newRow("X") << int(Qt::Key_X) << -1;
}

void TestViewportPopups::emptyBlockMenuKeys()
{
    QFETCH(int, key);
    QFETCH(int, type);
    ViewFixture f;
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("She waits.")).block(Action, QString());
    f.load(script);
    // Block 2 is the empty Action block, after the heading and the "She waits." action.
    f.editor()->setCursorPosition(2, 0);
    bool transitionGridAsked = false;
    // The signal only sets a flag here. With the real grid connected, the T row would open a
    // second modal dialog that has no answer queued.
    QObject::connect(f.editor(), &ScreenplayEditor::transitionPopupRequested, f.view,
                     [&] { transitionGridAsked = true; });
    bool closedByKey = false;
    whenPopup([&](QWidget *popup) {
        QTest::keyClick(popup, Qt::Key(key));
        // Read straight after the key press: one letter must choose and close the menu without
        // Enter, unlike in the prefix menu.
        closedByKey = !popup->isVisible();
    });
    f.view->showEmptyBlockPopup();
    QVERIFY(closedByKey);
    const QList<ScreenplayBlock> &blocks = f.editor()->screenplayBlocks();
    const ScreenplayBlock &current = blocks.at(f.editor()->cursorBlock());
    // The X row must leave all three blocks in place and the last one still an Action.
    if (type < 0) {
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks.at(2).type(), Action);
    } else {
        QCOMPARE(int(current.type()), type);
    }
    // The grid must be requested for the T row and for no other.
    QCOMPARE(transitionGridAsked, type == Transition);
    QCOMPARE(f.window.focusWidget(), f.view);
}

void TestViewportPopups::enterOnEmptyBlockThenTransition()
{
    ViewFixture f;
    // Both signals go to the real popups, so one Enter runs the whole chain: editor signal, menu,
    // T key, second signal, grid.
    QObject::connect(f.editor(), &ScreenplayEditor::emptyBlockPopupRequested, f.view,
                     &ScreenplayViewport::showEmptyBlockPopup);
    QObject::connect(f.editor(), &ScreenplayEditor::transitionPopupRequested, f.view,
                     &ScreenplayViewport::showTransitionPopup);
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("She waits.")).block(Action, QString());
    f.load(script);
    f.editor()->setCursorPosition(2, 0);
    f.view->setFocus();
    QString gridTitle;
    whenPopup([&](QWidget *menu) {
        QVERIFY(qobject_cast<QMenu *>(menu));
        // Queued before T is pressed, because the timer must already be pending when the grid
        // opens and starts to block.
        whenPopup([&](QWidget *dialog) {
            gridTitle = dialog->windowTitle();
            pushButton(dialog, QStringLiteral("DISSOLVE TO:"))->click();
        });
        QTest::keyClick(menu, Qt::Key_T);
    });
    QTest::keyClick(f.view, Qt::Key_Return);
    // The title stays empty if the grid never came up, so this also proves that the second popup
    // was reached.
    QCOMPARE(gridTitle, QStringLiteral("Transition"));
    const ScreenplayBlock &block = f.editor()->screenplayBlocks().at(f.editor()->cursorBlock());
    QCOMPARE(block.type(), Transition);
    QCOMPARE(block.text(), QStringLiteral("DISSOLVE TO:"));
}

void TestViewportPopups::prefixMenuKeysMoveHighlight()
{
    ViewFixture f;
    QStringList texts;
    QStringList highlighted;
    whenPopup([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        texts = actionTexts(menu);
        for (Qt::Key key : {Qt::Key_I, Qt::Key_I, Qt::Key_I, Qt::Key_E, Qt::Key_S, Qt::Key_C}) {
            QTest::keyClick(menu, key);
            QVERIFY(menu->isVisible());
            // An empty string is recorded when nothing is highlighted, which keeps one entry per
            // key press.
            highlighted.append(menu->activeAction() ? menu->activeAction()->text() : QString());
        }
        menu->close();
    });
    f.view->showSceneHeadingPrefixMenu();
    QCOMPARE(texts, QStringList({QStringLiteral("INT."), QStringLiteral("EXT."),
                                 QStringLiteral("INT./EXT."), QStringLiteral("SLUG"),
                                 QStringLiteral("-"), QStringLiteral("Delete"),
                                 QStringLiteral("Cancel")}));
    QCOMPARE(highlighted, QStringList({QStringLiteral("INT."), QStringLiteral("INT./EXT."),
                                       QStringLiteral("INT."), QStringLiteral("EXT."),
                                       QStringLiteral("SLUG"), QStringLiteral("Cancel")}));
}

// The script has two blocks, so a count of 2 means the heading is still there. An empty textStart
// means that the heading must have stayed empty.
void TestViewportPopups::prefixMenuChoices_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<int>("blockCount");
    QTest::newRow("I Enter") << QList<int>{Qt::Key_I, Qt::Key_Return} << "INT." << 2;
    QTest::newRow("I I I Enter") << QList<int>{Qt::Key_I, Qt::Key_I, Qt::Key_I, Qt::Key_Return}
                                 << "INT." << 2;
    QTest::newRow("I I Enter") << QList<int>{Qt::Key_I, Qt::Key_I, Qt::Key_Return} << "INT./EXT."
                               << 2;
    QTest::newRow("E Enter") << QList<int>{Qt::Key_E, Qt::Key_Return} << "EXT." << 2;
    // C highlights "Cancel" and Enter takes it, so the outcome equals that of Escape.
    QTest::newRow("C Enter") << QList<int>{Qt::Key_C, Qt::Key_Return} << "" << 2;
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "" << 2;
    // The Delete key acts without Enter. It removes the empty heading, and the cursor ends up in
    // the remaining "She waits." block.
    QTest::newRow("Delete") << QList<int>{Qt::Key_Delete} << "She waits." << 1;
}

void TestViewportPopups::prefixMenuChoices()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, textStart);
    QFETCH(int, blockCount);
    ViewFixture f;
    ScriptFixture script;
    // The action comes first, so the empty heading is block 1 and a block is left for the cursor
    // once the heading is deleted.
    script.actionText(QStringLiteral("She waits.")).heading(QString());
    f.load(script);
    f.editor()->setCursorPosition(1, 0);
    whenPopup([&](QWidget *popup) {
        for (int key : keys)
            QTest::keyClick(popup, Qt::Key(key));
    });
    f.view->showSceneHeadingPrefixMenu();
    const QList<ScreenplayBlock> &blocks = f.editor()->screenplayBlocks();
    QCOMPARE(int(blocks.size()), blockCount);
    const QString text = blocks.at(f.editor()->cursorBlock()).text();
    // Every string starts with the empty string, so startsWith() would accept any text here; an
    // exact comparison is needed.
    if (textStart.isEmpty())
        QCOMPARE(text, QString());
    else
        QVERIFY2(text.startsWith(textStart), qPrintable(text));
}

void TestViewportPopups::transitionGridNavigation()
{
    ViewFixture f;
    QStringList rows;
    QStringList focusTrail;
    whenPopup([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Transition"));
        // Window-wide shortcuts need the dialog to be the active window.
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // Gives the text of the focused button, or an empty string when the focus is not on a push
        // button.
        auto focused = [dialog] {
            auto *button = qobject_cast<QPushButton *>(dialog->focusWidget());
            return button ? button->text() : QString();
        };
        // Adds one entry to the trail per key press, even when the focus did not move, so the
        // trail lines up with the calls below.
        auto press = [&](QWidget *target, Qt::Key key) {
            QTest::keyClick(target, key);
            focusTrail.append(focused());
        };
        TransitionButton *custom = transitionButton(dialog, QStringLiteral("CUSTOM"));
        QVERIFY(custom);
        custom->setFocus();
        press(custom, Qt::Key_Right); // no neighbour: stays
        // Down from "CUSTOM" reaches "Cancel", but Up from there goes to "WIPE TO:", so the two
        // moves do not undo each other. Left, Down and Left then give "BACK TO:", "Delete" and
        // "Delete" again, as that one has no left neighbour.
        press(dialog->focusWidget(), Qt::Key_Down);
        press(dialog->focusWidget(), Qt::Key_Up);
        press(dialog->focusWidget(), Qt::Key_Left);
        press(dialog->focusWidget(), Qt::Key_Down);
        press(dialog->focusWidget(), Qt::Key_Left);
        press(dialog->focusWidget(), Qt::Key_Up);
        // Letters move the focus only.
        press(dialog->focusWidget(), Qt::Key_C);
        // C cycles through "CUT TO:", "CROSSFADE TO:" and "CUSTOM", then returns to "CUT TO:";
        // "Cancel" is not part of the cycle.
        press(dialog->focusWidget(), Qt::Key_C);
        press(dialog->focusWidget(), Qt::Key_C);
        press(dialog->focusWidget(), Qt::Key_C);
        // F alternates between two buttons, so three presses give "FADE IN:", "FADE OUT:", "FADE
        // IN:".
        press(dialog->focusWidget(), Qt::Key_F);
        press(dialog->focusWidget(), Qt::Key_F);
        press(dialog->focusWidget(), Qt::Key_F);
        press(dialog->focusWidget(), Qt::Key_J);
        press(dialog->focusWidget(), Qt::Key_W);
        // Had a letter pressed a button instead of just focusing it, the dialog would be closed by
        // now.
        QVERIFY(dialog->isVisible());
        pushButton(dialog, QStringLiteral("Cancel"))->click();
    });
    f.view->showTransitionPopup();
    QCOMPARE(focusTrail,
             QStringList({"CUSTOM", "Cancel", "WIPE TO:", "BACK TO:", "Delete", "Delete",
                          "BACK TO:", "CUT TO:", "CROSSFADE TO:", "CUSTOM", "CUT TO:", "FADE IN:",
                          "FADE OUT:", "FADE IN:", "JUMP CUT:", "WIPE TO:"}));
}

// A non-empty custom column means that the button opens a text prompt, which is then answered with
// that value.
void TestViewportPopups::transitionGridChoices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("result");
    QTest::newRow("MATCH CUT TO:") << "MATCH CUT TO:" << "" << "MATCH CUT TO:";
    QTest::newRow("FADE OUT:") << "FADE OUT:" << "" << "FADE OUT:";
    // The typed text is put in capitals and gets a colon: "smash cut to" becomes "SMASH CUT TO:".
    QTest::newRow("CUSTOM") << "CUSTOM" << "smash cut to" << "SMASH CUT TO:";
    QTest::newRow("Cancel") << "Cancel" << "" << "CUT TO:";
    // A null QString stands for a removed block. It must not be written as "", which is empty but
    // not null and would be compared as text.
    QTest::newRow("Delete") << "Delete" << "" << QString();
}

void TestViewportPopups::transitionGridChoices()
{
    QFETCH(QString, button);
    QFETCH(QString, custom);
    QFETCH(QString, result);
    ViewFixture f;
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("She waits.")).transition();
    f.load(script);
    f.editor()->setCursorPosition(2, 0);
    whenPopup([&](QWidget *dialog) {
        // The answer for the prompt has to be queued before the click, since the click on "CUSTOM"
        // opens the prompt.
        if (!custom.isEmpty())
            whenPopup([&](QWidget *input) { answerInput(input, custom); });
        QPushButton *b = pushButton(dialog, button);
        QVERIFY(b);
        b->click();
    });
    f.view->showTransitionPopup();
    const QList<ScreenplayBlock> &blocks = f.editor()->screenplayBlocks();
    // Deleting leaves the heading and the action; otherwise the transition is still block 2 and
    // its text is compared.
    if (result.isNull()) {
        QCOMPARE(blocks.size(), 2);
    } else {
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks.at(2).text(), result);
    }
}

void TestViewportPopups::characterSuffixChoices_data()
{
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::newRow("(V.O.)") << "NORA" << "(V.O.)" << "NORA (V.O.)";
    // A new suffix takes the place of the old one rather than being added after it.
    QTest::newRow("(O.S.) replaces") << "NORA (V.O.)" << "(O.S.)" << "NORA (O.S.)";
    // X strips the suffix together with the blank before it, while "Cancel" leaves the cue as it
    // was.
    QTest::newRow("X") << "NORA (O.C.)" << "X" << "NORA";
    QTest::newRow("Cancel") << "NORA (O.C.)" << "Cancel" << "NORA (O.C.)";
}

void TestViewportPopups::characterSuffixChoices()
{
    QFETCH(QString, cue);
    QFETCH(QString, button);
    QFETCH(QString, result);
    ViewFixture f;
    ScriptFixture script;
    script.heading().cue(cue).dialogue(1);
    f.load(script);
    // Puts the cursor at the end of the cue, which is block 1 after the heading.
    f.editor()->setCursorPosition(1, int(cue.size()));
    QStringList buttons;
    whenPopup([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Character Suffix"));
        // The texts are gathered before the click closes the dialog. Their order is compared as
        // well, so adding or moving a button changes the expected list.
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            buttons.append(b->text());
        pushButton(dialog, button)->click();
    });
    f.view->showCharacterSuffixPopup();
    QCOMPARE(buttons, QStringList({"(V.O.)", "(O.S.)", "(O.C.)", "X", "Cancel"}));
    QCOMPARE(f.editor()->screenplayBlocks().at(1).text(), result);
}

void TestViewportPopups::slugPrompt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("ext. alley") << "ext. alley" << "EXT. ALLEY";
    QTest::newRow("blanks") << "   " << "";
}

void TestViewportPopups::slugPrompt()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    ViewFixture f;
    QString title;
    QString label;
    whenPopup([&](QWidget *modal) {
        // Title and label are read first, because answerInput() accepts the dialog and thereby
        // ends it.
        auto *input = qobject_cast<QInputDialog *>(modal);
        QVERIFY(input);
        title = input->windowTitle();
        label = input->labelText();
        answerInput(modal, typed);
    });
    f.view->showSceneSlugDialog();
    QCOMPARE(title, QStringLiteral("Scene Slug"));
    QCOMPARE(label, QStringLiteral("Slug:"));
    // Trimming makes blanks around the slug irrelevant, so the "blanks" row passes for an empty
    // block as well as for one holding only blanks.
    QCOMPARE(f.editor()->screenplayBlocks().at(f.editor()->cursorBlock()).text().trimmed(),
             result);
}

void TestViewportPopups::customTransitionPrompt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The outer blanks go, the letters become capitals and a colon is added.
    QTest::newRow("colon appended") << " smash cut to " << "SMASH CUT TO:";
    // Text that already ends in a full stop gets no colon.
    QTest::newRow("full stop kept") << "fade out." << "FADE OUT.";
    // A single blank trims to nothing, so the block keeps its "CUT TO:".
    QTest::newRow("lone blank") << " " << "CUT TO:";
}

void TestViewportPopups::customTransitionPrompt()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    ViewFixture f;
    ScriptFixture script;
    script.heading().transition();
    f.load(script);
    f.editor()->setCursorPosition(1, 0);
    QString title;
    whenPopup([&](QWidget *modal) {
        title = modal->windowTitle();
        answerInput(modal, typed);
    });
    f.view->showTransitionDialog();
    QCOMPARE(title, QStringLiteral("Custom Transition"));
    QCOMPARE(f.editor()->screenplayBlocks().at(1).text(), result);
}

void TestViewportPopups::placement()
{
    // The height of 600 is repeated as a literal in the search loop below; change both together.
    ViewFixture f(QSize(1000, 600));
    ScriptFixture script;
    for (int i = 0; i < 8; ++i)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(i)).action(4);
    f.load(script);
    const QSize popup(200, 150);

    // Below the block, 8 px under it, at the block's left edge.
    f.editor()->setCursorPosition(1, 0);
    // This rectangle is in document coordinates and the popup position is global, so both are
    // converted to view coordinates before they are compared.
    QRectF r = f.editor()->currentBlockDocumentRect();
    QPoint at = f.view->mapFromGlobal(f.view->popupPositionForCurrentBlock(popup));
    // The view position can be fractional while the popup position is in whole pixels, hence the
    // rounding.
    QCOMPARE(at.x(), int(std::lround(f.view->documentToViewport(r.topLeft()).x())));
    QCOMPARE(at.y(), int(std::lround(f.view->documentToViewport(r.bottomLeft()).y())) + 8);

    // A block near the bottom of the view: above it.
    int block = 1;
    // Which block lies near the bottom depends on the layout, so it is searched for instead of
    // being given by index.
    for (; block < f.editor()->screenplayBlocks().size(); ++block) {
        f.editor()->setCursorPosition(block, 0);
        r = f.editor()->currentBlockDocumentRect();
        const double bottom = f.view->documentToViewport(r.bottomLeft()).y();
        // With a popup 150 px high the sum reaches 600 once the block's bottom is at 435, so a
        // block ending from 435 up to just under 600 qualifies: still in view, but without room
        // below.
        if (bottom + 8 + popup.height() + 7 >= 600 && bottom < 600)
            break;
    }
    // If no block qualified, the index has run to the end and the check that follows would mean
    // nothing.
    QVERIFY(block < f.editor()->screenplayBlocks().size());
    at = f.view->mapFromGlobal(f.view->popupPositionForCurrentBlock(popup));
    // The popup's lower edge sits 8 px above the block, so its top is 158 px above the block's
    // top.
    QCOMPARE(at.y(), int(std::lround(f.view->documentToViewport(r.topLeft()).y())) - popup.height() - 8);

    // A popup larger than the view stays 8 px from the top-left corner.
    at = f.view->mapFromGlobal(f.view->popupPositionForCurrentBlock(QSize(2000, 2000)));
    // A 2000 px popup fits neither above nor below in this view, so the result does not depend on
    // the current block.
    QCOMPARE(at, QPoint(8, 8));
}

// Q_OBJECT is used in a .cpp file, so the generated moc code has to be included here, after the
// class definition.
QUILLANE_TEST_MAIN(TestViewportPopups)
#include "tst_viewportpopups.moc"
