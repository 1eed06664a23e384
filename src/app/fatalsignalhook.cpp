/*
 * Leaves a readable report behind when the process dies of a fatal signal. install() does all the
 * work that needs Qt or memory, publishes the result through an atomic pointer and then registers
 * the handler. The handler lets one thread through, recreates the folder, formats into the
 * prepared buffer, writes the file and raises the signal again with its default action. Code
 * reached from the handler must not allocate, take a lock or make a QByteArray detach.
 */
#include "app/fatalsignalhook.h"

#include <QFile>

#include <atomic>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Room for the date, the code and the address lines around the fixed ones.
constexpr std::size_t kVariableRoom = 256;

// Everything the handler touches, made once at install and never freed, so
// that a crash during shut-down still finds it.
struct Prepared
{
    QByteArray folder;
    QByteArray reportPath;
    FatalSignalHook::ReportLines lines;
    QByteArray reportBuffer;
    // Writable pointers taken at install, so the handler never detaches.
    char *folderChars = nullptr; // cut short in place, one parent at a time
    char *reportChars = nullptr;
};

std::atomic<Prepared *> g_prepared{nullptr};
// Set by the first fatal signal and never cleared, since the process ends afterwards.
std::atomic_flag g_entered = ATOMIC_FLAG_INIT;
alignas(16) char g_alternateStack[64 * 1024];

// Appends to a fixed buffer, dropping what does not fit.
class Writer
{
public:
    Writer(char *buffer, std::size_t size) : m_buffer(buffer), m_size(size) {}

    // When the buffer is full the rest is dropped and later calls add nothing. No terminating zero
    // is written; length() tells how much is valid.
    void text(const char *text, std::size_t length)
    {
        for (std::size_t i = 0; i < length && m_length < m_size; ++i)
            m_buffer[m_length++] = text[i];
    }
    void text(const char *text)
    {
        std::size_t length = 0;
        while (text[length])
            ++length;
        // The parameter hides the method's name, hence the explicit this.
        this->text(text, length);
    }
    void decimal(std::int64_t value, int digits)
    {
        // Digits come out lowest first and are then copied backwards. Zeros pad up to the wanted
        // width, so 7 with two digits gives "07". At most 20 digits and a sign fit into the 24
        // characters.
        char out[24];
        int n = 0;
        std::uint64_t v = value < 0 ? std::uint64_t(-value) : std::uint64_t(value);
        do {
            out[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 20);
        while (n < digits)
            out[n++] = '0';
        if (value < 0)
            out[n++] = '-';
        while (n > 0)
            text(&out[--n], 1);
    }
    void hex(std::uint64_t value)
    {
        // A 64-bit value has at most 16 hexadecimal digits. There is no padding: 11 gives "B", and
        // 0 still gives "0".
        char out[16];
        int n = 0;
        do {
            out[n++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value);
        while (n > 0)
            text(&out[--n], 1);
    }
    std::size_t length() const { return m_length; }

private:
    char *m_buffer;
    std::size_t m_size;
    std::size_t m_length = 0;
};

// "yyyy-MM-ddTHH:mm:ssZ", as Qt writes a UTC time in ISO 8601; the civil
// date from days since 1970 without the C library, which may lock.
void writeIsoUtc(Writer &out, std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so times before 1970 need a correction: -1 becomes day -1 with
    // 86399 seconds, which is 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Years are counted from 1 March, which puts the leap day at the very end, and are grouped in
    // eras of 400 years or 146097 days. Day 19782 gives z 739250, era 5 and day 8765 of that era.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. In the example 8765 - 6 = 8759 gives year
    // 23, and the next line gives day 365 of that year.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March and month 11 is February; five months from March on have 153 days. Day 365
    // gives month 11 and day 29, so the example ends as 2024-02-29.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    out.decimal(year, 4);
    out.text("-");
    out.decimal(month, 2);
    out.text("-");
    out.decimal(day, 2);
    out.text("T");
    out.decimal(rest / 3600, 2);
    out.text(":");
    out.decimal(rest / 60 % 60, 2);
    out.text(":");
    out.decimal(rest % 60, 2);
    out.text("Z");
}

// The instruction that was running when the signal came.
std::uint64_t instructionAddress(const siginfo_t *info, const void *context)
{
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    if (uc)
        return std::uint64_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    if (uc)
        return std::uint64_t(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    if (uc)
        return std::uint64_t(uc->uc_mcontext.pc);
#else
    (void)uc;
#endif
    // Reached on other processors or without a context. For SIGSEGV this is the memory address
    // that was touched, not the instruction.
    return info ? std::uint64_t(reinterpret_cast<std::uintptr_t>(info->si_addr)) : 0;
}

void makeFolders(Prepared &prepared)
{
    char *path = prepared.folderChars;
    const std::size_t length = std::size_t(prepared.folder.size());
    // Starts after the leading slash. For "/a/b" it creates "/a" and then, after the loop, "/a/b".
    // Results are ignored because existing folders also make mkdir fail; a real failure shows when
    // the report is opened.
    for (std::size_t i = 1; i < length; ++i) {
        if (path[i] == '/') {
            path[i] = '\0';
            mkdir(path, 0777);
            path[i] = '/';
        }
    }
    mkdir(path, 0777);
}

void writeAll(int fd, const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        // An interrupted write has stored nothing and is tried again; a partial one continues with
        // the remaining bytes.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= std::size_t(written);
    }
}

void writeReport(Prepared &prepared, int signalNumber, std::uint64_t address)
{
    makeFolders(prepared);
    // A report from an earlier crash is replaced. If the open fails, the handler still goes on to
    // end the process.
    const int fd = open(prepared.reportPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        0666);
    if (fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::size_t length = FatalSignalHook::formatReport(
        prepared.reportChars, std::size_t(prepared.reportBuffer.size()), prepared.lines,
        std::int64_t(now.tv_sec), std::uint32_t(signalNumber), address);
    writeAll(fd, prepared.reportChars, length);
    close(fd);
}

void onFatalSignal(int signalNumber, siginfo_t *info, void *context)
{
    // The path and report buffers exist only once, so a second thread must not get past this
    // point.
    if (g_entered.test_and_set()) {
        // Another thread is writing the report and will end the process.
        for (;;)
            pause();
    }
    if (Prepared *prepared = g_prepared.load())
        writeReport(*prepared, signalNumber, instructionAddress(info, context));

    // Die of the same signal: it stays blocked until the handler returns,
    // then the default action ends the process.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    raise(signalNumber);
}

} // namespace

void FatalSignalHook::install(const QString &folder, const QString &reportPath,
                              const ReportLines &lines)
{
    auto *prepared = new Prepared;
    prepared->folder = QFile::encodeName(folder);
    prepared->reportPath = QFile::encodeName(reportPath);
    prepared->lines = lines;
    // The variable lines need about 96 bytes: 31 for the date line, up to 26 for the code and up
    // to 39 for the address. That leaves ample room, so the report is not cut.
    prepared->reportBuffer =
        QByteArray(lines.head.size() + lines.tail.size() + qsizetype(kVariableRoom), '\0');
    // data() detaches now if it must, while allocating is still allowed. The arrays must not be
    // changed afterwards, or these pointers go stale.
    prepared->folderChars = prepared->folder.data();
    prepared->reportChars = prepared->reportBuffer.data();
    // The earlier preparation stays allocated: a handler may still read it.
    g_prepared.store(prepared);

    stack_t stack = {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    // An alternate stack is set per thread, so this one serves the thread that calls install().
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // The handlers are registered last, so the first signal they catch already finds the prepared
    // data and the stack in place.
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
}

std::size_t FatalSignalHook::formatReport(char *buffer, std::size_t size, const ReportLines &lines,
                                          std::int64_t unixSeconds, std::uint32_t code,
                                          std::uint64_t address)
{
    // Time, code and address come in as arguments, so the same input gives the same bytes. A
    // buffer that is too small loses the end of the report.
    Writer out(buffer, size);
    out.text(lines.head.constData(), std::size_t(lines.head.size()));
    out.text("Date: ");
    writeIsoUtc(out, unixSeconds);
    out.text(" UTC\n");
    out.text(lines.tail.constData(), std::size_t(lines.tail.size()));
    out.text("Exception Code: 0x");
    // The signal number is printed in hexadecimal, so 11 appears as 0xB.
    out.hex(code);
    out.text("\nException Address: 0x");
    out.hex(address);
    out.text("\n");
    return out.length();
}
