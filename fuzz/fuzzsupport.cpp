/*
 * Runs the fuzz targets' Qt application without a screen, answers the modals it opens, and turns a
 * broken rule about a script into an abort. initialize has to run first: it creates the
 * application and the scratch folder that scratchPath and writeScratchFile use. setNextChoice
 * stores a number that the event filter's answers read later, so it must be set before the action
 * that opens a menu or dialog. The check functions only read the editor and stop in fail at the
 * first broken rule; firstDifference and describe build readable text from files and blocks.
 */
#include "fuzzsupport.h"

#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "model/fontmanager.h"
#include "model/idrenumbering.h"
#include "model/textunits.h"
#include "support/projectinvariants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Stays as it is until the next setNextChoice, so several modals in a row are answered with the
// same number.
int g_choice = 0;
// Null until initialize has run; scratchPath uses it without a test.
QTemporaryDir *g_scratch = nullptr;

void answerMenu(QMenu *menu)
{
    // Separators, disabled entries and submenus are left out, so the choice counts only entries
    // that Return can trigger. Five actions with one separator and one submenu leave three, and
    // choice 7 picks index 1.
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled() && !action->menu())
            entries.append(action);
    }
    // The modulo below would divide by zero on an empty list, and a menu left open would go on
    // waiting.
    if (entries.isEmpty()) {
        menu->close();
        return;
    }
    // Return triggers the active action, so the entry must be made active before the key is sent.
    menu->setActiveAction(entries.at(g_choice % entries.size()));
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
}

// The two special kinds are themselves QDialogs, so they are tried before the general case at the
// end.
void answerDialog(QDialog *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        if (buttons.isEmpty())
            box->reject();
        else
            buttons.at(g_choice % buttons.size())->click();
        return;
    }
    if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
        // The text goes by the remainder of 4 and the outcome by the remainder of 3, so the pairs
        // repeat after 12 choices. Choice 5 accepts "NORA"; choice 6 sets "12A" and rejects.
        static const char *const answers[] = {"", "NORA", "12A", "INT. LAB"};
        input->setTextValue(QString::fromLatin1(answers[g_choice % 4]));
        if (g_choice % 3 == 0)
            input->reject();
        else
            input->accept();
        return;
    }
    // Other dialogs are cancelled whatever the choice is.
    dialog->reject();
}

// Every menu and dialog that opens is answered from the event loop it runs
// in, once it is on screen.
class ModalResponder : public QObject
{
public:
    // Returns false on each path, so the widget still receives the event; the filter only watches.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            QPointer<QMenu> guarded(menu);
            // Answering during the Show event itself could close the menu before its loop starts
            // and leave that loop waiting. The timer is bound to the menu and the guarded pointer
            // turns null with it, so a menu deleted in the meantime is not touched.
            QTimer::singleShot(0, menu, [guarded] {
                if (guarded)
                    answerMenu(guarded);
            });
        } else if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isModal()) {
            // Dialogs that are not modal stay open, since they hold up no caller.
            QPointer<QDialog> guarded(dialog);
            QTimer::singleShot(0, dialog, [guarded] {
                if (guarded)
                    answerDialog(guarded);
            });
        }
        return false;
    }
};

} // namespace

namespace Fuzz {

void initialize(int *argc, char ***argv)
{
    // Qt reads the platform name while the application is constructed, so the environment has to
    // be in place before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that the folder lasts as long as the process whose environment points into it.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "*.debug=false;qt.*=false");
    // QApplication keeps references to argc and argv, so what the caller passes has to outlive it.
    static QApplication *app = new QApplication(*argc, *argv);
    QApplication::setOrganizationName(QStringLiteral("Quillane"));
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    QStandardPaths::setTestModeEnabled(true);
    // Qt's font handling needs an application object, so this cannot move above its construction.
    FontManager::initialize();
    // A filter on the application object sees the events of the widgets too, so one responder
    // serves them all.
    app->installEventFilter(new ModalResponder);
    // No chooser opens: Open and Save As are cancelled, printing too.
    FileDialogs::setOpenFileFunction([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    FileDialogs::setSaveFileFunction(
        [](QWidget *, const QString &, const QString &, const QString &, const QString &) { return QString(); });
    FileDialogs::setFolderFunction([](QWidget *, const QString &, const QString &) { return QString(); });
    OutputDialogs::setPrintDialogHook([](QPrinter *) { return false; });
    OutputDialogs::setOpenUrlHook([](const QUrl &) {});
    // Saves end with a sync to disk: scripts/fuzz.sh names a folder in
    // memory, and removes it afterwards (a fuzzer's exit skips destructors).
    const QString folder = qEnvironmentVariable("QUILLANE_FUZZ_SCRATCH");
    // Qt replaces the XXXXXX with random characters, so runs that share the folder get one each.
    // An unset variable, or one that names no folder, falls back to the system's temporary place.
    g_scratch = QFileInfo(folder).isDir() ? new QTemporaryDir(folder + QStringLiteral("/run-XXXXXX"))
                                          : new QTemporaryDir;
}

void setNextChoice(int choice)
{
    // The remainder of a negative int is negative in C++ and would be a bad list index, so -7 is
    // stored as 7.
    g_choice = choice < 0 ? -choice : choice;
}

QString scratchPath(const QString &name)
{
    // Only joins the names; no file is created.
    return g_scratch->filePath(name);
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchPath(name);
    QFile file(path);
    // A short write counts as a failure just like a failed open. Empty input passes, as zero bytes
    // written equal its size.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "\n==== INVARIANT BROKEN: %s\n%s\n", what, qPrintable(detail));
    // abort runs no destructors and need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

namespace {

void checkText(const QString &text, const QList<TextFormatRange> &runs, const char *when, const QString &where)
{
    check(!TextUnits::hasLoneSurrogate(text), "half of a surrogate pair in a block", QString::fromLatin1(when) + where);
    check(!text.contains(QLatin1Char('\r')), "carriage return in a block", QString::fromLatin1(when) + where);
    for (const TextFormatRange &run : runs) {
        // The sum is made in 64 bits, as a start of 2147483647 and a length of 1 would overflow an
        // int. An empty run at the very end passes: 5+0 in 5 characters.
        const bool inside = run.start >= 0 && run.length >= 0 && qint64(run.start) + run.length <= text.size();
        check(inside, "formatting run outside its text",
              QStringLiteral("%1 %2: run %3+%4 in %5 characters").arg(QString::fromLatin1(when), where)
                  .arg(run.start).arg(run.length).arg(text.size()));
    }
}

} // namespace

void checkScript(const ScreenplayEditor &editor, const char *when)
{
    // check does not return when a rule is broken, so later steps may lean on earlier ones:
    // blocks.at(caretBlock) is reached only after the index has been tested.
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    check(!blocks.isEmpty(), "empty block list", QString::fromLatin1(when));
    for (int i = 0; i < blocks.size(); ++i)
        checkText(blocks.at(i).text(), blocks.at(i).formatRanges(), when, QStringLiteral(" block %1").arg(i));
    // The columns' blocks are kept apart from the main list, so they need their own pass under the
    // same text rules.
    for (auto it = editor.dualDialogues().cbegin(); it != editor.dualDialogues().cend(); ++it) {
        for (const ScreenplayBlock &b : it.value().left + it.value().right)
            checkText(b.text(), b.formatRanges(), when, QStringLiteral(" column block %1").arg(b.blockId()));
    }
    const int caretBlock = editor.cursorBlock();
    check(caretBlock >= 0 && caretBlock < blocks.size(), "caret outside the blocks", QString::fromLatin1(when));
    const QString &caretText = blocks.at(caretBlock).text();
    // A position is accepted when snapping leaves it where it is.
    check(TextUnits::snapped(caretText, editor.cursorPos()) == editor.cursorPos(), "caret outside its text",
          QStringLiteral("%1: caret %2 in %3 characters").arg(QString::fromLatin1(when)).arg(editor.cursorPos()).arg(caretText.size()));
    // Two negative ends mean that nothing is selected. One negative end beside a set one, such as
    // anchor 2 and end -1, goes in and fails the next check.
    if (editor.selectionAnchorBlock() >= 0 || editor.selectionEndBlock() >= 0) {
        const int a = editor.selectionAnchorBlock();
        const int e = editor.selectionEndBlock();
        check(a >= 0 && e >= 0 && a < blocks.size() && e < blocks.size(), "selection outside the blocks",
              QString::fromLatin1(when));
        check(TextUnits::snapped(blocks.at(a).text(), editor.selectionAnchorPos()) == editor.selectionAnchorPos()
                  && TextUnits::snapped(blocks.at(e).text(), editor.selectionEndPos()) == editor.selectionEndPos(),
              "selection end outside its text", QString::fromLatin1(when));
    }
}

void checkProjectIds(const ScreenplayEditor &editor, const char *when)
{
    const QStringList broken = ProjectInvariants::idViolations(editor);
    check(broken.isEmpty(), "an unsound id", QString::fromLatin1(when) + QStringLiteral(":\n")
                                                  + ProjectInvariants::report(broken));
    // No counter starts a session past the ceiling.
    QList<int> counters{editor.nextBlockId()};
    // The beat, alt and revision counters are reached through pointers that may be null; those are
    // then left out of the test.
    if (const int *beats = editor.nextBeatIdCounter())
        counters.append(*beats);
    if (const AltRail *rail = editor.altRail())
        counters.append(rail->nextAltId());
    if (const ScreenplayDocument *document = editor.document())
        counters << document->nextRevisionId() << document->nextRevisionReleaseId();
    // A counter holds the next id to hand out, so one past the highest id is still in order.
    for (const int counter : std::as_const(counters))
        check(counter <= IdRenumbering::Highest + 1, "a counter past the ceiling",
              QStringLiteral("%1: %2").arg(QString::fromLatin1(when)).arg(counter));
}

QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> x = a.split('\n');
    const QList<QByteArray> y = b.split('\n');
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        // Both texts go into one arg() call, so a "%3" inside a file is not taken for a
        // placeholder.
        if (x.value(i) != y.value(i))
            return QStringLiteral("line %1:\n%2\n%3").arg(i + 1).arg(QString::fromUtf8(x.value(i)), QString::fromUtf8(y.value(i)));
    }
    return QString();
}

QString describe(const QList<ScreenplayBlock> &blocks, const QHash<int, DualDialogueData> &dual)
{
    QStringList lines;
    auto line = [&lines](const QString &indent, const ScreenplayBlock &b) {
        QStringList runs;
        for (const TextFormatRange &r : b.formatRanges()) {
            // A bold run of four characters from the start at size 12, with neither colour set,
            // reads "0+4b 12 - -".
            runs.append(QStringLiteral("%1+%2%3%4%5 %6 %7 %8").arg(r.start).arg(r.length)
                            .arg(r.bold ? "b" : "", r.italic ? "i" : "", r.underline ? "u" : "")
                            .arg(r.pointSize)
                            .arg(r.textColor.isValid() ? r.textColor.name(QColor::HexArgb) : QStringLiteral("-"),
                                 r.highlightColor.isValid() ? r.highlightColor.name(QColor::HexArgb) : QStringLiteral("-")));
        }
        // Line breaks are escaped so that a block keeps to one line of the result.
        lines.append(QStringLiteral("%1%2 %3 \"%4\" [%5]").arg(indent).arg(b.blockId())
                         .arg(blockTypeKeyword(b.type()), QString(b.text()).replace(QLatin1Char('\n'), QStringLiteral("\\n")), runs.join(QLatin1Char(','))));
    };
    // Remembers which ids were printed, so that columns whose id belongs to no block can be found
    // afterwards.
    QSet<int> shown;
    for (const ScreenplayBlock &b : blocks) {
        line(QString(), b);
        shown.insert(b.blockId());
        const auto it = dual.constFind(b.blockId());
        if (it != dual.constEnd()) {
            for (const ScreenplayBlock &c : it->left)
                line(QStringLiteral("    L "), c);
            for (const ScreenplayBlock &c : it->right)
                line(QStringLiteral("    R "), c);
        }
    }
    for (auto it = dual.cbegin(); it != dual.cend(); ++it) {
        if (shown.contains(it.key()))
            continue;
        lines.append(QStringLiteral("columns of %1, which no block has:").arg(it.key()));
        for (const ScreenplayBlock &c : it->left + it->right)
            line(QStringLiteral("    "), c);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Bytes::text(int maximum)
{
    // One byte picks the length, in [0, maximum]: with a maximum of 10, a byte of 14 gives 14 % 11
    // = 3. The loop also stops where the input ends, as next() would go on giving zeros.
    const int length = below(maximum + 1);
    QByteArray bytes;
    for (int i = 0; i < length && !atEnd(); ++i)
        bytes.append(char(next()));
    // Bytes that are not valid UTF-8 come out as replacement characters, so the result is still
    // proper Unicode text.
    return QString::fromUtf8(bytes);
}

} // namespace Fuzz
