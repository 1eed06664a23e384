#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release mode and runs
# them all, then times pdfbench on the longest real FDX file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLANE_BUILD_BENCH=ON -DQUILLANE_BUILD_TESTS=OFF
cmake --build build-bench -j "$(nproc)"

for bench in build-bench/bench/bench_*; do
    "$bench"
done

fdx=../shared/data/fdx/Big-Fish.fdx
if [ -f "$fdx" ]; then
    out=$(mktemp --suffix=.pdf)
    /usr/bin/time -f "pdfbench: %e s, peak memory %M KiB" build-bench/bench/pdfbench "$fdx" "$out"
    rm -f "$out"
fi
