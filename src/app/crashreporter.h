#pragma once

// The crash reporter's two places in start-up. Writing a report after a
// crash and offering it at the next start are not built yet: both calls do
// nothing for now, so start-up already runs them in their final order.
class CrashReporter
{
public:
    // Sets up the crash folder, the fatal-signal hook and the session
    // marker. Does nothing yet.
    static void initialize();

    // When an earlier run left a report, asks whether to send, view or
    // discard it. Does nothing yet.
    static void offerPendingReport();
};
