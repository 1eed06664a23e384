// The texts of the help pages, one title and one rich-text body per page,
// in page order.
#include "app/helpdialog.h"

#include <QList>

namespace {

// Holds the wording of the help in one fixed table and hands it out one page at a time. Both
// lookups turn the page they are asked for into an integer, check it against the table and return
// a copy of one field, so a title and a body fetched for the same page come from the same entry.
// The table is built by the first lookup that needs it, is never changed afterwards and is the
// only state here. No order of calls is needed, since either lookup can be the one that builds it.
struct Page
{
    // Plain text without tags or entities, unlike the body, so it reads the same whether it is
    // shown as plain or as rich text. It stands first because the entries are filled by position:
    // both fields are QStrings, so an entry with the two texts swapped would still compile and
    // would show the body as the title.
    QString title;
    // HTML made of paragraphs, lists, bold and italics, so it has to be shown by something that
    // reads rich text. Characters with a meaning in HTML are written as entities, for example
    // "View &gt; Ruler" for a menu path and "Cast &amp; Crew" for a tab; a bare "<" in the text
    // could be taken for the start of a tag. An entry written with a title alone would also
    // compile and leave this field as a null string.
    QString body;
};

// Gives access to the one shared table, building it on the first call and returning the same
// object on later ones. The result is a const reference, so a call after the first copies nothing
// and no caller can add, remove or reorder pages through it. That matters because a page is known
// only by its position: the lookups below have no other key, and they do not search by title.
const QList<Page> &pages()
{
    // The position in this list is the page's number, from 0 for "Quillane Overview" to 22 for
    // "Advanced Production Edits", and it has to agree with the values of HelpPage. A new page
    // therefore needs its enumerator at the same place. If an entry were put in at position 3 here
    // alone, value 7 would give "Dual Dialogue" instead of "Beat Rail", and every later page would
    // be off by one too, with no error from the compiler or at run time.
    static const QList<Page> list = {
        {QStringLiteral("Quillane Overview"),
         QStringLiteral(
             "<p><b>Welcome to Quillane, a screenwriting program that lets you spend less time "
             "formatting and more time writing.</b></p>"
             "<p>The page you type on looks like the printed script. Every paragraph is a "
             "screenplay element &mdash; scene heading, action, character, dialogue, "
             "parenthetical or transition &mdash; and Quillane sets its margins, capitals and "
             "spacing for you. The script is broken into US-letter pages as it will be printed, "
             "with (MORE) and (CONT'D) where a speech runs over a page.</p>"
             "<p><b>Getting around</b></p>"
             "<ul>"
             "<li>The <b>Smart Palette</b> floats beside the page and offers the elements, names, "
             "places and transitions you are most likely to want next.</li>"
             "<li>The <b>Keyboard Helper</b> lists the block shortcuts; <b>F4</b> shows the "
             "palette, then the helper, then neither.</li>"
             "<li>The small <b>helper buttons</b> in the toolbar take you to the top or end of "
             "the script, to a character or a location, and to the reports, and show or hide "
             "the panels and the rails. View &gt; Helper Buttons can move them onto the ruler, "
             "the strip above the page that View &gt; Ruler | Separator shows.</li>"
             "</ul>"
             "<p><b>Story structure</b></p>"
             "<p>Beside every page runs the <b>beat rail</b>. A beat is a story unit &mdash; a "
             "titled, coloured card that you place next to the stretch of pages it covers. "
             "Because a beat sits on real pages, Quillane estimates its <b>screen time</b> "
             "(about a minute a page unless you change it) and adds the times up as the story "
             "goes. Beats can end an act and can be setups that point to their payoff, so the "
             "rail, the beat board and the analytics show the <b>structure</b> of the story at "
             "a glance.</p>"
             "<p>Use <b>Next &#9654;</b> to read the tutorials in order, or open any of them "
             "from the Help menu.</p>")},

        {QStringLiteral("Smart Palette"),
         QStringLiteral(
             "<p>The Smart Palette is the floating panel beside the page. Drag it by its "
             "background and resize it by the round grip in its lower right corner; View &gt; "
             "Smart Palette hides and shows it. Its buttons never take the keyboard away from "
             "the page, so you can keep typing.</p>"
             "<p><b>The four fixed buttons</b></p>"
             "<ul>"
             "<li><b>Action</b> starts an action paragraph (<b>Ctrl+A</b>). On a character or "
             "parenthetical it reads <b>Dialogue</b> and starts the speech.</li>"
             "<li><b>Character</b> lists the characters of the script; double-click it to start "
             "a new character cue (<b>Ctrl+D</b>).</li>"
             "<li><b>Scene</b> shows the scene-heading choices (<b>Ctrl+H</b> starts a new "
             "heading).</li>"
             "<li><b>Transition</b> shows the transitions (<b>Ctrl+T</b> starts one).</li>"
             "</ul>"
             "<p><b>Buttons that follow the caret</b></p>"
             "<ul>"
             "<li>In a <b>scene heading</b>: the prefixes INT., EXT. and INT./EXT., then the "
             "locations the script already uses and the times of day. Click to choose, "
             "double-click to put the heading in at once. New locations join the list as you "
             "write them.</li>"
             "<li>In a <b>character cue</b>: the names of the script, and once the cue has text "
             "the extensions (V.O.), (O.S.) and (O.C.); X removes the extension.</li>"
             "<li>In <b>dialogue</b>: Parenthetical, the same as <b>Ctrl+P</b>.</li>"
             "<li>In a <b>transition</b>: CUT TO:, DISSOLVE TO: and the rest, and CUSTOM for one "
             "of your own.</li>"
             "</ul>"
             "<p>While you type a heading or a cue, a grey completion may appear after the "
             "caret: <b>Tab</b> accepts it. Resting the mouse on a fixed button for a second "
             "explains it; View &gt; Tutorial Prompts turns these explanations off.</p>")},

        {QStringLiteral("Character Management"),
         QStringLiteral(
             "<p>Every name you type in a character cue joins the script's character list. "
             "Right-click a name among the palette's character buttons, or right-click a cue on "
             "the page, to look after that character.</p>"
             "<ul>"
             "<li><b>View/Edit Character Details</b> shows how often and where the character "
             "speaks, and keeps your own notes on the character with the project.</li>"
             "<li><b>Change Name</b> renames the character everywhere in the script.</li>"
             "<li><b>Delete Character</b> removes a character who no longer speaks, with its "
             "notes. A character who still has a cue in the script cannot be deleted; hide it "
             "instead.</li>"
             "</ul>"
             "<p><b>Order</b></p>"
             "<p>The palette lists the characters who speak most first. To keep someone at a "
             "fixed place, choose <b>Move to Top</b> or <b>Move to Bottom</b>; among the names "
             "pinned there, <b>Move Before</b> and <b>Move After</b> set the order, and "
             "<b>Return to Automatic Sorting</b> lets the name find its own place again.</p>"
             "<p><b>Hiding</b></p>"
             "<p><b>Hide from Shortcuts</b> takes a name out of the palette without touching "
             "the script &mdash; handy for a walk-on who speaks once. <b>Manage Hidden "
             "Characters...</b> lists the hidden names and brings any of them back.</p>"
             "<p>Locations work the same way from the scene-heading buttons: <b>Details</b> "
             "for their notes, the same ordering entries, and <b>Manage Hidden "
             "Locations...</b>.</p>")},

        {QStringLiteral("Auto-cap and Ghost Text Completion"),
         QStringLiteral(
             "<p><b>Automatic capitals</b></p>"
             "<ul>"
             "<li>In action and dialogue, the first letter of a sentence is made a capital: at "
             "the start of the paragraph, after a full stop, question mark or exclamation mark, "
             "and after a line break.</li>"
             "<li>A lone <b>i</b> becomes <b>I</b> as soon as you type the space or punctuation "
             "after it, so <i>i'm</i> becomes <i>I'm</i>, while a word such as <i>hi</i> is left "
             "alone.</li>"
             "<li>Scene headings, character cues and transitions are written in capitals "
             "anyway.</li>"
             "</ul>"
             "<p><b>Keeping a letter small</b></p>"
             "<p>Type a backtick <b>`</b> just before the letter. The backtick disappears and the "
             "letter stays lower case &mdash; useful for a name such as <i>eBay</i> at the start "
             "of a sentence.</p>"
             "<p><b>Ghost text</b></p>"
             "<p>When what you type in a heading or a cue could be finished from what the "
             "script already holds, the rest appears after the caret in grey:</p>"
             "<ul>"
             "<li>character names in a cue,</li>"
             "<li>locations in a scene heading,</li>"
             "<li>the time of day after the dash of a heading (DAY, NIGHT, CONTINUOUS, LATER "
             "...).</li>"
             "</ul>"
             "<p><b>Tab</b> or <b>Enter</b> accepts the grey text. When several names or places "
             "fit, <b>Shift+Down</b> and <b>Shift+Up</b> step through them. Keep typing to "
             "ignore the suggestion.</p>")},

        {QStringLiteral("Hyphen - Smart Punctuation"),
         QStringLiteral(
             "<p>Screenplays use three kinds of dash: the hyphen (-), the en dash (&ndash;) and "
             "the em dash (&mdash;). Quillane helps you keep them apart.</p>"
             "<p><b>Changing a dash</b></p>"
             "<p>Right-click a hyphen, en dash or em dash in a scene heading, an action or a "
             "speech. The menu offers the other two kinds &mdash; <b>Make Hyphen (-)</b>, "
             "<b>Make En Dash (&ndash;)</b>, <b>Make Em Dash (&mdash;)</b> &mdash; and replaces "
             "the dash you clicked.</p>"
             "<p><b>Scene headings</b></p>"
             "<p>In a heading, a hyphen typed with a space before it becomes an em dash when you "
             "type the space after it: <i>INT. KITCHEN - </i> turns into <i>INT. KITCHEN &mdash; "
             "</i>, ready for the time of day. A hyphen inside a word, as in <i>X-RAY</i>, stays "
             "a hyphen. Headings brought in with File &gt; Import are treated the same way.</p>"
             "<p><b>Typing dashes directly</b></p>"
             "<ul>"
             "<li><b>Ctrl+-</b> types an em dash, <b>Ctrl+Shift+-</b> an en dash.</li>"
             "<li>Holding Alt while typing 0151 or 0150 on the number keys also gives an em or "
             "an en dash.</li>"
             "</ul>"
             "<p>A word written straight before an em dash stays on the same line as the dash, "
             "so a line never starts with a lonely dash.</p>")},

        {QStringLiteral("Semantic Selections"),
         QStringLiteral(
             "<p>Besides selecting text, Quillane can select whole blocks of the script &mdash; "
             "scene headings, cues with their speeches, transitions &mdash; so that you can move "
             "or reuse them as units.</p>"
             "<p><b>Making a block selection</b></p>"
             "<ul>"
             "<li>Put the caret in the first block, then <b>Shift-click</b> the last one. Every "
             "block in between is selected, and a cue is always taken together with its "
             "dialogue and parentheticals.</li>"
             "<li>Dragging across action and dialogue selects text; as soon as the drag reaches "
             "a heading, a cue or a transition it selects whole blocks instead.</li>"
             "</ul>"
             "<p><b>Working with it</b></p>"
             "<p>Right-click the selection, or press any key, for the block menu:</p>"
             "<ul>"
             "<li><b>Cut</b> and <b>Copy</b> pick the blocks up; your next click in the script "
             "asks whether to <b>Place Above This Block</b> or <b>Place Below This Block</b>, or "
             "to cancel.</li>"
             "<li><b>Copy as Plain Text</b> puts the text on the clipboard for other "
             "programs.</li>"
             "<li><b>Create ALT</b> keeps the passage as a named alternate (see ALT Rail).</li>"
             "<li><b>Make Dual Dialogue</b> appears when exactly two speeches are selected.</li>"
             "<li><b>Delete</b> removes the blocks after asking; Ctrl+Z brings them back.</li>"
             "<li><b>Cancel</b>, or a plain click in the script, drops the selection.</li>"
             "</ul>")},

        {QStringLiteral("Dual Dialogue"),
         QStringLiteral(
             "<p>Dual dialogue prints two speeches side by side, for characters who talk at the "
             "same time.</p>"
             "<p><b>Creating it</b></p>"
             "<ol>"
             "<li>Write the two speeches one after the other, each with its own cue.</li>"
             "<li>Select both with a block selection: caret in the first cue, then Shift-click "
             "the second speech.</li>"
             "<li>Right-click and choose <b>Make Dual Dialogue</b>.</li>"
             "</ol>"
             "<p>The first speech goes into the left column and the second into the right.</p>"
             "<p><b>Editing it</b></p>"
             "<p>Click the dual dialogue for its menu. <b>Undo|Edit Dual Dialogue</b> turns it "
             "back into the two ordinary speeches, one after the other, so you can change them "
             "and then make them dual again. The same menu can create an ALT from it, cut or "
             "copy it, or delete it.</p>"
             "<p><b>Undoing it</b></p>"
             "<p><b>Ctrl+Z</b> right after <b>Make Dual Dialogue</b> puts the two speeches back "
             "as they were.</p>")},

        {QStringLiteral("Beat Rail"),
         QStringLiteral(
             "<p>The beat rail is the column to the right of every page. Its cards are the "
             "beats of your story, each placed beside the pages it covers. View &gt; Beat Rail, "
             "or its helper button, shows and hides it.</p>"
             "<p><b>Creating and editing beats</b></p>"
             "<ul>"
             "<li>Double-click an empty place on the rail, or right-click it and choose "
             "<b>Create New Beat</b>. Give the beat a title, a description and a colour. The "
             "new beat is timed at once, and on the beat board it joins the beats around it, "
             "in its act.</li>"
             "<li>Double-click a beat, or choose <b>Edit Beat</b> from its menu, to change it. "
             "Committing the editor saves the project.</li>"
             "<li>Drag a beat up or down to move it along the script; drag its bottom strip to "
             "make it cover more or fewer pages; the snap handle stretches it down to the next "
             "beat.</li>"
             "<li>A card shows as many whole lines of its title and description as it has room "
             "for; make it taller to read more.</li>"
             "</ul>"
             "<p><b>Timing</b></p>"
             "<p>Each beat shows the screen time its pages stand for and where the story has got "
             "to. <b>Beat Rail Settings</b> sets the time per page, whether times are shown, how "
             "they are written and how wide the rail is.</p>"
             "<p><b>Acts, setups and payoffs</b></p>"
             "<ul>"
             "<li>Mark a beat as the end of an act in its editor; right-click the empty rail to "
             "lay coloured act bands behind the beats.</li>"
             "<li>Make a beat a <b>setup</b> and choose its <b>payoff</b> beat. A warning mark "
             "appears when the payoff is missing, off the rail or placed before the setup. "
             "<b>Go to Payoff</b> and <b>Go to Setup</b> jump between them.</li>"
             "<li><b>Remove From Rail</b> keeps a beat on the beat board only; <b>Place "
             "Unassigned Beat</b> puts it back on the rail. <b>Delete Beat</b> asks first, "
             "since it cannot be undone.</li>"
             "</ul>")},

        {QStringLiteral("Beat Board"),
         QStringLiteral(
             "<p>The beat board shows every beat of the project as a card on one big board, in "
             "the board's own order. Open it with the beat board button in the toolbar or View "
             "&gt; Beat Board; View &gt; Quillane returns to the script, each view keeping its "
             "own scroll position. When the cards are wider than the window, the bar along the "
             "bottom scrolls the board sideways.</p>"
             "<p><b>Creating and moving beats</b></p>"
             "<ul>"
             "<li>Double-click an empty place, or right-click it and choose <b>Create Beat</b>, "
             "to create a beat; double-click a card to edit it.</li>"
             "<li>Right-click a card and choose <b>Move Beat</b> to change its place in the "
             "board order.</li>"
             "<li>Beats that are not on the rail live on the board too, so the board is the "
             "place to collect ideas before they find their pages. <b>Delete Beat</b> removes "
             "such a beat after asking; beats on the rail are deleted on the rail.</li>"
             "<li><b>Time Controls...</b> on the empty board's menu sets the time per page and "
             "how times are shown, as the rail's settings do.</li>"
             "</ul>"
             "<p><b>Board order and rail order</b></p>"
             "<p>The board keeps its own order, so you can try a new sequence without touching "
             "the script; the acts follow that order, each ending with the beat marked as its "
             "end. A beat created on the rail, or placed there, joins the board order where it "
             "stands on the rail. When a card's place on the board differs from its place on "
             "the rail, it reads <b>Rail Order Mismatch</b> instead of its time, and the auto "
             "sort button orders the beat board to match the beat rail, with the beats that "
             "are not on the rail after them.</p>"
             "<p><b>Setups and payoffs</b></p>"
             "<p>Click a setup card to see the arrow to its payoff; the connections button "
             "shows all of them at once. The arrows run in the gaps between the cards.</p>"
             "<p><b>The MODE menu</b></p>"
             "<ul>"
             "<li><b>Act Colors</b> tints each act's cards.</li>"
             "<li><b>Separate Beats by Act</b> gives every act a heading and starts it on a new "
             "row; the beats that are not on the rail come last, under UNASSIGNED BEATS.</li>"
             "<li><b>Visual Timeline Mode</b> lays the beats of the rail out as bars on a time "
             "line, each as long as its screen time. Where a title or a time has no room beside "
             "the others it is left out; rest the mouse on the bar to read it. Double-click a "
             "bar to edit its beat.</li>"
             "</ul>"
             "<p>The arrow buttons on the strip make the cards smaller or larger (in the "
             "timeline they stretch or shrink the time line) and change the number of "
             "columns.</p>")},

        {QStringLiteral("ALT Rail"),
         QStringLiteral(
             "<p>An ALT is an alternate version of a passage: you can take a passage off the "
             "page, keep it safely in the project and put it back later, or keep several "
             "versions of one moment. ALTs live on the narrow rail to the left of the pages; "
             "View &gt; Alt Rail shows and hides it.</p>"
             "<p><b>Creating an ALT</b></p>"
             "<ol>"
             "<li>Select the passage with a block selection (caret in the first block, "
             "Shift-click the last).</li>"
             "<li>Right-click and choose <b>Create ALT</b>, then name it.</li>"
             "</ol>"
             "<p>A marker appears on the rail beside the passage. Several ALTs made at the same "
             "spot share one marker.</p>"
             "<p><b>Using the marker</b></p>"
             "<p>Click the marker for its menu, which lists every ALT on it:</p>"
             "<ul>"
             "<li>The ALT's <b>name</b> highlights its passage on the page, or shows the stored "
             "text when the ALT is hidden.</li>"
             "<li><b>Hide ALT</b> takes the passage off the page and keeps it in the "
             "project.</li>"
             "<li><b>Insert ALT</b> brings a hidden passage back: click a block and choose to "
             "place it above or below.</li>"
             "<li><b>Delete ALT</b> forgets the ALT. A passage on the page stays there as "
             "ordinary script; a hidden one is thrown away after you confirm.</li>"
             "</ul>"
             "<p>Hiding and deleting an ALT save the project at once. Once the script is locked for "
             "production, ALTs can still be viewed but no longer hidden or inserted.</p>")},

        {QStringLiteral("Reports"),
         QStringLiteral(
             "<p>Every character and location of the script has a small report of its own, "
             "reached straight from the Smart Palette.</p>"
             "<p><b>Characters</b></p>"
             "<p>Right-click a character name in the palette (or a cue on the page) and choose "
             "<b>View/Edit Character Details</b>. The window shows how many times the character "
             "speaks, in how many scenes and at which locations, and who shares scenes with "
             "them.</p>"
             "<p><b>Locations</b></p>"
             "<p>Right-click a location among the scene-heading buttons and choose "
             "<b>Details</b>: how many scenes are set there, at which times of day, and who "
             "speaks there.</p>"
             "<p><b>Notes</b></p>"
             "<p>Both windows have room for your own notes &mdash; a character's history, what "
             "a place looks like. The notes are kept with the project and saved when you close "
             "the window with Save; they appear again in the analytics windows.</p>"
             "<p>For the whole script at once, use the analytics reports (see Analytics "
             "Overview).</p>")},

        {QStringLiteral("Keyboard Shortcuts"),
         QStringLiteral(
             "<p><b>New blocks</b> &mdash; from anywhere in the script:</p>"
             "<ul>"
             "<li><b>Ctrl+A</b> &mdash; Action</li>"
             "<li><b>Ctrl+H</b> &mdash; Scene Heading</li>"
             "<li><b>Ctrl+T</b> &mdash; Transition</li>"
             "<li><b>Ctrl+D</b> &mdash; Character, then Enter for its Dialogue</li>"
             "<li><b>Ctrl+P</b> &mdash; Parenthetical inside a speech</li>"
             "</ul>"
             "<p><b>Enter</b> moves on to the element that usually follows: from a character to "
             "dialogue, from a scene heading or dialogue to action, from a transition to a new "
             "scene heading. Enter in an empty block offers to change it into another "
             "element.</p>"
             "<p><b>Helper panels</b></p>"
             "<p><b>F4</b> cycles the floating panels: the Smart Palette, then the Keyboard "
             "Helper, then neither. The Keyboard Helper is a small card with these shortcuts, "
             "shown from View &gt; Keyboard Helper.</p>"
             "<p><b>Editing</b></p>"
             "<ul>"
             "<li><b>Ctrl+Z</b> / <b>Ctrl+Y</b> &mdash; undo and redo</li>"
             "<li><b>Ctrl+X</b>, <b>Ctrl+C</b>, <b>Ctrl+V</b> &mdash; cut, copy and paste</li>"
             "<li><b>Ctrl+B</b>, <b>Ctrl+I</b>, <b>Ctrl+U</b> &mdash; bold, italic, "
             "underline</li>"
             "<li><b>Ctrl+F</b> / <b>Ctrl+R</b> &mdash; find, find and replace</li>"
             "<li><b>Ctrl+O</b> / <b>Ctrl+S</b> &mdash; open and save</li>"
             "</ul>")},

        {QStringLiteral("Analytics Overview"),
         QStringLiteral(
             "<p>The analytics look at the whole script and tell you about its people, places "
             "and structure. Open them from View &gt; Reports or from the reports helper "
             "button.</p>"
             "<ul>"
             "<li><b>Character Analytics</b> &mdash; who speaks how much, where and with "
             "whom.</li>"
             "<li><b>Location Analytics</b> &mdash; every place, its scenes and the times of "
             "day.</li>"
             "<li><b>Act Analytics</b> &mdash; the acts of your beat plan with their running "
             "times, scenes and beats.</li>"
             "<li><b>Beat Analytics</b> &mdash; the beats with their times, setups and "
             "payoffs.</li>"
             "<li><b>Scene Navigator</b> &mdash; a list of every scene with its number and "
             "page.</li>"
             "<li><b>Beat Timeline</b> &mdash; the beats from first to last with their start and "
             "end times.</li>"
             "<li><b>Word Usage Report</b> &mdash; the words you use most often, apart from "
             "names and places, to catch repetition.</li>"
             "</ul>"
             "<p><b>Moving around the script</b></p>"
             "<p>The reports are also a way to travel: click a scene, a beat or a speech in a "
             "report window and the script jumps there. The windows can stay open beside the "
             "script while you write, and most can print their report or export it as a "
             "PDF.</p>"
             "<p>Once the script is locked for production the analytics read the latest "
             "revisions, with production scene numbers and page labels.</p>")},

        {QStringLiteral("Character Analytics"),
         QStringLiteral(
             "<p>View &gt; Reports &gt; Character Analytics opens one window for all the "
             "characters of the script.</p>"
             "<p><b>Overview</b></p>"
             "<p>The first entry of the selector is a report of every character: speeches, "
             "scenes, pages and locations. Print it or export it as a PDF.</p>"
             "<p><b>One character</b></p>"
             "<p>Choose a character in the selector. <b>Weight</b> lists the characters with "
             "the most speeches first, <b>A-Z</b> alphabetically. The page shows the number of "
             "speeches and scenes, the locations where the character speaks and the characters "
             "who share scenes with them.</p>"
             "<p><b>Stepping through appearances</b></p>"
             "<p>Click one of the locations or one of the other characters: the right-hand "
             "side shows the matching scenes one at a time, with their dialogue. Step from "
             "scene to scene, and click a speaker's name to jump to that very speech in the "
             "script.</p>"
             "<p><b>Details</b></p>"
             "<p>The <b>Details</b> button opens the character's notes, the same notes as in "
             "the Smart Palette's character details. They are saved with the project.</p>")},

        {QStringLiteral("Location Analytics"),
         QStringLiteral(
             "<p>View &gt; Reports &gt; Location Analytics lists the places of your script.</p>"
             "<p><b>Overview</b></p>"
             "<p>The report counts the locations and gives, for each, its scenes, their times of "
             "day and the characters who speak there. <b>Weight</b> puts the busiest places "
             "first, <b>A-Z</b> sorts them by name. Print it or export it as a PDF.</p>"
             "<p><b>One location</b></p>"
             "<p>Choose a location in the selector to see its scenes, one row each, shaded by "
             "how many characters speak in them. Click a row to go to that scene in the "
             "script.</p>"
             "<p><b>Details</b></p>"
             "<p>The <b>Details</b> panel keeps your notes on the place &mdash; what it looks "
             "like, what it needs on the day &mdash; and saves them with the project.</p>")},

        {QStringLiteral("Act Analytics"),
         QStringLiteral(
             "<p>Act Analytics reads the acts from your beat plan: an act ends with the beat you "
             "marked as its end on the beat rail.</p>"
             "<p><b>Overview</b></p>"
             "<p>For every act the report gives the pages it covers and its running time, from "
             "where it starts to where it ends, with its beats. It shows at a glance whether an "
             "act runs long or short. Print it or export it as a PDF.</p>"
             "<p><b>One act</b></p>"
             "<p>Choose <b>Act 1</b>, <b>Act 2</b> and so on in the selector: the window lists "
             "the scenes whose pages fall within the act and the beats of the act. Click a "
             "scene to go to it in the script, or a beat to show its page.</p>")},

        {QStringLiteral("Beat Analytics"),
         QStringLiteral(
             "<p>Beat Analytics gathers the beats of the rail in one window, in the order they "
             "stand on the rail.</p>"
             "<p><b>Interactive</b></p>"
             "<p>A column of beat cards with their times. A setup shows a small button for its "
             "payoff, and a payoff one for its setup; click it to scroll to the linked card. "
             "Click a card to show the beat's page in the script.</p>"
             "<p><b>Overview</b></p>"
             "<p>The beat report as text: every beat with its time, page, act and setup or "
             "payoff, ready to print or to export as a PDF.</p>"
             "<p>For a quick list of beats from start to finish, View &gt; Reports &gt; Beat "
             "Timeline shows them as coloured buttons with their start and end times.</p>")},

        {QStringLiteral("Production Overview"),
         QStringLiteral(
             "<p>When the script is ready to shoot, the Production menu turns it into a "
             "production script and keeps the information a production needs.</p>"
             "<ul>"
             "<li><b>Locking</b> gives every scene a permanent number. From then on the script "
             "is changed only through revisions.</li>"
             "<li><b>Revisions</b> change one page at a time; each set of changes is filed "
             "under a coloured release, and revised pages keep lettered page numbers such as "
             "12A.</li>"
             "<li><b>Tagging</b> marks the props, costumes, vehicles and everything else the "
             "script names, and assigns them to departments.</li>"
             "<li><b>Departments</b>, <b>Cast &amp; Crew</b>, <b>Scenes</b>, <b>Items</b> and "
             "the <b>Schedule</b> are kept in the production manager.</li>"
             "<li><b>Scene production reports</b> print the breakdown of one scene for the "
             "people who prepare it.</li>"
             "</ul>"
             "<p>All of it is saved in the project file together with the script. "
             "<b>Unlock Script</b> later starts a new writing draft from the production script, "
             "saved as a new file, and leaves the production file as it was.</p>")},

        {QStringLiteral("Locking the Screenplay"),
         QStringLiteral(
             "<p>Production &gt; Lock Script turns the writing draft into the production "
             "script. Quillane asks first, because locking is not undone in place.</p>"
             "<p><b>What locking does</b></p>"
             "<ul>"
             "<li>Every scene heading that starts with INT., EXT., INT./EXT., I/E. or EST. "
             "(and the first heading of the script) gets a permanent scene number, shown in "
             "both margins.</li>"
             "<li>Tags made while the script was a draft are pinned to the exact words they "
             "mark.</li>"
             "</ul>"
             "<p><b>What changes after locking</b></p>"
             "<ul>"
             "<li>The pages can no longer be edited directly. Typing on a page offers to make "
             "a revision of it instead.</li>"
             "<li>The Smart Palette stays hidden except while a revision is open.</li>"
             "<li>The lock button beside the header line opens the revision menu.</li>"
             "</ul>"
             "<p><b>Before you lock</b></p>"
             "<ul>"
             "<li>Give every scene a proper heading; a heading such as MONTAGE without a prefix "
             "gets no number.</li>"
             "<li>Check the page breaks and remove empty blocks.</li>"
             "<li>Save, and keep a copy of the draft if you like: the lock reaches the file "
             "with the next save.</li>"
             "</ul>"
             "<p>To write a new draft later, use Production &gt; Unlock Script.</p>")},

        {QStringLiteral("Revisions"),
         QStringLiteral(
             "<p>Once the script is locked, every change is made on a revision of one "
             "page.</p>"
             "<p><b>Creating a revision</b></p>"
             "<p>Start typing on a locked page and Quillane offers to revise it, or choose "
             "<b>Revise a Page...</b> from the menu of the lock button. The revision is a copy "
             "of that page which you edit freely; the header line shows which revision is open, "
             "and the page arrows beside it let you look at the pages around it.</p>"
             "<p><b>Revised pages</b></p>"
             "<p>A revised page that grows too long continues on pages with lettered numbers "
             "&mdash; 12, 12A, 12B &mdash; so the pages after it keep their numbers.</p>"
             "<p><b>Locking a revision</b></p>"
             "<p>When the page is right, click the lock button and file the revision into a "
             "release: an earlier one, or a new one with its colour, name and date (for "
             "example <i>BLUE REVISION</i>). A locked revision can be read but no longer "
             "changed.</p>"
             "<p><b>Revision history</b></p>"
             "<p>The lock button's menu shows the main script as it was locked "
             "(<b>Main Script (Original)</b>) or with every page replaced by its latest "
             "locked revision (<b>Main Script (Latest Revisions)</b>), and lists every revision "
             "of every page to open it again. Clicking the header line leaves the open "
             "revision.</p>")},

        {QStringLiteral("Production Tagging"),
         QStringLiteral(
             "<p>Tagging marks what a scene needs &mdash; a prop, a costume, a car, an animal "
             "&mdash; and tells the departments about it.</p>"
             "<p><b>Tag mode</b></p>"
             "<p>Turn on Production &gt; Tag. Now, instead of placing the caret, a drag over "
             "words of the script selects them for tagging (the selection snaps to whole "
             "words), and tagged words are marked on the page.</p>"
             "<p><b>The Tag Helper</b></p>"
             "<p>When you let go of the mouse, the Tag Helper opens with the selected text, its "
             "scene and its page. Move departments from <b>Available</b> to <b>Assigned</b> to "
             "tag the text for them, and back to untag it. New departments can be added and "
             "any department's colour changed here.</p>"
             "<p><b>One place or everywhere</b></p>"
             "<p>On a locked script, <b>Assign to all items in this</b> tags every place where "
             "the same words stand, either in the <b>Scene</b> or in the whole "
             "<b>Screenplay</b>, instead of the selection only.</p>"
             "<p>Every tag creates or extends an item of the production manager, named like the "
             "tagged text.</p>")},

        {QStringLiteral("Production Manager"),
         QStringLiteral(
             "<p>The production manager keeps the production's data in one window with five "
             "tabs; the entries of the Production menu open it at each of them.</p>"
             "<ul>"
             "<li><b>Cast &amp; Crew</b> &mdash; the people of the production: cast members "
             "with the character they play, crew members with their departments, titles, phone "
             "numbers and dates.</li>"
             "<li><b>Departments</b> &mdash; every department with its colour and the number of "
             "its people, scenes and items; choose one to see its scenes, items and crew.</li>"
             "<li><b>Scenes</b> &mdash; a list of the scenes and the breakdown of the chosen "
             "one: its number, length in eighths of a page, characters and, department by "
             "department, its tagged items with their notes. Choosing a scene also shows it in "
             "the script.</li>"
             "<li><b>Items</b> &mdash; every tagged item with its departments, scenes and notes, "
             "in script order or A-Z, with custom fields of your own (check box, date, time, "
             "text, number or a drop-down list).</li>"
             "<li><b>Schedule</b> &mdash; a month calendar with a note for every shooting "
             "day.</li>"
             "</ul>"
             "<p><b>Scene production reports</b></p>"
             "<p>The report button of a scene's breakdown opens its production report, filtered "
             "by department if you chose one, to print or to save as a PDF.</p>")},

        {QStringLiteral("Advanced Production Edits"),
         QStringLiteral(
             "<p>After locking, scene and page numbers are meant to stay as they are. When a "
             "production needs to change them anyway, Quillane lets you do it by hand.</p>"
             "<p><b>Marking a slug line as a scene</b></p>"
             "<p>A heading added in a revision, or one without a scene prefix, has no number. "
             "Click into the heading, then Shift-click it so that it alone is selected: Quillane "
             "offers <b>Mark as Scene</b> "
             "with a suggested number that fits between its neighbours, such as <i>12A</i>. A "
             "scene number is a number followed by letters, at most five characters in "
             "all.</p>"
             "<p><b>Renumbering a scene</b></p>"
             "<p>Select a heading that already has a number the same way and Quillane offers "
             "<b>Renumber Scene</b>. Renumbering after the numbers were handed out is "
             "discouraged, since call sheets and schedules refer to them, so you are asked to "
             "confirm. The new number must start with a digit, and a suffix may hold letters "
             "only; a number another scene uses is refused.</p>"
             "<p><b>Page numbers</b></p>"
             "<p>In a revision, right-click a page to customize its page number: "
             "<b>Change Suffix</b> gives it a suffix of your choice, <b>Restore Automatic</b> "
             "brings back the lettering Quillane chose.</p>")},
    };
    // The reference stays good after the return because the list is static and lives until the
    // program ends. As an ordinary local it would be destroyed here and the callers would read
    // freed memory. C++ also guarantees that a static local is initialised once, even when two
    // threads make the first call together, so no lock is needed around the building of the table.
    return list;
}

} // namespace

// Looks up the title by position and returns it by value. The copy is cheap, since QString shares
// its data, and it stays valid whatever happens to the table. A page number outside the table
// gives a null string rather than an error, so a caller that wants to notice an unknown page can
// test the result with isEmpty(); every entry in the table has a title with text in it. No member
// of the dialog is read.
QString HelpDialog::pageTitle(HelpPage page)
{
    // The cast is written out because a scoped enum does not convert to int by itself; for an
    // unscoped one it would do no harm. A signed type is kept on purpose for the test that
    // follows: a value such as -1 stays negative and is caught by the lower bound, where an
    // unsigned type would turn it into a very large number.
    const int index = int(page);
    // Both bounds are tested before at() runs, because at() does not cope with a bad index: it
    // asserts in a debug build and is undefined behaviour in a release build. With 23 entries, 22
    // gives the last title, while 23 and -1 both give the null string. The lower bound comes
    // first, so a negative index ends the test without even building the table. at() is used for
    // reading as it never makes the list detach and copy itself.
    return index >= 0 && index < pages().size() ? pages().at(index).title : QString();
}

// Works like pageTitle() but returns the rich text, with the same conversion and the same limits.
// The two have to stay in step: if one began to offset or remap the page number and the other did
// not, a page would appear with the heading of one topic and the text of another. The string is a
// fragment without html or body tags around it, and it does not contain the page's title as a
// heading, so the title has to be fetched separately.
QString HelpDialog::pageBody(HelpPage page)
{
    // The number is used as it is, with no offset, so the enumerator with value 0 means the first
    // entry. Taking 9 as an example, the result is the body that starts with "An ALT is an
    // alternate version of a passage", and pageTitle() gives "ALT Rail" for the same value.
    const int index = int(page);
    // The size is asked of the table itself rather than compared with a fixed count, so adding or
    // removing an entry moves the upper limit along with it. An enumerator that has no entry at
    // the end of the table yields a null string, which shows as an empty page instead of a crash.
    // The condition needs no brackets, as && binds more tightly than the ?: around it.
    return index >= 0 && index < pages().size() ? pages().at(index).body : QString();
}
