// The editor driven by a byte stream decoded into keys, mouse work and
// commands. After each sequence: the script is sound (no half characters,
// runs inside their text, caret and selection inside the blocks); saving
// and opening gives the same blocks, runs and dual dialogue; undo back to
// the start gives the first script and redo forward the last one. The
// sanitizers report the rest.
#include "fuzzsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>

namespace {

// The final undo check depends on this limit: if the history dropped its oldest entries, undo
// could no longer reach the first script and the check would fail without a fault in the editor.
constexpr int kMaximumSteps = 48; // stays well inside the undo history

// The input selects an entry by its position, so reordering or resizing a table changes what
// stored inputs replay. The space stands here twice and is drawn twice as often. The entries of
// several UTF-16 units try carets and deletions that could split a character.
const char *const kTyped[] = {
    "a", "e", "i", "x", "t", "N", "A", " ", " ", ".", ",", "!", "?", "'", "(", ")", "-", "`", ":", "1",
    "\xF0\x9F\x98\x80",   // an emoji: two UTF-16 units
    "\xF0\xA0\x80\x80",   // a CJK letter outside the Basic Multilingual Plane
    "\xC3\xA9",           // e acute
    "e\xCC\x81",          // e and a combining accent
    "\xE2\x80\x94",       // em dash
    "ab",                 // an input method's several characters at once
};

// Clipboard texts with and without screenplay structure. One mixes a carriage return and line feed
// with a lone carriage return, so that both kinds of line end reach the paste code.
const char *const kSnippets[] = {
    "INT. HOUSE - DAY\n\nShe runs.\n\nNORA\n(quietly)\nHello.\n\nCUT TO:\n",
    "plain text", "two\nlines", "line\r\nbreaks\rhere", "MARY\nHi.\n\nBEN\nBye.",
    "\xF0\x9F\x98\x80 smile", "EXT. YARD \xE2\x80\x94 NIGHT", "",
};

// One table serves headings, names, suffixes, transitions and searches alike, so commands also get
// words of the wrong kind, such as a transition for a character name.
const char *const kWords[] = {"", "HOUSE", "NORA", "the", "e", "\xF0\x9F\x98\x80", "DAY", "CUT TO:", "(V.O.)", "a b"};

QString pick(const char *const *table, int count, Fuzz::Bytes &in)
{
    return QString::fromUtf8(table[in.below(count)]);
}

// Takes the entry count from the array's own size, so the table has to be a real array: with a
// pointer the count would be wrong.
#define PICK(table, in) pick(table, int(sizeof(table) / sizeof(table[0])), in)

// Hands the press straight to the editor without Qt's event queue, so neither a window nor focus
// is needed and the effect is complete on return. No release follows; a step that needs one sends
// it itself.
void key(ScreenplayEditor &editor, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
    editor.keyPress(&event);
}

// The low three bits are independent flags: 5 gives Shift and Alt, 8 gives none. Callers that want
// Shift alone mask the byte or the result.
Qt::KeyboardModifiers modifiersFrom(uint8_t byte)
{
    Qt::KeyboardModifiers modifiers;
    if (byte & 1)
        modifiers |= Qt::ShiftModifier;
    if (byte & 2)
        modifiers |= Qt::ControlModifier;
    if (byte & 4)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

QPointF pointFrom(const ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    // The floor of 1 keeps the range of y from shrinking to nothing when the document has no
    // height.
    const double height = std::max(1.0, editor.documentHeight());
    // A byte spans the whole document, both ends included: 0 is the top, 255 the full height and
    // 51 a fifth of the way down. On long scripts neighbouring bytes therefore lie further apart.
    const double y = height * in.next() / 255.0;
    const double x = 816.0 * in.next() / 255.0;
    return QPointF(x, y);
}

void controlKey(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    static const char letters[] = "ABCDHIPTUVXYZ";
    // The size less one leaves out the string's closing null, which would otherwise be drawn as a
    // letter.
    const char letter = letters[in.below(int(sizeof(letters)) - 1)];
    // The text is the control character a keyboard gives with Ctrl: the letter's code less 64, so
    // C (67) becomes 3 and Z (90) becomes 26. The extra byte adds Shift or nothing.
    key(editor, Qt::Key_A + (letter - 'A'), Qt::ControlModifier | modifiersFrom(in.next() & 1),
        QString(QChar(letter - 64)));
}

// Runs a command on whatever block holds the caret, without first asking whether it suits that
// block's type. The default takes the last of the 14 choices, so a new case also needs a higher
// count.
void blockCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    switch (in.below(14)) {
    case 0:
        editor.commitSceneHeading(PICK(kWords, in), PICK(kWords, in), PICK(kWords, in));
        break;
    case 1:
        editor.replaceCharacter(PICK(kWords, in));
        break;
    case 2:
        editor.replaceCharacterSuffix(PICK(kWords, in));
        break;
    case 3:
        editor.removeCharacterSuffix();
        break;
    case 4:
        editor.replaceTransition(PICK(kWords, in));
        break;
    case 5:
        editor.insertSceneHeadingBlock();
        break;
    case 6:
        editor.insertCharacterBlock();
        break;
    case 7:
        editor.insertTransitionBlock();
        break;
    case 8:
        editor.insertDialogueBlock();
        break;
    case 9:
        editor.insertParentheticalBlock();
        break;
    case 10:
        editor.deleteCurrentBlock();
        break;
    case 11:
        editor.splitCurrentBlockAtCursor();
        break;
    case 12:
        editor.deleteCharacterUnit();
        break;
    default:
        editor.insertActionBlock();
        break;
    }
}

void selectionCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    // Read afresh for each command, since earlier steps add and remove blocks. The draws below
    // need at least one block to choose from.
    const int count = int(editor.screenplayBlocks().size());
    switch (in.below(6)) {
    case 0:
        editor.performSelectAll();
        break;
    case 1:
        editor.performSelectScene();
        break;
    case 2:
        // The two ends are drawn independently, so the range may be reversed or cover a single
        // block.
        editor.setSelectedBlockIds(editor.semanticBlockIdsForBlock(in.below(count), in.below(count)));
        break;
    case 3: {
        const int a = in.below(count);
        const int b = in.below(count);
        // The blocks exist, but the offsets run to 39 whatever the length of their text, and the
        // start may lie after the end. The check after the step requires the resulting selection
        // to lie inside the blocks.
        editor.setTextSelection(a, in.below(40), b, in.below(40));
        break;
    }
    case 4:
        editor.findNext(PICK(kWords, in));
        break;
    default:
        // Block selection and text selection are cleared separately; clearing one alone could
        // leave the other for the next step.
        editor.setSelectedBlockIds({});
        editor.clearTextSelection();
        break;
    }
}

// The clipboard carries state between steps: a text set or copied in one can be pasted by a later
// one, perhaps after the script has changed.
void clipboardCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    switch (in.below(9)) {
    case 0:
        QApplication::clipboard()->setText(PICK(kSnippets, in));
        break;
    case 1:
        QApplication::clipboard()->setText(in.text(24));
        break;
    case 2:
        editor.performCopy();
        break;
    case 3:
        editor.performCut();
        break;
    case 4:
        // One more position than there are blocks: three blocks give 0 to 3, where 3 lies after
        // the last. The call is made whether or not a placement is pending.
        editor.performPendingInsertion(in.below(int(editor.screenplayBlocks().size()) + 1), in.next() & 1);
        break;
    case 5:
        editor.performTextPaste();
        break;
    case 6:
        editor.insertPastedScreenplay(editor.recognizePastedScreenplay(QApplication::clipboard()->text()));
        break;
    case 7:
        editor.performCopyAsPlainText();
        break;
    default:
        editor.deleteSelectedBlocks(true);
        break;
    }
}

void formatCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    // Includes 0 and 500 beside ordinary sizes, so the editor also meets extreme requests.
    static const int sizes[] = {0, 8, 12, 20, 144, 500};
    switch (in.below(7)) {
    case 0:
        editor.toggleBoldSelection();
        break;
    case 1:
        editor.toggleItalicSelection();
        break;
    case 2:
        editor.toggleUnderlineSelection();
        break;
    case 3:
        editor.setSelectionPointSize(sizes[in.below(6)]);
        break;
    case 4:
        // A default QColor is invalid, which stands for no colour, so the call is tried both with
        // a colour and without one.
        editor.setSelectionTextColor(in.next() & 1 ? QColor(Qt::red) : QColor());
        break;
    case 5:
        editor.setSelectionHighlightColor(QColor(Qt::yellow));
        break;
    default:
        editor.removeAllEditorialColors();
        break;
    }
}

// Search word and replacement come from the same table, so one can contain the other. Replacing
// "e" with "the" puts a new "e" into the text, and a replace-all that searched its own output
// would never end.
void findCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    switch (in.below(3)) {
    case 0:
        editor.findPrevious(PICK(kWords, in));
        break;
    case 1:
        editor.replaceSelection(PICK(kWords, in), PICK(kWords, in));
        break;
    default:
        editor.replaceAll(PICK(kWords, in), PICK(kWords, in));
        break;
    }
}

void mouseCommand(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    // Bit 0 goes to the press as its second argument, bit 1 selects the right button and bit 2
    // adds a move. So 6 is a right press with a move, and the move takes two more bytes for its
    // point.
    const uint8_t how = in.next();
    const QPointF press = pointFrom(editor, in);
    editor.mousePress(press, how & 1, how & 2 ? Qt::RightButton : Qt::LeftButton);
    if (how & 4)
        editor.mouseMove(pointFrom(editor, in));
    editor.mouseRelease(press);
}

// Points at string literals and is used only for the trace, so nothing has to be freed or reset
// between inputs.
const char *g_lastStep = "";

void step(ScreenplayEditor &editor, Fuzz::Bytes &in)
{
    // Indexed by the same number as the switch below, so names and cases have to stay in step.
    // Typing fills the first three of the twenty places, which makes it three times as frequent as
    // any other kind.
    static const char *const names[] = {"type", "type", "type", "enter", "tab", "backspace", "delete",
                                        "motion", "control key", "undo", "redo", "mouse", "block command",
                                        "selection", "clipboard", "format", "find", "alt code", "dash",
                                        "caret"};
    // Set before the step runs, so that it is in place if the step brings up a choice. The byte is
    // taken in either case, which keeps the layout of the input the same for all kinds.
    Fuzz::setNextChoice(in.next());
    const int kind = in.below(20);
    g_lastStep = names[kind];
    switch (kind) {
    case 0:
    case 1:
    case 2: {
        const QString typed = PICK(kTyped, in);
        // A single letter gets its own key code, so "N" becomes Key_A + 13. Everything else,
        // including the emoji and the two-character entries, arrives as an unknown key whose
        // characters are carried by the text alone.
        key(editor, typed.size() == 1 && typed.at(0).isLetter() ? Qt::Key_A + (typed.at(0).toUpper().unicode() - 'A')
                                                                : Qt::Key_unknown,
            Qt::NoModifier, typed);
        break;
    }
    case 3:
        // The mask drops Ctrl and Alt, so this is Return with or without Shift.
        key(editor, Qt::Key_Return, modifiersFrom(in.next()) & Qt::ShiftModifier);
        break;
    case 4:
        key(editor, Qt::Key_Tab);
        break;
    case 5:
        key(editor, Qt::Key_Backspace);
        break;
    case 6:
        key(editor, Qt::Key_Delete);
        break;
    case 7: {
        static const int motions[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        key(editor, motions[in.below(6)], modifiersFrom(in.next()) & Qt::ShiftModifier);
        break;
    }
    case 8:
        controlKey(editor, in);
        break;
    case 9:
        editor.performUndo();
        break;
    case 10:
        editor.performRedo();
        break;
    case 11:
        mouseCommand(editor, in);
        break;
    case 12:
        blockCommand(editor, in);
        break;
    case 13:
        selectionCommand(editor, in);
        break;
    case 14:
        clipboardCommand(editor, in);
        break;
    case 15:
        formatCommand(editor, in);
        break;
    case 16:
        findCommand(editor, in);
        break;
    case 17: {
        // Alt and digits, then the release of Alt: a dash or nothing.
        const char *codes[] = {"0151", "0150", "15", "0152"};
        for (const char *digit = codes[in.below(4)]; *digit; ++digit)
            key(editor, Qt::Key_0 + (*digit - '0'), Qt::AltModifier);
        // The release carries no modifiers, since Alt is already up by then. It marks the end of
        // the number, so without it the digits would stay an unfinished code.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        editor.keyRelease(&release);
        break;
    }
    case 18:
        key(editor, Qt::Key_Minus, Qt::ControlModifier | (modifiersFrom(in.next()) & Qt::ShiftModifier));
        break;
    default:
        // The block exists, but the offset may be up to 63 even in an empty block; the check after
        // the step requires a caret inside the text.
        editor.setCursorPosition(in.below(int(editor.screenplayBlocks().size())), in.below(64));
        break;
    }
}

// Start and length count UTF-16 units and have to stay within the text, as nothing here limits
// them. In "She opens the door.", 4 and 5 mark "opens".
ScreenplayBlock formatted(int id, ScreenplayBlockType type, const QString &text, int start, int length)
{
    ScreenplayBlock block(id, type, text);
    TextFormatRange run;
    run.start = start;
    run.length = length;
    run.bold = true;
    block.formatRanges().append(run);
    return block;
}

// Gives three different starting points: a single empty heading, a mixed script with dual
// dialogue, and a few plain blocks with one long enough to wrap. Each has at least one block,
// which the caret below and the later draws depend on.
void loadStartingScript(ScreenplayEditor &editor, int which)
{
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> dual;
    switch (which) {
    case 0:
        blocks = {ScreenplayBlock(1, SceneHeading)};
        break;
    case 1:
        blocks = {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. HOUSE \u2014 DAY")),
                  formatted(2, Action, QStringLiteral("She opens the door. \U0001F600 Rain."), 4, 5),
                  ScreenplayBlock(3, Character, QStringLiteral("NORA (V.O.)")),
                  ScreenplayBlock(4, Parenthetical, QStringLiteral("(quietly)")),
                  ScreenplayBlock(5, Dialogue, QStringLiteral("Who is there?\nAnswer me.")),
                  ScreenplayBlock(6, DualDialogue),
                  ScreenplayBlock(11, Transition, QStringLiteral("CUT TO:")),
                  ScreenplayBlock(12, SceneHeading, QStringLiteral("EXT. YARD - NIGHT")),
                  ScreenplayBlock(13, Action, QString())};
        // The key has to equal the id of the DualDialogue block in the list. The four inner blocks
        // take ids 7 to 10, which is why the list goes on at 11: no id occurs twice.
        dual.insert(6, {{ScreenplayBlock(7, Character, QStringLiteral("ANN")), ScreenplayBlock(8, Dialogue, QStringLiteral("Left."))},
                        {ScreenplayBlock(9, Character, QStringLiteral("BOB")), ScreenplayBlock(10, Dialogue, QStringLiteral("Right."))}});
        break;
    default:
        blocks = {ScreenplayBlock(1, Action, QStringLiteral("One long paragraph of action that wraps over more than a "
                                                            "single line of the page, with \U00020000 in it.")),
                  formatted(2, Dialogue, QStringLiteral("Short."), 0, 6), ScreenplayBlock(3, Action, QStringLiteral("End."))};
        break;
    }
    editor.setScreenplayBlocks(blocks, dual);
    // Comes after the blocks are set, because the index refers to the new list. The nine blocks of
    // the mixed script put the caret in block 8, the empty action.
    editor.setCursorPosition(int(blocks.size()) - 1, 0);
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Bytes in(data, size);
    // The clipboard outlives an input: every input starts with it empty.
    QApplication::clipboard()->clear();
    // A new project for each input, so no script or undo history carries over and a failing input
    // can be replayed alone.
    Fuzz::Project project;
    ScreenplayEditor &editor = project.editor;
    loadStartingScript(editor, in.below(3));
    // Kept as copies, which later edits leave untouched, to compare with once everything is
    // undone. That comparison needs the loading itself to leave nothing to undo.
    const QList<ScreenplayBlock> startBlocks = editor.screenplayBlocks();
    const QHash<int, DualDialogueData> startDual = editor.dualDialogues();

    // QUILLANE_FUZZ_TRACE=1 shows the script after every step of a replayed input.
    static const bool trace = qEnvironmentVariableIsSet("QUILLANE_FUZZ_TRACE");
    for (int i = 0; i < kMaximumSteps && !in.atEnd(); ++i) {
        step(editor, in);
        // Checked after each step and not just at the end, so a failure points to the step that
        // caused it and a later step cannot hide it.
        Fuzz::checkScript(editor, "after a step");
        if (trace) {
            std::fprintf(stderr, "---- step %d (%s): caret %d,%d undo %d redo %d\n%s\n", i, g_lastStep,
                         editor.cursorBlock(), editor.cursorPos(), int(editor.canUndo()), int(editor.canRedo()),
                         qPrintable(Fuzz::describe(editor.screenplayBlocks(), editor.dualDialogues())));
        }
    }
    // A placement left pending is cancelled, as the next click could.
    if (editor.hasPendingBlockClipboard()) {
        Fuzz::setNextChoice(2);
        editor.mousePress(QPointF(10, 10), false);
        Fuzz::checkScript(editor, "after cancelling a placement");
    }
    // Taken after the cancelled placement, so it holds exactly what is about to be saved.
    const QList<ScreenplayBlock> endBlocks = editor.screenplayBlocks();
    const QHash<int, DualDialogueData> endDual = editor.dualDialogues();

    const QString path = Fuzz::scratchPath(QStringLiteral("editor.qlne"));
    Fuzz::check(editor.saveProjectToFile(path), "save failed", editor.lastFileErrorString());
    // A second project does the reading, so nothing still in the first one's memory can make up
    // for data lost in the file.
    Fuzz::Project reopened;
    Fuzz::check(reopened.editor.openProjectFromFile(path), "saved project did not open",
                reopened.editor.lastFileErrorString());
    // Both parts are compared because the block list holds only the DualDialogue block itself; its
    // two sides are kept in the table.
    Fuzz::check(reopened.editor.screenplayBlocks() == endBlocks && reopened.editor.dualDialogues() == endDual,
                "save and open changed the script",
                Fuzz::describe(endBlocks, endDual) + "\n---- after\n"
                    + Fuzz::describe(reopened.editor.screenplayBlocks(), reopened.editor.dualDialogues()));

    // The sequence may end after an undo: the newest state the history
    // holds is the one redo reaches from here.
    while (editor.canRedo())
        editor.performRedo();
    Fuzz::checkScript(editor, "after redoing what was undone");
    // May differ from the saved script: after two typed letters and one undo, the file holds one
    // letter while redo brings back both. The last comparison needs this newer state.
    const QList<ScreenplayBlock> newestBlocks = editor.screenplayBlocks();
    const QHash<int, DualDialogueData> newestDual = editor.dualDialogues();
    while (editor.canUndo())
        editor.performUndo();
    Fuzz::checkScript(editor, "after undoing everything");
    // Covers the whole history in one comparison, so a single edit that undo restores incompletely
    // shows up here.
    Fuzz::check(editor.screenplayBlocks() == startBlocks && editor.dualDialogues() == startDual,
                "undo back to the start did not give the first script",
                Fuzz::describe(startBlocks, startDual) + "\n---- after undo\n"
                    + Fuzz::describe(editor.screenplayBlocks(), editor.dualDialogues()));
    while (editor.canRedo())
        editor.performRedo();
    Fuzz::checkScript(editor, "after redoing everything");
    // Undo and redo have to be exact opposites: going to the start and back may not change the
    // script.
    Fuzz::check(editor.screenplayBlocks() == newestBlocks && editor.dualDialogues() == newestDual,
                "redo forward did not give the newest script",
                Fuzz::describe(newestBlocks, newestDual) + "\n---- after redo\n"
                    + Fuzz::describe(editor.screenplayBlocks(), editor.dualDialogues()));
    // libFuzzer takes 0 as a normal run, so the result of the checks is not passed on through this
    // value.
    return 0;
}
