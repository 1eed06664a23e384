#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and
# UBSan) in build-fuzz and runs each for a bounded time, a few at once.
# Any finding (a crash, a sanitizer report, a broken invariant, an input
# that takes too long) fails the run; the input is kept under
# build-fuzz/findings/ and the log beside it.
#
#   scripts/fuzz.sh [seconds per target] [targets at once] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
parallel=${2:-2}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(projectreader fdximport pasterecognizer editor wholeprogram production)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUILLANE_FUZZ=ON -DQUILLANE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# Qt's start-up allocations are never freed: leak checking stays off.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Files the targets write during a run go to memory where there is some.
scratch=$(mktemp -d /dev/shm/quillane-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QUILLANE_FUZZ_SCRATCH=$scratch

declare -A max_len=([projectreader]=8192 [fdximport]=12288 [pasterecognizer]=4096 [editor]=512 [wholeprogram]=8192 [production]=512)
# The whole-program open reads project files as the project reader does:
# it shares that reader's seeds and dictionary, and starts from the damaged
# projects the tests keep too.
declare -A seeds=([wholeprogram]="fuzz/corpus/projectreader tests/data/projects")
declare -A dictionary=([wholeprogram]=projectreader)
findings=build-fuzz/findings
mkdir -p "$findings"

run() {
    local target=$1
    # New inputs go to a working corpus in the build tree; the seeds in
    # fuzz/corpus/ are only read.
    local work=build-fuzz/corpus/$target
    mkdir -p "$work"
    local dict=()
    local words=fuzz/${dictionary[$target]:-$target}.dict
    [ -f "$words" ] && dict=(-dict="$words")
    local seed_dirs
    read -r -a seed_dirs <<< "${seeds[$target]:-fuzz/corpus/$target}"
    if build-fuzz/fuzz/fuzz_"$target" "$work" "${seed_dirs[@]}" "${dict[@]}" \
        -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=20 -rss_limit_mb=2560 \
        -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        >"$findings/$target.log" 2>&1; then
        echo "fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$findings/$target.log" | grep -o '[0-9]*$') inputs, nothing found"
    else
        echo "fuzz $target: FINDING (log $findings/$target.log)"
        grep -m3 -E 'INVARIANT BROKEN|ERROR: |SUMMARY' "$findings/$target.log" || true
        return 1
    fi
}

status=0
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    run "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
