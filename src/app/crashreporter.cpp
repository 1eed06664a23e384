#include "app/crashreporter.h"

void CrashReporter::initialize() {}

void CrashReporter::offerPendingReport() {}
