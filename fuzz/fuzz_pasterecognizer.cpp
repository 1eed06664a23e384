// Paste recognition on arbitrary text: every visible character of the paste
// (control characters are dropped) lands in a block, in order; the blocks are trimmed and clean; pasting
// them, or the text itself, keeps the script sound, and undo takes it back.
#include "fuzzsupport.h"

#include "editing/pasterecognizer.h"
#include "model/textunits.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Recognition is judged by passing both the text and the joined block texts through visible(), so
// blocks may differ in spacing but may not lose, add or reorder any other character. One project
// then takes two pastes, the recognized blocks directly and the raw text through the clipboard,
// with the script checked after each. Undoing until no step is left must bring back the three
// starting blocks.
QString visible(const QString &text)
{
    QString result;
    // This goes by UTF-16 units: a character outside the basic plane is two surrogates, neither of
    // them a space or a control, so both halves stay.
    for (const QChar c : text) {
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            result.append(c);
    }
    return result;
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Malformed UTF-8 becomes replacement characters, so any bytes give a text to recognize.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<ScreenplayBlock> blocks = PasteRecognizer::recognize(text);
    QString recognized;
    for (const ScreenplayBlock &block : blocks) {
        Fuzz::check(!block.text().isEmpty() && block.text() == block.text().trimmed(), "untrimmed or empty block",
                    block.text());
        Fuzz::check(block.type() == Action || !block.text().contains(QLatin1Char('\n')),
                    "line break outside an Action block", block.text());
        Fuzz::check(block.formatRanges().isEmpty() && block.blockId() == 0, "recognized block with id or runs");
        recognized += block.text();
    }
    Fuzz::check(visible(recognized) == visible(text), "paste recognition lost or added characters",
                visible(text) + "\n---- became\n" + visible(recognized));

    Fuzz::Project project;
    const QList<ScreenplayBlock> initial = {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. ROOM - DAY")),
                                            ScreenplayBlock(2, Action, QStringLiteral("She waits.")),
                                            ScreenplayBlock(3, Dialogue, QString())};
    project.editor.setScreenplayBlocks(initial);
    // The input's length picks the places: 25 bytes put the blocks at block 1 (25 % 3) and the
    // text at position 3 (25 % 11).
    project.editor.setCursorPosition(size % 3, 0);
    project.editor.insertPastedScreenplay(blocks);
    Fuzz::checkScript(project.editor, "after pasting blocks");
    project.editor.setCursorPosition(1, int(size % 11));
    QGuiApplication::clipboard()->setText(text);
    project.editor.performTextPaste();
    Fuzz::checkScript(project.editor, "after pasting text");
    // The loop goes on to the bottom of the undo stack, so the comparison also needs the initial
    // setScreenplayBlocks to have left no step that undoes it.
    while (project.editor.canUndo())
        project.editor.performUndo();
    Fuzz::check(project.editor.screenplayBlocks() == initial, "undo did not take the pastes back",
                Fuzz::describe(project.editor.screenplayBlocks(), project.editor.dualDialogues()));
    return 0;
}
