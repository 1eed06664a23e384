#!/usr/bin/env bash
# Fetches the Courier Prime font package into a cache folder outside the
# source tree and checks its checksum. The build embeds the TTFs from there.
set -euo pipefail

package="@expo-google-fonts/courier-prime@0.4.1"
tarball="expo-google-fonts-courier-prime-0.4.1.tgz"
sha256="c85b63713b7c69dc371de8985ad1f89f5a66c4ffe35b9944e8ab579dd8beeb07"
cache="${QUILLANE_FONT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillane}"

mkdir -p "$cache"
if [ -f "$cache/$tarball" ] && echo "$sha256  $cache/$tarball" | sha256sum -c --status; then
    exit 0
fi

rm -f "$cache/$tarball"
(cd "$cache" && npm pack --silent "$package" >/dev/null)
if ! echo "$sha256  $cache/$tarball" | sha256sum -c --status; then
    echo "The font package $package does not have the expected checksum." >&2
    rm -f "$cache/$tarball"
    exit 1
fi
echo "Fetched $package into $cache"
