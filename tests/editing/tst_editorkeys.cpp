/*
 * Drives a ScreenplayEditor with synthetic key presses and compares the script, the caret, the
 * emitted signals and the name catalogues with what is expected. A script is written as a list of
 * "Type:text" strings, which load() puts into the editor together with a caret position and
 * script() reads back. In a key sequence, plain characters are typed and braces hold a named key,
 * with C- and S- for Ctrl and Shift. Signal spies are attached after load(), so signals sent while
 * loading are not counted. Test functions build their own editor and, where needed, their own
 * document, so script state does not pass from one case to the next.
 */
#include "support/testmain.h"
#include "modalanswer.h"

#include "editortesthelpers.h"
#include "files/filedialogs.h"
#include "model/screenplaydocument.h"

#include <QSignalSpy>

using namespace EditorTest;

namespace {
// Built from code points, so the two dashes, which look nearly alike in many fonts, cannot be
// mixed up in the expected strings.
const QString kEm = QString(QChar(0x2014));
const QString kEn = QString(QChar(0x2013));
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot without that ending then runs once per row.
class TestEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void keySequences_data();
    void keySequences();
    void popupRequests_data();
    void popupRequests();
    void altCodes_data();
    void altCodes();
    void typingEmitsNoRepaint();
    void everyEditSetsUnsavedFlag_data();
    void everyEditSetsUnsavedFlag();
    void caretMovesLeaveFlagClear();
    void lockedScriptRefusesEdits_data();
    void lockedScriptRefusesEdits();
    void lockedScriptKeepsReadingKeys();
    void blockSelectionSwallowsKeys();
    void modifierAloneDoesNothing();
    void typingInsideRunExtendsIt();
    void formattingFollowsText_data();
    void formattingFollowsText();
    void catalogueCommits();
    void characterGhostAndCycling();
    void locationGhostAndCycling();
    void completeNameIsKept_data();
    void completeNameIsKept();
    void verticalMotionKeepsOffset();
};

// Table of start state, keys and end state. Offsets count characters of the text after the first
// colon, so "Action:Go." with the caret at the end is position 3. A later colon belongs to the
// text, as in "Transition:CUT TO:".
void TestEditorKeys::keySequences_data()
{
    // The column names and types must match the QFETCH calls in keySequences(), because Qt Test
    // looks them up by name at run time.
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("caretBlock");
    QTest::addColumn<int>("caretPos");

    const QStringList emptyAction{"Action:"};
    // Typing and capitals.
    QTest::newRow("action sentence capitals")
        << emptyAction << 0 << 0 << "he runs. she waits, then goes! ok"
        << QStringList{"Action:He runs. She waits, then goes! Ok"} << 0 << 33;
    // A soft line break is one character inside the block. "One" plus the break puts the caret at
    // 4, and a letter typed there counts as the start of a sentence, so "two" becomes "Two" and
    // ends at 7.
    QTest::newRow("capital after line break") << QStringList{"Action:One\n"} << 0 << 4 << "two"
                                              << QStringList{"Action:One\nTwo"} << 0 << 7;
    // Leading spaces turn the automatic capital off. Only a letter at the very start of the block,
    // or one that follows a line break or a sentence end, gets it.
    QTest::newRow("spaces only before caret") << QStringList{"Action:   "} << 0 << 3 << "a"
                                              << QStringList{"Action:   a"} << 0 << 4;
    // The backtick is swallowed and suppresses the capital for the next letter, so the caret ends
    // at 1 and not at 2.
    QTest::newRow("backtick keeps lower case") << emptyAction << 0 << 0 << "`a"
                                               << QStringList{"Action:a"} << 0 << 1;
    QTest::newRow("dialogue capitals") << QStringList{"Character:ANNA", "Dialogue:"} << 1 << 0
                                       << "yes. no" << QStringList{"Character:ANNA", "Dialogue:Yes. No"}
                                       << 1 << 7;
    // "INT. " is five characters, so the location starts at offset 5 and all of it is put in upper
    // case as it is typed.
    QTest::newRow("heading upper case") << QStringList{"SceneHeading:INT. "} << 0 << 5 << "house"
                                        << QStringList{"SceneHeading:INT. HOUSE"} << 0 << 10;
    QTest::newRow("cue upper case") << QStringList{"Character:"} << 0 << 0 << "nora"
                                    << QStringList{"Character:NORA"} << 0 << 4;
    // The pronoun can only be recognised once the next character shows that the word has ended, so
    // the i is raised when the space after it arrives.
    QTest::newRow("lone i") << emptyAction << 0 << 0 << "so i go"
                            << QStringList{"Action:So I go"} << 0 << 7;
    QTest::newRow("lone i apostrophe") << emptyAction << 0 << 0 << "and i'm"
                                       << QStringList{"Action:And I'm"} << 0 << 7;
    // A letter or a digit in front makes the i part of a longer word: neither "hi" nor "2i" is
    // changed, even though a space follows.
    QTest::newRow("i inside word") << emptyAction << 0 << 0 << "hi 2i "
                                   << QStringList{"Action:Hi 2i "} << 0 << 6;
    // Quick heading prefixes and the heading dash.
    QTest::newRow("i prefix") << QStringList{"SceneHeading:"} << 0 << 0 << "i"
                              << QStringList{"SceneHeading:INT. "} << 0 << 5;
    // One letter gives the whole prefix with its trailing space, in either case, and leaves the
    // caret at 5, ready for the location.
    QTest::newRow("e prefix") << QStringList{"SceneHeading:"} << 0 << 0 << "E"
                              << QStringList{"SceneHeading:EXT. "} << 0 << 5;
    // The prefix typed out in full after the quick one is taken in once.
    QTest::newRow("int typed out") << QStringList{"SceneHeading:"} << 0 << 0 << "int. kitchen"
                                   << QStringList{"SceneHeading:INT. KITCHEN"} << 0 << 12;
    // E has already produced "EXT. ", so the X, T, full stop and space that follow must be
    // absorbed. If they were inserted, the heading would read "EXT. XT. ROAD".
    QTest::newRow("ext typed out") << QStringList{"SceneHeading:"} << 0 << 0 << "EXT. ROAD"
                                   << QStringList{"SceneHeading:EXT. ROAD"} << 0 << 9;
    // The expansion has already supplied the space, so leaving it out while typing gives the same
    // heading.
    QTest::newRow("int without its space") << QStringList{"SceneHeading:"} << 0 << 0 << "int.hall"
                                           << QStringList{"SceneHeading:INT. HALL"} << 0 << 9;
    // Typing on past "int." has to widen the prefix and not start a location. "INT./EXT. " is ten
    // characters and "PORCH" five, which gives caret 15.
    QTest::newRow("int/ext typed out") << QStringList{"SceneHeading:"} << 0 << 0 << "int./ext. porch"
                                       << QStringList{"SceneHeading:INT./EXT. PORCH"} << 0 << 15;
    // The lone i is first expanded to "INT. ", so the slash has to turn that prefix into a
    // different one and not be added after it.
    QTest::newRow("i/e typed out") << QStringList{"SceneHeading:"} << 0 << 0 << "i/e. car"
                                   << QStringList{"SceneHeading:I/E. CAR"} << 0 << 8;
    // E alone stands for "EXT. ", yet an s straight after it must lead to "EST. " and not to a
    // location starting with S.
    QTest::newRow("est typed out") << QStringList{"SceneHeading:"} << 0 << 0 << "est. city"
                                   << QStringList{"SceneHeading:EST. CITY"} << 0 << 9;
    // The k does not continue "int.", so the prefix is finished and everything from the k onwards
    // is the location.
    QTest::newRow("quick prefix then location") << QStringList{"SceneHeading:"} << 0 << 0 << "ikitchen"
                                                << QStringList{"SceneHeading:INT. KITCHEN"} << 0 << 12;
    // A space straight after the quick prefix ends the absorbing. It is kept as a second space,
    // and the "int" after it is ordinary location text: 4 + 2 + 3 gives caret 9.
    QTest::newRow("location starting like the prefix")
        << QStringList{"SceneHeading:"} << 0 << 0 << "i int"
        << QStringList{"SceneHeading:INT.  INT"} << 0 << 9;
    // The hyphen at the end of the location becomes an em dash once a space follows. One character
    // replaces another, so only the two typed characters move the caret, from 12 to 14.
    QTest::newRow("heading dash") << QStringList{"SceneHeading:INT. HOUSE -"} << 0 << 12 << " n"
                                  << QStringList{"SceneHeading:INT. HOUSE " + kEm + " N"} << 0 << 14;
    // Dashes.
    QTest::newRow("ctrl minus em dash") << QStringList{"Action:a"} << 0 << 1 << "{C--}"
                                        << QStringList{"Action:a" + kEm} << 0 << 2;
    QTest::newRow("ctrl shift minus en dash") << QStringList{"Action:a"} << 0 << 1 << "{CS--}"
                                              << QStringList{"Action:a" + kEn} << 0 << 2;
    // On many keyboard layouts Shift turns the minus key into an underscore, so the same physical
    // keys can arrive as either character and both have to work.
    QTest::newRow("ctrl shift underscore en dash") << QStringList{"Action:a"} << 0 << 1 << "{CS-_}"
                                                   << QStringList{"Action:a" + kEn} << 0 << 2;
    // Enter per element.
    QTest::newRow("heading enter") << QStringList{"SceneHeading:INT. HOUSE " + kEm + " DAY"} << 0 << 8
                                   << "{Enter}"
                                   << QStringList{"SceneHeading:INT. HOUSE " + kEm + " DAY", "Action:"}
                                   << 1 << 0;
    // Enter uses an empty action that already follows the heading. Adding another one would pile
    // up blank blocks each time the heading is left.
    QTest::newRow("heading enter reuses empty action")
        << QStringList{"SceneHeading:INT. HOUSE", "Action:", "Action:x"} << 0 << 10 << "{Enter}"
        << QStringList{"SceneHeading:INT. HOUSE", "Action:", "Action:x"} << 1 << 0;
    // Enter accepts the suggested end of the time of day before it leaves the heading: "N" is
    // completed to "NIGHT", and only then is the action block added.
    QTest::newRow("heading time ghost on enter") << QStringList{"SceneHeading:INT. HOUSE " + kEm + " N"}
                                                 << 0 << 14 << "{Enter}"
                                                 << QStringList{"SceneHeading:INT. HOUSE " + kEm + " NIGHT",
                                                                "Action:"}
                                                 << 1 << 0;
    // Tab accepts the same kind of suggestion but stays in the heading, at the end of the
    // completed text. The plain hyphen was loaded and not typed, so it is left alone.
    QTest::newRow("heading tab time ghost") << QStringList{"SceneHeading:INT. HOUSE - D"} << 0 << 14
                                            << "{Tab}" << QStringList{"SceneHeading:INT. HOUSE - DAY"} << 0
                                            << 16;
    // Without a dash there is no time of day to suggest, and Tab then neither inserts a character
    // nor moves the caret.
    QTest::newRow("heading tab without ghost") << QStringList{"SceneHeading:INT. HOUSE"} << 0 << 10
                                               << "{Tab}" << QStringList{"SceneHeading:INT. HOUSE"} << 0 << 10;
    QTest::newRow("action enter at end") << QStringList{"Action:Go."} << 0 << 3 << "{Enter}"
                                         << QStringList{"Action:Go.", "Action:"} << 1 << 0;
    // The split drops nothing: the space after "Go" becomes the first character of the new block.
    QTest::newRow("action enter inside splits") << QStringList{"Action:Go now"} << 0 << 2 << "{Enter}"
                                                << QStringList{"Action:Go", "Action: now"} << 1 << 0;
    // At offset 0 the text is not pushed down. The new empty action goes after the block, just as
    // it does when the caret is at the end.
    QTest::newRow("action enter at start") << QStringList{"Action:Go"} << 0 << 0 << "{Enter}"
                                           << QStringList{"Action:Go", "Action:"} << 1 << 0;
    QTest::newRow("action shift enter") << QStringList{"Action:Go now"} << 0 << 2 << "{S-Enter}"
                                        << QStringList{"Action:Go\n now"} << 0 << 3;
    QTest::newRow("cue enter") << QStringList{"Character:ANNA"} << 0 << 4 << "{Enter}"
                               << QStringList{"Character:ANNA", "Dialogue:"} << 1 << 0;
    // A cue is not split, even with the caret in the middle of the name. Enter goes to the start
    // of the dialogue that already follows.
    QTest::newRow("cue enter moves to dialogue")
        << QStringList{"Character:ANNA", "Dialogue:Hi."} << 0 << 2 << "{Enter}"
        << QStringList{"Character:ANNA", "Dialogue:Hi."} << 1 << 0;
    // Dialogue is followed by action and not by more dialogue. The same holds when the text is
    // split: the second half turns into an action.
    QTest::newRow("dialogue enter at end") << QStringList{"Character:A", "Dialogue:Hi."} << 1 << 3
                                           << "{Enter}"
                                           << QStringList{"Character:A", "Dialogue:Hi.", "Action:"} << 2 << 0;
    QTest::newRow("dialogue enter inside") << QStringList{"Character:A", "Dialogue:Hello there"} << 1 << 5
                                           << "{Enter}"
                                           << QStringList{"Character:A", "Dialogue:Hello", "Action: there"}
                                           << 2 << 0;
    // As with an action, Enter at the start leaves the text where it is. The new empty action
    // comes between the speech and the action that already follows.
    QTest::newRow("dialogue enter at start keeps text")
        << QStringList{"Character:A", "Dialogue:Hello", "Action:Later."} << 1 << 0 << "{Enter}"
        << QStringList{"Character:A", "Dialogue:Hello", "Action:", "Action:Later."} << 2 << 0;
    // An empty dialogue is converted in place, so the caret stays in block 1 and no blank dialogue
    // is left under the cue.
    QTest::newRow("empty dialogue enter becomes action") << QStringList{"Character:A", "Dialogue:"} << 1 << 0
                                                         << "{Enter}"
                                                         << QStringList{"Character:A", "Action:"} << 1 << 0;
    // When an action already follows, the empty dialogue is removed and the caret goes into that
    // action. Converting it would leave an empty action in front of "Go.".
    QTest::newRow("empty dialogue enter before action")
        << QStringList{"Character:A", "Dialogue:", "Action:Go."} << 1 << 0 << "{Enter}"
        << QStringList{"Character:A", "Action:Go."} << 1 << 0;
    QTest::newRow("dialogue shift enter") << QStringList{"Character:A", "Dialogue:Hello there"} << 1 << 5
                                          << "{S-Enter}"
                                          << QStringList{"Character:A", "Dialogue:Hello\n there"} << 1 << 6;
    // The caret is inside "(beat)", but a parenthetical is not split either. Enter adds a dialogue
    // after it, or moves to the one that is already there.
    QTest::newRow("parenthetical enter") << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 3
                                         << "{Enter}"
                                         << QStringList{"Character:A", "Parenthetical:(beat)", "Dialogue:"}
                                         << 2 << 0;
    QTest::newRow("parenthetical enter to dialogue")
        << QStringList{"Character:A", "Parenthetical:(beat)", "Dialogue:No."} << 1 << 3 << "{Enter}"
        << QStringList{"Character:A", "Parenthetical:(beat)", "Dialogue:No."} << 2 << 0;
    // Offset 7 is the end of "CUT TO:". Only from there does Enter go on to a new heading; inside
    // the text it asks for the transition popup, as popupRequests_data() shows.
    QTest::newRow("transition enter at end") << QStringList{"Transition:CUT TO:"} << 0 << 7 << "{Enter}"
                                             << QStringList{"Transition:CUT TO:", "SceneHeading:"} << 1 << 0;
    // Backspace and Delete.
    QTest::newRow("backspace char") << QStringList{"Action:abc"} << 0 << 2 << "{BS}"
                                    << QStringList{"Action:ac"} << 0 << 1;
    QTest::newRow("delete char") << QStringList{"Action:abc"} << 0 << 1 << "{Del}"
                                 << QStringList{"Action:ac"} << 0 << 1;
    QTest::newRow("backspace at first block start") << QStringList{"Action:abc"} << 0 << 0 << "{BS}"
                                                    << QStringList{"Action:abc"} << 0 << 0;
    QTest::newRow("backspace merges actions") << QStringList{"Action:One.", "Action:Two."} << 1 << 0 << "{BS}"
                                              << QStringList{"Action:One.Two."} << 0 << 4;
    QTest::newRow("backspace empty action") << QStringList{"Action:One.", "Action:"} << 1 << 0 << "{BS}"
                                            << QStringList{"Action:One."} << 0 << 4;
    // The joined block keeps the type of the earlier one, so the action text turns into dialogue.
    // The caret lands on the seam, after the three characters of "Hi.".
    QTest::newRow("backspace action into dialogue")
        << QStringList{"Character:A", "Dialogue:Hi.", "Action: Go."} << 2 << 0 << "{BS}"
        << QStringList{"Character:A", "Dialogue:Hi. Go."} << 1 << 3;
    // An action cannot be joined to a character name. Backspace changes its type to dialogue and
    // leaves text and caret where they are.
    QTest::newRow("backspace action after cue") << QStringList{"Character:A", "Action:He looks."} << 1 << 0
                                                << "{BS}"
                                                << QStringList{"Character:A", "Dialogue:He looks."} << 1 << 0;
    // This is where repeated Backspace stops. Spoken text is not merged into the cue, which would
    // make it part of the name.
    QTest::newRow("backspace dialogue start after cue")
        << QStringList{"Character:A", "Dialogue:Hi."} << 1 << 0 << "{BS}"
        << QStringList{"Character:A", "Dialogue:Hi."} << 1 << 0;
    // With no text to lose, the dialogue block itself is removed and the caret goes to the end of
    // the cue.
    QTest::newRow("backspace empty dialogue") << QStringList{"Character:A", "Dialogue:"} << 1 << 0 << "{BS}"
                                              << QStringList{"Character:A"} << 0 << 1;
    // The script must hold at least one block. When the only one is deleted, an empty scene
    // heading takes its place, so the caret still has somewhere to be.
    QTest::newRow("delete only empty dialogue keeps a heading") << QStringList{"Dialogue:"} << 0 << 0
                                                                << "{Del}"
                                                                << QStringList{"SceneHeading:"} << 0 << 0;
    // Removing an empty cue takes its dialogue and parenthetical along, even when they hold text,
    // because they would be left without a speaker. The removal stops at the next action.
    QTest::newRow("backspace empty cue removes unit")
        << QStringList{"Action:Go.", "Character:", "Dialogue:Hi.", "Parenthetical:(beat)", "Action:End."}
        << 1 << 0 << "{BS}" << QStringList{"Action:Go.", "Action:End."} << 0 << 3;
    // In "(beat)" the caret may stand from 1 to 5. Backspace at 1 would remove the opening
    // parenthesis and Delete at 5 the closing one, so both keys are refused.
    QTest::newRow("parenthetical keeps its parentheses")
        << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 1 << "{BS}{End}{Del}"
        << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 5;
    // Once nothing is left between the parentheses, Backspace removes the whole block, since the
    // pair cannot be broken up.
    QTest::newRow("empty parenthetical backspace")
        << QStringList{"Character:A", "Parenthetical:()"} << 1 << 1 << "{BS}"
        << QStringList{"Character:A"} << 0 << 1;
    // Delete at the end of a block works on the block after it. An empty one disappears, and the
    // caret does not move.
    QTest::newRow("delete removes next empty action") << QStringList{"Action:Go.", "Action:", "Action:x"} << 0
                                                      << 3 << "{Del}"
                                                      << QStringList{"Action:Go.", "Action:x"} << 0 << 3;
    QTest::newRow("delete merges same type") << QStringList{"Action:Go.", "Action:Now."} << 0 << 3 << "{Del}"
                                             << QStringList{"Action:Go.Now."} << 0 << 3;
    // Ctrl table.
    QTest::newRow("ctrl a") << QStringList{"Action:Go."} << 0 << 3 << "{C-a}"
                            << QStringList{"Action:Go.", "Action:"} << 1 << 0;
    // The block commands add an empty block of their type after the current one and put the caret
    // in it. Even Ctrl+A is such a command here and not "select all".
    QTest::newRow("ctrl d") << QStringList{"Action:Go."} << 0 << 3 << "{C-d}"
                            << QStringList{"Action:Go.", "Character:"} << 1 << 0;
    QTest::newRow("ctrl h") << QStringList{"Action:Go."} << 0 << 3 << "{C-h}"
                            << QStringList{"Action:Go.", "SceneHeading:"} << 1 << 0;
    QTest::newRow("ctrl t") << QStringList{"Action:Go."} << 0 << 3 << "{C-t}"
                            << QStringList{"Action:Go.", "Transition:"} << 1 << 0;
    // The two empty actions between the cue and its dialogue are dropped, so that the
    // parenthetical joins the two directly. The caret goes between the parentheses, at offset 1.
    QTest::newRow("ctrl p on cue") << QStringList{"Character:NORA", "Action:", "Action:", "Dialogue:Hi."}
                                   << 0 << 4 << "{C-p}"
                                   << QStringList{"Character:NORA", "Parenthetical:()", "Dialogue:Hi."} << 1
                                   << 1;
    // Unlike Enter, this split keeps the second half as dialogue, because the same character goes
    // on speaking after the parenthetical.
    QTest::newRow("ctrl p inside dialogue") << QStringList{"Character:A", "Dialogue:Hello there"} << 1 << 5
                                            << "{C-p}"
                                            << QStringList{"Character:A", "Dialogue:Hello", "Parenthetical:()",
                                                           "Dialogue: there"}
                                            << 2 << 1;
    // A Ctrl combination without a command must not fall through to typing and insert its letter.
    QTest::newRow("ctrl letter without command") << QStringList{"Action:Go"} << 0 << 2 << "{C-e}"
                                                 << QStringList{"Action:Go"} << 0 << 2;
    // Undo and redo.
    QTest::newRow("type undo redo") << emptyAction << 0 << 0 << "hello{C-z}"
                                    << QStringList{"Action:"} << 0 << 0;
    QTest::newRow("type undo redo returns text") << emptyAction << 0 << 0 << "hello{C-z}{C-y}"
                                                 << QStringList{"Action:Hello"} << 0 << 5;
    // Typing is grouped into undo steps, with a checkpoint after every third word. "This is my "
    // is 11 characters, so one undo removes only "test line" and leaves the caret at 11.
    QTest::newRow("undo to third word checkpoint") << emptyAction << 0 << 0 << "this is my test line{C-z}"
                                                   << QStringList{"Action:This is my "} << 0 << 11;
    QTest::newRow("undo twice past checkpoint") << emptyAction << 0 << 0 << "this is my test line{C-z}{C-z}"
                                                << QStringList{"Action:"} << 0 << 0;
    // A sentence end closes the group as well. The space typed after "Go." belongs to the next
    // group and goes away with "now".
    QTest::newRow("undo after sentence end") << emptyAction << 0 << 0 << "Go. now{C-z}"
                                             << QStringList{"Action:Go."} << 0 << 3;
    // A split is one undo step, and undoing it brings back the caret as well as the text.
    QTest::newRow("undo enter split") << QStringList{"Character:A", "Dialogue:Hello there"} << 1 << 5
                                      << "{Enter}{C-z}"
                                      << QStringList{"Character:A", "Dialogue:Hello there"} << 1 << 5;
    QTest::newRow("undo redo split") << QStringList{"Action:Go now"} << 0 << 2 << "{Enter}{C-z}{C-y}"
                                     << QStringList{"Action:Go", "Action: now"} << 1 << 0;
    // Consecutive Backspaces form one undo step, so a single undo brings back all three letters.
    QTest::newRow("undo backspace run") << QStringList{"Action:abcdef"} << 0 << 6 << "{BS}{BS}{BS}{C-z}"
                                        << QStringList{"Action:abcdef"} << 0 << 6;
    // Typing after an undo throws the redo steps away. If the undone Enter were still kept, Ctrl+Y
    // would bring the new block back next to the typed X.
    QTest::newRow("new edit drops redo") << QStringList{"Action:Go."} << 0 << 3 << "{Enter}{C-z}x{C-y}"
                                         << QStringList{"Action:Go.X"} << 0 << 4;
    // Loading a script is not an undo step, so undo cannot go back to before it.
    QTest::newRow("undo with nothing") << QStringList{"Action:Go."} << 0 << 3 << "{C-z}{C-z}"
                                       << QStringList{"Action:Go."} << 0 << 3;
    // Motion.
    QTest::newRow("left into previous block") << QStringList{"Action:ab", "Action:cd"} << 1 << 0 << "{Left}x"
                                              << QStringList{"Action:abx", "Action:cd"} << 0 << 3;
    // The typed x makes the new caret position visible in the text. It becomes a capital here
    // because the caret is at the very start of the block.
    QTest::newRow("right into next block") << QStringList{"Action:ab", "Action:cd"} << 0 << 2 << "{Right}x"
                                           << QStringList{"Action:ab", "Action:Xcd"} << 1 << 1;
    // Home and End stay inside the parentheses, at 1 and 5, so text typed after them cannot land
    // outside the pair.
    QTest::newRow("parenthetical home end") << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 3
                                            << "{Home}" << QStringList{"Character:A", "Parenthetical:(beat)"}
                                            << 1 << 1;
    QTest::newRow("parenthetical end") << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 3 << "{End}"
                                       << QStringList{"Character:A", "Parenthetical:(beat)"} << 1 << 5;
    QTest::newRow("up from first line of block") << QStringList{"Action:abc", "Action:defgh"} << 1 << 2 << "{Up}"
                                                 << QStringList{"Action:abc", "Action:defgh"} << 0 << 2;
    // Down in the last block does not jump to the end of the text: both block and offset stay as
    // they were.
    QTest::newRow("down from last block stays") << QStringList{"Action:abc"} << 0 << 1 << "{Down}"
                                                << QStringList{"Action:abc"} << 0 << 1;
}

void TestEditorKeys::keySequences()
{
    QFETCH(QStringList, initial);
    QFETCH(int, block);
    QFETCH(int, pos);
    QFETCH(QString, sequence);
    QFETCH(QStringList, expected);
    QFETCH(int, caretBlock);
    QFETCH(int, caretPos);

    // No document is attached, so there are no catalogue names to suggest. The time of day
    // suggestions in the table work without one.
    ScreenplayEditor editor;
    load(editor, initial, block, pos);
    keys(editor, sequence);
    // QCOMPARE leaves the function at the first mismatch, so a wrong script is reported before the
    // caret, whose position means little without the right text.
    QCOMPARE(script(editor), expected);
    QCOMPARE(editor.cursorBlock(), caretBlock);
    QCOMPARE(editor.cursorPos(), caretPos);
}

// Rows name the one popup their keys should ask for. The label is compared with fixed strings in
// popupRequests(), so a new popup needs a label here and a spy there.
void TestEditorKeys::popupRequests_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("signal");

    // Enter on these empty blocks asks what the block should be and does not add another. An empty
    // dialogue is handled differently: it turns into an action.
    QTest::newRow("empty action enter") << QStringList{"Action:"} << 0 << 0 << "{Enter}" << "empty";
    QTest::newRow("empty heading enter") << QStringList{"SceneHeading:"} << 0 << 0 << "{Enter}" << "empty";
    QTest::newRow("empty cue enter") << QStringList{"Character:"} << 0 << 0 << "{Enter}" << "empty";
    QTest::newRow("empty transition enter") << QStringList{"Transition:"} << 0 << 0 << "{Enter}" << "empty";
    // Only certain letters expand to a prefix. Any other letter at the start of an empty heading
    // brings up the choice of prefixes.
    QTest::newRow("heading x at start") << QStringList{"SceneHeading:"} << 0 << 0 << "x" << "prefix";
    // Offset 4 lies between "INT." and its space, so it still belongs to the prefix. Typing there
    // would damage it, and the popup opens in place of the edit.
    QTest::newRow("heading letter after prefix") << QStringList{"SceneHeading:INT. HOUSE"} << 0 << 4 << "x"
                                                 << "prefix";
    // The long prefix "INT./EXT." ends at offset 9. Backspace would cut off its full stop, so
    // deleting is redirected in the same way as typing.
    QTest::newRow("int ext prefix") << QStringList{"SceneHeading:INT./EXT. YARD"} << 0 << 9 << "{BS}"
                                    << "prefix";
    QTest::newRow("transition typed") << QStringList{"Transition:CUT TO:"} << 0 << 3 << "x" << "transition";
    QTest::newRow("transition enter inside") << QStringList{"Transition:CUT TO:"} << 0 << 3 << "{Enter}"
                                             << "transition";
    // The one row in which the keys also change the script: a transition block is inserted and its
    // popup requested in the same step.
    QTest::newRow("ctrl t") << QStringList{"Action:Go."} << 0 << 3 << "{C-t}" << "transition";
    QTest::newRow("cue extension letter") << QStringList{"Character:NORA (V.O.)"} << 0 << 6 << "x" << "suffix";
    // Offset 6 is just inside the parenthesis of "(V.O.)". An extension is chosen and not edited,
    // so even a caret key asks for the popup there and does not move.
    QTest::newRow("cue extension left") << QStringList{"Character:NORA (V.O.)"} << 0 << 6 << "{Left}"
                                        << "suffix";
    QTest::newRow("cue space before extension") << QStringList{"Character:NORA (V.O.)"} << 0 << 4 << " "
                                                << "suffix";
    QTest::newRow("cue trailing space paren") << QStringList{"Character:NORA "} << 0 << 5 << "(" << "suffix";
}

void TestEditorKeys::popupRequests()
{
    QFETCH(QStringList, initial);
    QFETCH(int, block);
    QFETCH(int, pos);
    QFETCH(QString, sequence);
    QFETCH(QString, signal);

    ScreenplayEditor editor;
    load(editor, initial, block, pos);
    // Spies watch all four signals, not just the expected one, so a key that asks for a second
    // popup fails as well.
    QSignalSpy empty(&editor, &ScreenplayEditor::emptyBlockPopupRequested);
    QSignalSpy prefix(&editor, &ScreenplayEditor::sceneHeadingPrefixPopupRequested);
    QSignalSpy transition(&editor, &ScreenplayEditor::transitionPopupRequested);
    QSignalSpy suffix(&editor, &ScreenplayEditor::characterSuffixPopupRequested);
    const QStringList before = script(editor);
    keys(editor, sequence);
    QCOMPARE(empty.count(), signal == QLatin1String("empty") ? 1 : 0);
    QCOMPARE(prefix.count(), signal == QLatin1String("prefix") ? 1 : 0);
    QCOMPARE(transition.count(), signal == QLatin1String("transition") ? 1 : 0);
    QCOMPARE(suffix.count(), signal == QLatin1String("suffix") ? 1 : 0);
    // A popup request replaces the normal effect of the key: the text and the caret must be
    // untouched. Ctrl+T is left out because it inserts a block first.
    if (signal != QLatin1String("transition") || sequence != QLatin1String("{C-t}")) {
        QCOMPARE(script(editor), before);
        QCOMPARE(editor.cursorPos(), pos);
    }
}

// On Windows, Alt with 0151 and 0150 on the number pad gives the em and en dash. Another code, or
// one that is not complete, must insert nothing.
void TestEditorKeys::altCodes_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("0151 em dash") << "0151" << kEm;
    QTest::newRow("0150 en dash") << "0150" << kEn;
    QTest::newRow("0152 nothing") << "0152" << "";
    QTest::newRow("015 nothing") << "015" << "";
}

void TestEditorKeys::altCodes()
{
    QFETCH(QString, digits);
    QFETCH(QString, inserted);
    ScreenplayEditor editor;
    load(editor, {"Action:a"}, 0, 1);
    // The digit's distance from '0' selects the key: '5' gives Qt::Key_0 + 5, which is Qt::Key_5.
    // The digit is also passed as text, so the editor has to keep it from being typed.
    for (QChar digit : digits)
        press(editor, Qt::Key_0 + (digit.unicode() - '0'), Qt::AltModifier, QString(digit));
    QCOMPARE(script(editor), QStringList{"Action:a"});
    // Only the release of Alt shows that the code is complete, so this is the event that inserts
    // the dash.
    release(editor, Qt::Key_Alt);
    QCOMPARE(script(editor), QStringList{"Action:a" + inserted});
    QCOMPARE(editor.cursorPos(), 1 + inserted.size());
    // The buffer is emptied on every release.
    release(editor, Qt::Key_Alt);
    QCOMPARE(script(editor), QStringList{"Action:a" + inserted});
}

void TestEditorKeys::typingEmitsNoRepaint()
{
    ScreenplayEditor editor;
    load(editor, {"Action:"});
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    QSignalSpy context(&editor, &ScreenplayEditor::shortcutContextChanged);
    keys(editor, "abc");
    // Typing is reported through editorChanged, once per key, which gives 3 for "abc". A repaint
    // request on top of that would be extra work for every letter.
    QCOMPARE(repaint.count(), 0);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(context.count(), 3);
    // A spy keeps the arguments of each signal as a list, so at(1) is the second argument of the
    // last one.
    QCOMPARE(context.last().at(1).toBool(), true);
}

// There is no block column because the caret is in block 0 in all rows.
void TestEditorKeys::everyEditSetsUnsavedFlag_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("sequence");
    QTest::newRow("typing") << QStringList{"Action:ab"} << 1 << "x";
    QTest::newRow("backspace") << QStringList{"Action:ab"} << 1 << "{BS}";
    QTest::newRow("delete") << QStringList{"Action:ab"} << 1 << "{Del}";
    QTest::newRow("enter") << QStringList{"Action:ab"} << 2 << "{Enter}";
    QTest::newRow("shift enter") << QStringList{"Action:ab"} << 1 << "{S-Enter}";
    // "INT. A - D" is ten characters. Accepting the suggested "DAY" changes the text, so it counts
    // as an edit although no letter was typed.
    QTest::newRow("tab ghost") << QStringList{"SceneHeading:INT. A - D"} << 10 << "{Tab}";
    QTest::newRow("heading enter") << QStringList{"SceneHeading:INT. A"} << 6 << "{Enter}";
    QTest::newRow("alt dash") << QStringList{"Action:ab"} << 1 << "{C--}";
}

void TestEditorKeys::everyEditSetsUnsavedFlag()
{
    QFETCH(QStringList, initial);
    QFETCH(int, pos);
    QFETCH(QString, sequence);
    ScreenplayEditor editor;
    load(editor, initial, 0, pos);
    // Loading must leave the flag clear; otherwise the check at the end would pass without any
    // edit.
    QVERIFY(!editor.hasUnsavedChanges());
    keys(editor, sequence);
    // Makes sure that the keys really changed something. Without it, a row whose keys do nothing
    // could not be told from a wrongly set flag.
    QVERIFY(script(editor) != initial);
    QVERIFY(editor.hasUnsavedChanges());
}

void TestEditorKeys::caretMovesLeaveFlagClear()
{
    ScreenplayEditor editor;
    load(editor, {"Action:abc", "Action:def"}, 0, 1);
    // Shift+Down belongs here too: without a suggestion to step through, it must not count as an
    // edit.
    keys(editor, "{Right}{Left}{Down}{Up}{Home}{End}{S-Down}");
    QVERIFY(!editor.hasUnsavedChanges());
    QVERIFY(!editor.canUndo());
}

void TestEditorKeys::lockedScriptRefusesEdits_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::newRow("letter") << "x";
    QTest::newRow("backspace") << "{BS}";
    QTest::newRow("delete") << "{Del}";
    QTest::newRow("enter") << "{Enter}";
    QTest::newRow("ctrl v") << "{C-v}";
    QTest::newRow("ctrl a") << "{C-a}";
    QTest::newRow("ctrl z") << "{C-z}";
    QTest::newRow("ctrl y") << "{C-y}";
    QTest::newRow("ctrl b") << "{C-b}";
    QTest::newRow("ctrl minus") << "{C--}";
}

// The lock is held by the document, so one is attached. Each locked key must ask for a revision
// once, naming the page of the caret, and change nothing.
void TestEditorKeys::lockedScriptRefusesEdits()
{
    QFETCH(QString, sequence);
    // Declared before the editor so that it is destroyed after it, because the editor works with a
    // pointer to the document.
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    // Three pages of action, caret on the last.
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines.append(QStringLiteral("Action:Line %1.").arg(i));
    load(editor, lines, 149, 3);
    keys(editor, "x{C-z}"); // history to undo into
    QVERIFY(editor.pageCount() >= 3);
    // Layout pages count from 0, while the signal carries a page number that starts at 1. The last
    // layout item stands for the caret's page, since the caret is in the last block.
    const int page = editor.layoutItems().last().page + 1;
    const QStringList before = script(editor);
    // Locked only now, because the typing and undoing above would otherwise be refused and there
    // would be no history for Ctrl+Z and Ctrl+Y to act on.
    document.setScriptLocked(true);
    QSignalSpy revision(&editor, &ScreenplayEditor::revisionRequested);
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    keys(editor, sequence);
    QCOMPARE(revision.count(), 1);
    QCOMPARE(revision.first().at(0).toInt(), page);
    QCOMPARE(revision.first().at(1).toInt(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(script(editor), before);

    // The commands refuse on their own too.
    editor.insertActionBlock();
    // These calls do not pass through the key handling, so a lock checked only there would let
    // them change the script.
    editor.commitSceneHeading(QStringLiteral("INT."), QStringLiteral("X"), QString());
    editor.splitCurrentBlockAtCursor();
    editor.deleteCurrentBlock();
    editor.replaceTransition(QStringLiteral("CUT TO:"));
    QCOMPARE(script(editor), before);
}

void TestEditorKeys::lockedScriptKeepsReadingKeys()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    load(editor, {"Action:abc", "Action:def"}, 0, 1);
    document.setScriptLocked(true);
    QSignalSpy revision(&editor, &ScreenplayEditor::revisionRequested);
    // Ctrl+S still saves a locked script: it asks for a path (cancelled here).
    bool saveAsked = false;
    // The replacement dialog applies to the whole process and not just to this editor. Returning
    // an empty path has the effect of the user cancelling.
    FileDialogs::setSaveFileFunction([&saveAsked](QWidget *, const QString &, const QString &,
                                                  const QString &, const QString &) {
        saveAsked = true;
        return QString();
    });
    keys(editor, "{Right}{Down}{C-c}{C-s}{Tab}");
    // Put back before the checks, because a failing check leaves the function. The replacement
    // would then stay installed with a reference to a local variable that no longer exists.
    FileDialogs::resetToDefaults();
    QVERIFY(saveAsked);
    // Moving, copying, saving and Tab are not edits, so none of them may ask for a revision. Down
    // still works, which is why the caret ends in block 1.
    QCOMPARE(revision.count(), 0);
    QCOMPARE(editor.cursorBlock(), 1);
}

void TestEditorKeys::blockSelectionSwallowsKeys()
{
    ScreenplayEditor editor;
    load(editor, {"Action:abc", "Action:def"}, 0, 1);
    editor.setSelectedBlockIds({1});
    // Each key opens the block-selection menu instead; close it unanswered.
    ModalAnswer::Seen seen;
    // The answer has to be set up before the key is sent: the menu is modal and would hold up the
    // key call until something closes it. The empty string chooses no entry.
    ModalAnswer::chooseInMenu(QString(), &seen);
    keys(editor, "{Right}");
    QVERIFY(seen.opened);
    ModalAnswer::chooseInMenu(QString());
    keys(editor, "x");
    ModalAnswer::chooseInMenu(QString());
    keys(editor, "{BS}");
    // Right would have given 2, typing x would have changed the text, and Backspace would have
    // removed a letter. An unchanged caret and script show that none of the three reached the
    // block.
    QCOMPARE(editor.cursorPos(), 1);
    QCOMPARE(script(editor), (QStringList{"Action:abc", "Action:def"}));
}

void TestEditorKeys::modifierAloneDoesNothing()
{
    ScreenplayEditor editor;
    // Offset 7 is inside the extension, where even Left asks for the popup. A modifier handled
    // like an ordinary key would show up here at once.
    load(editor, {"Character:NORA (V.O.)"}, 0, 7);
    editor.setSelectedBlockIds({});
    QSignalSpy suffix(&editor, &ScreenplayEditor::characterSuffixPopupRequested);
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    press(editor, Qt::Key_Shift, Qt::ShiftModifier);
    press(editor, Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(suffix.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestEditorKeys::typingInsideRunExtendsIt()
{
    ScreenplayEditor editor;
    load(editor, {"Action:ab"});
    // This is a copy, so adding the range does not reach the editor until the list is set again.
    // The caret is placed after that, on the new blocks.
    QList<ScreenplayBlock> blocks = editor.screenplayBlocks();
    TextFormatRange bold;
    bold.start = 0;
    bold.length = 2;
    bold.bold = true;
    blocks[0].formatRanges().append(bold);
    editor.setScreenplayBlocks(blocks);
    editor.setCursorPosition(0, 1);
    keys(editor, "xy");
    QCOMPARE(editor.screenplayBlocks().at(0).text(), QStringLiteral("axyb"));
    // Letters typed inside a bold run take on its format. The run grows from 2 to 4 characters and
    // is not broken into pieces around the new text.
    QCOMPARE(editor.screenplayBlocks().at(0).formatRanges().size(), 1);
    QCOMPARE(editor.screenplayBlocks().at(0).formatRanges().first().length, 4);
}

// Rows edit before, after or around a bold word, and the run has to move with its letters. Typing
// "so " in front, for example, moves it from 3..6 to 6..9.
void TestEditorKeys::formattingFollowsText_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("boldWord");

    // "Go now fast": "now" (3..6) is bold.
    QTest::newRow("typing before") << QStringList{"Action:Go now fast"} << 0 << 0 << "so " << "now";
    QTest::newRow("backspace before") << QStringList{"Action:Go now fast"} << 0 << 2 << "{BS}{BS}" << "now";
    QTest::newRow("delete before") << QStringList{"Action:Go now fast"} << 0 << 0 << "{Del}" << "now";
    QTest::newRow("split before") << QStringList{"Action:Go now fast"} << 0 << 2 << "{Enter}" << "now";
    QTest::newRow("split after") << QStringList{"Action:Go now fast"} << 0 << 8 << "{Enter}" << "now";
    // The bold word is in the second block. Joining it to "Wait." adds five to its offset, so the
    // run has to move from 3 to 8.
    QTest::newRow("merge") << QStringList{"Action:Wait.", "Action:Go now fast"} << 1 << 0 << "{BS}" << "now";
    QTest::newRow("undo restores") << QStringList{"Action:Go now fast"} << 0 << 0 << "ok {C-z}" << "now";
}

void TestEditorKeys::formattingFollowsText()
{
    QFETCH(QStringList, initial);
    QFETCH(int, block);
    QFETCH(int, pos);
    QFETCH(QString, sequence);
    QFETCH(QString, boldWord);

    ScreenplayEditor editor;
    load(editor, initial);
    QList<ScreenplayBlock> blocks = editor.screenplayBlocks();
    TextFormatRange bold;
    bold.start = 3;
    bold.length = 3;
    bold.bold = true;
    // The last block is the one with the bold word in all rows, also in the merge row, which has a
    // block in front of it.
    blocks.last().formatRanges().append(bold);
    editor.setScreenplayBlocks(blocks);
    editor.setCursorPosition(block, pos);
    keys(editor, sequence);

    QStringList boldTexts;
    // Compares the words under the bold runs and not their offsets, so one expected value fits all
    // rows. A run left behind at 3 after typing "so " would give "Go ". A run split in two would
    // add an entry and fail as well.
    for (const ScreenplayBlock &b : editor.screenplayBlocks()) {
        for (const TextFormatRange &run : b.formatRanges()) {
            if (run.bold)
                boldTexts.append(b.text().mid(run.start, run.length));
        }
    }
    QCOMPARE(boldTexts, QStringList{boldWord});
}

void TestEditorKeys::catalogueCommits()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    load(editor, {"SceneHeading:INT. HOUSE " + kEm + " DAY"}, 0, 5);
    // Enter leaves the heading and opens an empty action, which Ctrl+D turns into a cue without
    // adding a block. The second Enter leaves the cue for its dialogue. Leaving a heading or a cue
    // this way enters its name in the catalogue.
    keys(editor, "{Enter}{C-d}nora{Enter}hi.");
    QCOMPARE(document.sceneLocations().size(), 1);
    // Only the location is stored, without the "INT." in front or the time of day after the dash.
    QCOMPARE(document.sceneLocations().first().name, QStringLiteral("HOUSE"));
    QCOMPARE(document.characters().size(), 1);
    QCOMPARE(document.characters().first().name, QStringLiteral("NORA"));
    QCOMPARE(script(editor), (QStringList{"SceneHeading:INT. HOUSE " + kEm + " DAY", "Character:NORA",
                                          "Dialogue:Hi."}));
}

void TestEditorKeys::characterGhostAndCycling()
{
    ScreenplayDocument document;
    // Three names start with NO and are suggested in the order they were added. BEN is there to
    // show that names that do not match are left out.
    for (const char *name : {"NORA", "NOAH", "NOEL", "BEN"})
        document.addCharacter(QLatin1String(name));
    ScreenplayEditor editor;
    editor.setDocument(&document);
    load(editor, {"Character:"});
    // An empty cue gets no suggestion, although all four names would fit.
    QCOMPARE(editor.characterGhostText(), QString());
    keys(editor, "no");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("RA"));
    // Attached only after the first letters, so it counts nothing but the step through the names,
    // which changes no text and therefore needs a repaint.
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    keys(editor, "{S-Down}");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("AH"));
    QCOMPARE(repaint.count(), 1);
    // Two more steps go to NOEL and then round to NORA again. Stepping up from there goes round
    // the other way, back to NOEL.
    keys(editor, "{S-Down}{S-Down}");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("RA"));
    keys(editor, "{S-Up}");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("EL"));
    // A new letter starts again at the first candidate.
    keys(editor, "{BS}o");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("RA"));
    // Tab takes over the suggested rest and puts the caret behind it, so "NO" plus "RA" ends at 4.
    keys(editor, "{Tab}");
    QCOMPARE(script(editor), QStringList{"Character:NORA"});
    QCOMPARE(editor.cursorPos(), 4);

    // One candidate: Shift+Down is consumed and changes nothing.
    load(editor, {"Character:B"}, 0, 1);
    keys(editor, "{S-Down}");
    QCOMPARE(editor.characterGhostText(), QStringLiteral("EN"));
    QCOMPARE(editor.cursorBlock(), 0);

    // Without a document there is no ghost.
    ScreenplayEditor bare;
    load(bare, {"Character:NO"}, 0, 2);
    QCOMPARE(bare.characterGhostText(), QString());
}

void TestEditorKeys::locationGhostAndCycling()
{
    ScreenplayDocument document;
    document.addSceneLocation(QStringLiteral("HOUSE"));
    document.addSceneLocation(QStringLiteral("HOSPITAL"));
    ScreenplayEditor editor;
    editor.setDocument(&document);
    // The caret is at offset 7, at the end of the heading. The suggestion compares only the "HO"
    // after the prefix with the stored locations.
    load(editor, {"SceneHeading:INT. HO", "Action:x"}, 0, 7);
    QCOMPARE(editor.locationGhostText(), QStringLiteral("USE"));
    keys(editor, "{S-Down}");
    QCOMPARE(editor.locationGhostText(), QStringLiteral("SPITAL"));
    keys(editor, "{S-Down}");
    QCOMPARE(editor.locationGhostText(), QStringLiteral("USE"));
    // The step selects HOSPITAL, and the typed s fits it too. HOUSE no longer matches "HOS", so
    // "PITAL" is the only rest left.
    keys(editor, "{S-Down}s");
    QCOMPARE(editor.locationGhostText(), QStringLiteral("PITAL"));
    keys(editor, "{Enter}");
    // Enter completes the location before it leaves the heading. The next action is not empty, so
    // a new one is put in front of it.
    QCOMPARE(script(editor), (QStringList{"SceneHeading:INT. HOSPITAL", "Action:", "Action:x"}));
    // Adding the location counts as one use and leaving the heading with it as another, which
    // gives 2.
    QCOMPARE(document.sceneLocation(QStringLiteral("HOSPITAL"))->usageCount, 2);

    load(editor, {"SceneHeading:INT. HOUSE - "}, 0, 13);
    // Offset 13 is behind the dash, where the time of day belongs, so no location is suggested.
    QCOMPARE(editor.locationGhostText(), QString());
    load(editor, {"SceneHeading:INT. HO"}, 0, 5);
    // The caret is in front of "HO" and not behind it. A suggestion continues the text at the
    // caret, so it needs the caret at the end.
    QCOMPARE(editor.locationGhostText(), QString());
}

void TestEditorKeys::completeNameIsKept_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("expected");
    // Used both as the start and as the expected result: Enter and Tab on a finished cue must not
    // alter it.
    const QStringList speech = {"Character:WILL", "Dialogue:Hello."};
    QTest::newRow("typed cue, enter") << QStringList{"Character:"} << 0 << "will{Enter}hi"
                                      << QStringList{"Character:WILL", "Dialogue:Hi"};
    QTest::newRow("typed cue, tab") << QStringList{"Character:"} << 0 << "will{Tab}"
                                    << QStringList{"Character:WILL"};
    QTest::newRow("existing cue, enter") << speech << 0 << "{End}{Enter}" << speech;
    QTest::newRow("existing cue, tab") << speech << 0 << "{End}{Tab}" << speech;
    // The longer name is still within reach, but only when Shift+Down selects it. Enter then
    // completes "WILL" to "WILL'S DATE" and goes on to an empty dialogue.
    QTest::newRow("longer name one step away") << QStringList{"Character:"} << 0
                                               << "will{S-Down}{Enter}"
                                               << QStringList{"Character:WILL'S DATE", "Dialogue:"};
    const QStringList scene = {"SceneHeading:INT. HOUSE", "Action:Door."};
    QTest::newRow("typed location, enter")
        << QStringList{"SceneHeading:INT. ", "Action:Door."} << 0 << "house{Enter}"
        << QStringList{"SceneHeading:INT. HOUSE", "Action:", "Action:Door."};
    QTest::newRow("existing heading, enter")
        << scene << 0 << "{End}{Enter}"
        << QStringList{"SceneHeading:INT. HOUSE", "Action:", "Action:Door."};
    QTest::newRow("existing heading, tab") << scene << 0 << "{End}{Tab}" << scene;
    // Tab accepts the chosen location without leaving the heading, so no action block is added
    // here, unlike in the Enter rows.
    QTest::newRow("longer location one step away")
        << scene << 0 << "{End}{S-Down}{Tab}"
        << QStringList{"SceneHeading:INT. HOUSE OF CARDS", "Action:Door."};
}

// A name typed in full is complete, even when longer catalogue names start
// with it: Enter and Tab keep it as typed.
void TestEditorKeys::completeNameIsKept()
{
    QFETCH(QStringList, lines);
    QFETCH(int, block);
    QFETCH(QString, sequence);
    QFETCH(QStringList, expected);
    ScreenplayDocument document;
    // The longer names are added first on purpose: an editor that took the first stored name with
    // the typed beginning would turn WILL into WILL'S DATE.
    document.addCharacter(QStringLiteral("WILL'S DATE"));
    document.addCharacter(QStringLiteral("WILL"));
    document.addSceneLocation(QStringLiteral("HOUSE OF CARDS"));
    document.addSceneLocation(QStringLiteral("HOUSE"));
    ScreenplayEditor editor;
    editor.setDocument(&document);
    // Works out the length of the text behind the first colon, so the caret starts at the end of
    // the block. "Character:WILL" has 14 characters with the colon at index 9, and 14 - 9 - 1
    // gives 4.
    load(editor, lines, block, int(lines.at(block).size() - lines.at(block).indexOf(':') - 1));
    keys(editor, sequence);
    QCOMPARE(script(editor), expected);
    // Using the short name must not remove the longer one that starts with it from the catalogue.
    QVERIFY(document.character(QStringLiteral("WILL'S DATE")));
}

void TestEditorKeys::verticalMotionKeepsOffset()
{
    ScreenplayEditor editor;
    // Two wrapped lines of action, then a short block.
    const QString longLine = QString(QStringLiteral("word ")).repeated(20).trimmed();
    load(editor, {"Action:" + longLine, "Action:abcdefghij"}, 0, 3);
    const int first = editor.cursorPos();
    keys(editor, "{Down}");
    // Down goes by displayed lines and not by blocks: the first press stays in block 0 and only
    // moves to its wrapped second line.
    QCOMPARE(editor.cursorBlock(), 0);
    QVERIFY(editor.cursorPos() > 50);
    keys(editor, "{Down}");
    QCOMPARE(editor.cursorBlock(), 1);
    // The offset within the line is kept on the way, so the caret is at 3 again in the short
    // block, although its position in the long text was above 50 in between.
    QCOMPARE(editor.cursorPos(), first);
    keys(editor, "{Up}{Up}");
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), first);
}

// The .moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header. Without it the meta-object code would be missing and linking would fail.
QUILLANE_TEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"
