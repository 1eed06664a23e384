#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Writes the crash report when the process dies of a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL or SIGABRT), then lets it die by that same signal.
// A dying process may hold any lock, so everything the handler needs is
// prepared by install(): it only formats into fixed buffers and calls
// async-signal-safe system functions (mkdir, open, write, close).
class FatalSignalHook
{
public:
    // The report's fixed lines: `head` goes before the date line, `tail`
    // after it and before the signal's code and address.
    struct ReportLines
    {
        QByteArray head;
        QByteArray tail;
    };

    // Installs the handler on an alternate stack (a stack overflow leaves no
    // room on the normal one). A later call replaces what an earlier one
    // prepared.
    static void install(const QString &folder, const QString &reportPath, const ReportLines &lines);

    // The whole report for a signal: the head, "Date: " with the UTC time
    // in ISO 8601 and " UTC", the tail, then "Exception Code: 0x" and
    // "Exception Address: 0x" in upper-case hexadecimal. Writes at most
    // `size` bytes and returns how many; allocates nothing.
    static std::size_t formatReport(char *buffer, std::size_t size, const ReportLines &lines,
                                    std::int64_t unixSeconds, std::uint32_t code,
                                    std::uint64_t address);
};
