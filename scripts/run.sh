#!/usr/bin/env bash
# Installs what is missing, builds Quillane and starts it. Arguments go to
# the program (for example the path of a .qlne project). It opens a window,
# so it needs a display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quillane

exec build/src/quillane "$@"
