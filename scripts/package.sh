#!/usr/bin/env bash
# Builds the Debian package from this tree and checks it as the distribution
# does: lintian, the desktop entry, the AppStream metainfo and the manual
# pages; then unpacks it and starts the programs from there. The packages end
# up in build-package/ (PACKAGE_DIR to choose another folder).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out=${PACKAGE_DIR:-$top/build-package}
jobs=${JOBS:-2}
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work" "$out/source"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

echo "== Debian package: build"
# dpkg-buildpackage writes its results next to the source folder, so the
# source is copied into a folder of its own, without build folders. The
# folder's path stays the same from run to run, so a compiler cache hits.
rm -rf "$out/source"
rm -f "$out"/zeph_* "$out"/zeph-dbgsym_*
mkdir -p "$out/source/zeph"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./out -cf - . |
  tar -C "$out/source/zeph" -xf -
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
if ! (cd "$out/source/zeph" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
  >"$work/build.log" 2>&1; then
  tail -n 80 "$work/build.log"
  fail "dpkg-buildpackage failed"
fi
mv "$out"/source/zeph_* "$out"/source/zeph-dbgsym_* "$out"/
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/zeph_${version}_$arch.deb"
[ -e "$deb" ] || fail "no package $(basename "$deb")"
[ -n "$(ls "$out"/zeph-dbgsym_"$version"_*.deb 2>/dev/null)" ] || fail "no debug symbols package"
ls "$out"/zeph*

echo "== lintian"
lintian --fail-on error,warning --display-info "$out/zeph_${version}_$arch.changes" || fail "lintian reports errors or warnings"

echo "== the package's contents"
root="$work/root"
dpkg-deb -x "$deb" "$root"

for entry in "$root"/usr/share/applications/*.desktop; do
  [ -e "$entry" ] || fail "no desktop entry in the package"
  report=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$report" ] || echo "$report"
  ! grep -q -E ': (error|warning): ' <<<"$report" || fail "desktop-file-validate: $(basename "$entry")"
done

for program in "$root"/usr/bin/*; do
  page="$root/usr/share/man/man1/$(basename "$program").1.gz"
  [ -e "$page" ] || fail "$(basename "$program") has no manual page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
done
[ -e "$root/usr/share/bash-completion/completions/zeph-cli" ] || fail "no bash completion"

echo "== the programs start from the package"
said=$("$root/usr/bin/zeph-cli" --version)
[ "$said" = "zeph-cli $version" ] || fail "zeph-cli --version says '$said', the package is $version"
echo "$said"

# The editor on a headless X server, with settings of its own, until its main
# window shows; then it is closed.
mkdir -p "$work/home"
if ! (cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1" & editor=$!
    timeout 30 xdotool search --sync --onlyvisible --name "Programmable Keyboard" >/dev/null
    shown=$?
    kill "$editor" 2>/dev/null
    wait "$editor" 2>/dev/null
    exit "$shown"' _ "$root/usr/bin/ZEPH"); then
  fail "ZEPH from the package shows no main window"
fi
echo "ZEPH shows its main window"
shopt -s nullglob
metainfo=("$root"/usr/share/metainfo/*.xml)
shopt -u nullglob
((${#metainfo[@]})) || fail "no AppStream metainfo file in the package (usr/share/metainfo)"
echo "== AppStream metainfo"
for file in "${metainfo[@]}"; do
  # Errors and warnings fail the validation; hints are shown.
  appstreamcli validate --no-net "$file" || fail "appstreamcli validate: $(basename "$file")"
done

echo "== Debian package: $out"
