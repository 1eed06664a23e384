#pragma once

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "support/wiredproject.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: the application they run in, the project
// objects as the main window wires them, the invariants every script must
// keep, and a reader that turns the fuzzer's bytes into choices.
namespace Fuzz {

// A GUI application on the offscreen platform with the program's fonts,
// settings and files kept in a private folder, and every modal menu or box
// answered at once (by the choice set with setNextChoice) so that nothing
// waits for a person.
void initialize(int *argc, char ***argv);

// The menu entry or box button the next modal picks, counted modulo the
// entries it offers.
void setNextChoice(int choice);

// A folder of this process for files written during a run.
QString scratchPath(const QString &name);
// The bytes as a file of that folder; its path, or empty when it could not
// be written.
QString writeScratchFile(const QString &name, const QByteArray &bytes);

// Reports a broken invariant with what was found and stops the process,
// so that the fuzzer keeps the input.
[[noreturn]] void fail(const char *what, const QString &detail = QString());
inline void check(bool condition, const char *what, const QString &detail = QString())
{
    if (!condition)
        fail(what, detail);
}

// One project as the main window wires it (the tests' own).
using Project = WiredProject;

// What a script must always be: at least one block, every formatting run
// inside its text, no half of a surrogate pair anywhere, no carriage
// return, the caret and the text selection inside the blocks and never
// between the halves of a character.
void checkScript(const ScreenplayEditor &editor, const char *when);

// Every id of the open project is sound (ProjectInvariants::idViolations)
// and no counter stands past the ceiling of ids read.
void checkProjectIds(const ScreenplayEditor &editor, const char *when);

// Where two files first differ, readable.
QString firstDifference(const QByteArray &a, const QByteArray &b);

// Blocks (ids, types, texts, runs) and dual-dialogue columns, readable.
QString describe(const QList<ScreenplayBlock> &blocks, const QHash<int, DualDialogueData> &dual);

// Consumes the fuzzer's input from the front.
class Bytes
{
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    uint8_t next() { return atEnd() ? 0 : m_data[m_pos++]; }
    // A value in [0, n).
    int below(int n) { return n <= 0 ? 0 : int(next()) % n; }
    // Up to `maximum` bytes as UTF-8 text.
    QString text(int maximum);

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace Fuzz

// Every target starts the same application before the first input.
#define QUILLANE_FUZZ_INITIALIZE()                                                                 \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                   \
    {                                                                                              \
        Fuzz::initialize(argc, argv);                                                              \
        return 0;                                                                                  \
    }
