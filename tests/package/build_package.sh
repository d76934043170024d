#!/usr/bin/env bash
# Builds the Debian package from this build with CPack into OUT/, checks it with lintian (no
# errors; warnings and notes are printed) and unpacks its contents into OUT/root for the checks
# that follow.
# Usage: build_package.sh BUILD-FOLDER OUT-FOLDER
set -euo pipefail
build="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
debs=("$out"/metrivo_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "build_package: expected one metrivo_<version>_<arch>.deb in $out" >&2
    ls -l "$out" >&2
    exit 1
}
deb="${debs[0]}"
echo "build_package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends

# Lintian refuses nothing as root but says so on stderr; its findings go to stdout.
lintian --fail-on error --info "$deb" 2>/dev/null | tee "$out/lintian.txt"
echo "build_package: lintian found no errors"

dpkg-deb -x "$deb" "$out/root"
echo "build_package: unpacked into $out/root"
