#!/usr/bin/env bash
# Installs what is missing, builds Quillane twice (a normal build and one
# with AddressSanitizer and UBSan) and runs every test headless in both,
# then runs every fuzz target of fuzz/ for a minute (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Line tables are all a failing test or a sanitizer backtrace needs; full
# debug info in every statically linked test made the two builds 25 GB.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Leak checking stays off: Qt's own start-up allocations are never freed.
# Any other sanitizer report fails the test that triggered it.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLANE_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every fuzz target for a minute, four at a time; a finding fails the run.
scripts/fuzz.sh "${FUZZ_SECONDS:-60}" 4
