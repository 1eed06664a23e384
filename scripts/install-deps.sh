#!/usr/bin/env bash
# Installs everything Quillane needs to build, test and run on Debian 12.
# Idempotent: packages already present are not touched, and the font
# package is fetched only when the cache does not hold a verified copy.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libgl-dev
    fonts-liberation2 wamerican
    poppler-utils xvfb xauth imagemagick xdotool
    libbenchmark-dev time
    # clang's libFuzzer and sanitizers, and llvm-symbolizer, for scripts/fuzz.sh
    clang-14 libclang-rt-14-dev llvm-14
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# npm fetches the screenplay font; any working npm will do.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Courier Prime, the screenplay font, comes from the npm registry.
"$(dirname "$0")/fetch-fonts.sh"
