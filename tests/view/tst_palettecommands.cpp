/*
 * Connects a ShortcutPalette to a real ScreenplayEditor and document, presses palette buttons and
 * checks the resulting blocks. A press emits a request signal, the editor changes its blocks, and
 * its shortcutContextChanged signal then sets the palette's mode and buttons. Each test starts
 * with load, which fills the editor and places the cursor, and then finds buttons by their text.
 * The connections made in init must be in place before load, or the palette would not follow the
 * cursor.
 */
#include "support/testmain.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/modalanswers.h"
#include "view/palettebutton.h"
#include "view/shortcutpalette.h"

#include <memory>

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

} // namespace

// The palette wired to the editor as the main window wires them: every
// press runs an editor command, and the editor's context drives the palette.
class TestPaletteCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void prefixAndLocationWriteTheHeading();
    void timeCompletesAnExistingHeading();
    void transitionReplacesTheBlock();
    void nameReplacesTheCueKeepingItsExtension();
    void suffixesChangeTheCue();
    void parentheticalAndActionInsertBlocks();
    void lockedScriptIgnoresThePalette();

private:
    PaletteButton *button(const QString &text) const;
    void load(const QList<ScreenplayBlock> &blocks, int cursorBlock);
    QString blockText(int index) const { return m_editor->screenplayBlocks().at(index).text(); }

    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as its child widget, so it is valid between init and cleanup.
    ShortcutPalette *m_palette = nullptr;
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
};

void TestPaletteCommands::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    // Editor and palette share one document, so names added to it and its lock state reach both.
    m_editor->setDocument(m_document.get());
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 700);
    m_palette = new ShortcutPalette(m_host.get());
    m_palette->setDocument(m_document.get());
    m_palette->setScreenplayEditor(m_editor.get());
    m_host->show();

    ScreenplayEditor *editor = m_editor.get();
    // This is the return path: the editor tells the palette what kind of block the cursor is in.
    // The remaining connections run from palette to editor.
    connect(editor, &ScreenplayEditor::shortcutContextChanged, m_palette,
            &ShortcutPalette::setShortcutContext);
    connect(m_palette, &ShortcutPalette::insertActionRequested, editor,
            &ScreenplayEditor::insertActionBlock);
    connect(m_palette, &ShortcutPalette::insertCharacterRequested, editor,
            &ScreenplayEditor::insertCharacterBlock);
    connect(m_palette, &ShortcutPalette::commitSceneHeadingRequested, editor,
            &ScreenplayEditor::commitSceneHeading);
    connect(m_palette, &ShortcutPalette::replaceTransitionRequested, editor,
            &ScreenplayEditor::replaceTransition);
    connect(m_palette, &ShortcutPalette::replaceCharacterRequested, editor,
            &ScreenplayEditor::replaceCharacter);
    connect(m_palette, &ShortcutPalette::replaceCharacterSuffixRequested, editor,
            &ScreenplayEditor::replaceCharacterSuffix);
    connect(m_palette, &ShortcutPalette::removeCharacterSuffixRequested, editor,
            &ScreenplayEditor::removeCharacterSuffix);
    connect(m_palette, &ShortcutPalette::insertParentheticalRequested, editor,
            &ScreenplayEditor::insertParentheticalBlock);

    // These two entries give the palette the ANNA and KITCHEN buttons that the tests press.
    m_document->addCharacter(QStringLiteral("ANNA"));
    m_document->addSceneLocation(QStringLiteral("KITCHEN"));
}

void TestPaletteCommands::cleanup()
{
    // The palette goes first with its host, while the editor and document it was given still
    // exist. The document goes last because the editor uses it too.
    m_host.reset();
    m_editor.reset();
    m_document.reset();
    // Objects queued with deleteLater wait for an event loop, so they are destroyed here by hand
    // and do not linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PaletteButton *TestPaletteCommands::button(const QString &text) const
{
    // The texts and the widgets are parallel lists, so an index found in one is used in the other.
    // The result is null when no button has the text, or when the widget at that place is not a
    // PaletteButton.
    const int index = int(m_palette->dynamicButtonTexts().indexOf(text));
    if (index < 0)
        return nullptr;
    return qobject_cast<PaletteButton *>(m_palette->dynamicWidgets().at(index));
}

void TestPaletteCommands::load(const QList<ScreenplayBlock> &blocks, int cursorBlock)
{
    m_editor->setScreenplayBlocks(blocks);
    // The cursor goes to the end of the block's text, for example position 4 in "ANNA" and 0 in an
    // empty block. cursorBlock must be a valid index into blocks.
    m_editor->setCursorPosition(cursorBlock, int(blocks.at(cursorBlock).text().size()));
}

void TestPaletteCommands::prefixAndLocationWriteTheHeading()
{
    load({ScreenplayBlock(1, SceneHeading)}, 0);
    // The mode is right straight after load, without running events, so the context signal is
    // delivered directly.
    QCOMPARE(m_palette->mode(), ShortcutPalette::SceneMode);
    QTest::mouseClick(button(QStringLiteral("INT.")), Qt::LeftButton);
    QCOMPARE(blockText(0), QString()); // a single click only picks
    // The double click commits the location together with the prefix picked before it, which gives
    // "INT. KITCHEN " with a trailing space.
    ModalAnswers::doubleClick(button(QStringLiteral("KITCHEN")));
    QCOMPARE(blockText(0), QStringLiteral("INT. KITCHEN "));
    // The heading has text now, so the palette shows its details at once.
    QCOMPARE(m_palette->mode(), ShortcutPalette::SceneMode);
    QVERIFY(m_palette->dynamicButtonTexts().contains(QStringLiteral("NIGHT")));
    // A commit clears the picks; a leftover prefix or location would otherwise go into the next
    // heading.
    QVERIFY(m_palette->selectedPrefix().isEmpty());
    QVERIFY(m_palette->selectedLocation().isEmpty());
    // No event loop runs between these presses, so pending deletions are carried out before the
    // next button is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A double click on a prefix alone commits just the prefix.
    ModalAnswers::doubleClick(button(QStringLiteral("EXT.")));
    // Just the prefix changes; the location already in the heading is kept although it is no
    // longer picked.
    QCOMPARE(blockText(0), QStringLiteral("EXT. KITCHEN "));
}

void TestPaletteCommands::timeCompletesAnExistingHeading()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY")}, 0);
    ModalAnswers::doubleClick(button(QStringLiteral("NIGHT")));
    // The time after the dash is swapped, DAY for NIGHT, instead of being added a second time.
    QCOMPARE(blockText(0), QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("NIGHT"));
    QVERIFY(m_palette->selectedTime().isEmpty());
}

void TestPaletteCommands::transitionReplacesTheBlock()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
          ScreenplayBlock(2, Transition, QStringLiteral("CUT TO:"))},
         1);
    QCOMPARE(m_palette->mode(), ShortcutPalette::TransitionMode);
    // One click is enough for a transition, whereas a heading needs a double click to commit.
    QTest::mouseClick(button(QStringLiteral("DISSOLVE TO:")), Qt::LeftButton);
    // The count stays at two, so the text was replaced in place and no block was inserted.
    QCOMPARE(m_editor->screenplayBlocks().size(), 2);
    QCOMPARE(blockText(1), QStringLiteral("DISSOLVE TO:"));
    QCOMPARE(m_palette->mode(), ShortcutPalette::TransitionMode);
    QTest::mouseClick(button(QStringLiteral("CUT TO:")), Qt::LeftButton);
    QCOMPARE(blockText(1), QStringLiteral("CUT TO:"));
}

void TestPaletteCommands::nameReplacesTheCueKeepingItsExtension()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
          ScreenplayBlock(2, Character, QStringLiteral("BOB (V.O.)"))},
         1);
    QCOMPARE(m_palette->mode(), ShortcutPalette::CharacterMode);
    QTest::mouseClick(button(QStringLiteral("ANNA")), Qt::LeftButton);
    // Just the name is replaced: BOB becomes ANNA and the extension (V.O.) stays.
    QCOMPARE(blockText(1), QStringLiteral("ANNA (V.O.)"));
}

void TestPaletteCommands::suffixesChangeTheCue()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
          ScreenplayBlock(2, Character, QStringLiteral("ANNA"))},
         1);
    QTest::mouseClick(button(QStringLiteral("(O.S.)")), Qt::LeftButton);
    QCOMPARE(blockText(1), QStringLiteral("ANNA (O.S.)"));
    // The X button takes the extension off again, along with the space before it, leaving "ANNA".
    QTest::mouseClick(button(QStringLiteral("X")), Qt::LeftButton);
    QCOMPARE(blockText(1), QStringLiteral("ANNA"));
}

void TestPaletteCommands::parentheticalAndActionInsertBlocks()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
          ScreenplayBlock(2, Character, QStringLiteral("ANNA")),
          ScreenplayBlock(3, Dialogue, QStringLiteral("Hello."))},
         2);
    QCOMPARE(m_palette->mode(), ShortcutPalette::DialogueMode);
    QTest::mouseClick(button(QStringLiteral("Parenthetical  (Ctrl+P)")), Qt::LeftButton);
    bool hasParenthetical = false;
    // Any position will do here, as the test asks whether a parenthetical exists and not where it
    // went.
    for (const ScreenplayBlock &block : m_editor->screenplayBlocks())
        hasParenthetical = hasParenthetical || block.type() == Parenthetical;
    QVERIFY(hasParenthetical);
    // The changed label shows that the cursor has moved into the new parenthetical, since the
    // palette follows the cursor's block.
    QCOMPARE(m_palette->actionButton()->text(), QStringLiteral("Dialogue"));

    // Counted after the parenthetical went in, so the difference below comes from the second press
    // alone.
    const int before = int(m_editor->screenplayBlocks().size());
    QTest::mouseClick(m_palette->actionButton(), Qt::LeftButton);
    // In a parenthetical the first button reads "Dialogue" and the editor
    // inserts dialogue.
    QCOMPARE(int(m_editor->screenplayBlocks().size()), before + 1);
    const ScreenplayBlock &current = m_editor->screenplayBlocks().at(m_editor->cursorBlock());
    QCOMPARE(current.type(), Dialogue);
    // The cursor now stands in dialogue, so the same button offers Action again.
    QCOMPARE(m_palette->actionButton()->text(), QStringLiteral("Action"));
}

void TestPaletteCommands::lockedScriptIgnoresThePalette()
{
    load({ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. KITCHEN") + Dash + "DAY"),
          ScreenplayBlock(2, Transition, QStringLiteral("CUT TO:"))},
         1);
    // The lock is set after loading, so the block is in place and the cursor is on it when the
    // press comes.
    m_document->setScriptLocked(true);
    QTest::mouseClick(button(QStringLiteral("FADE OUT:")), Qt::LeftButton);
    // The press leaves the text as it was, so a locked script is not changed through the palette.
    QCOMPARE(blockText(1), QStringLiteral("CUT TO:"));
}

QUILLANE_TEST_MAIN(TestPaletteCommands)
#include "tst_palettecommands.moc"
