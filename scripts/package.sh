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
# The changelog's date is the time every packaged file gets; a date still to
# come leaves files made before it with their own times, and two builds differ.
released=$(dpkg-parsechangelog -l debian/changelog -S Timestamp)
if [ "$released" -gt "$(date +%s)" ]; then
  echo "package: debian/changelog's latest entry is dated in the future" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work" "$out/source" "$out/rebuild"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

# dpkg-buildpackage writes its results next to the source folder, so the
# source is copied into a folder of its own, without build folders. The
# folder's path stays the same from run to run, so a compiler cache hits.
# build NAME OPTIONS: builds the packages from a copy in $out/NAME/zeph.
build() {
  local name=$1 options=$2
  rm -rf "${out:?}/$name"
  mkdir -p "$out/$name/zeph"
  tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./out -cf - . |
    tar -C "$out/$name/zeph" -xf -
  if ! (cd "$out/$name/zeph" && DEB_BUILD_OPTIONS="parallel=$jobs $options" \
    dpkg-buildpackage -us -uc -b) >"$work/$name.log" 2>&1; then
    tail -n 80 "$work/$name.log"
    fail "dpkg-buildpackage failed in $name"
  fi
}

echo "== Debian package: build, with the core and command-line tests"
rm -f "$out"/zeph_* "$out"/zeph-dbgsym_* "$out"/zeph-simulator_* "$out"/zeph-simulator-dbgsym_*
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
build source ""
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$work/source.log" || fail "the package build ran no tests"
mv "$out"/source/zeph_* "$out"/source/zeph-dbgsym_* "$out"/source/zeph-simulator_* \
  "$out"/source/zeph-simulator-dbgsym_* "$out"/
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/zeph_${version}_$arch.deb"
simdeb="$out/zeph-simulator_${version}_$arch.deb"
[ -e "$deb" ] || fail "no package $(basename "$deb")"
[ -e "$simdeb" ] || fail "no package $(basename "$simdeb")"
[ -n "$(ls "$out"/zeph-dbgsym_"$version"_*.deb 2>/dev/null)" ] || fail "no debug symbols package"
ls "$out"/zeph*

# A distribution rebuilds the package elsewhere and must get the same bytes:
# the same tree is built again in another folder, without the tests, and
# every package must come out identical.
echo "== Debian package: built again in another folder"
build rebuild "nocheck"
! grep -q 'tests passed' "$work/rebuild.log" || fail "DEB_BUILD_OPTIONS=nocheck still ran the tests"
for again in "$out"/rebuild/*.deb; do
  first="$out/$(basename "$again")"
  [ -e "$first" ] || fail "the rebuild made $(basename "$again"), the first build did not"
  if ! cmp -s "$first" "$again"; then
    if command -v diffoscope >/dev/null; then
      diffoscope "$first" "$again" | head -n 200 || true
    else
      cmp "$first" "$again" || true
    fi
    fail "$(basename "$again") differs between two builds of one tree in two folders"
  fi
  echo "$(basename "$again"): identical"
done
rm -rf "${out:?}/rebuild"

echo "== the product holds no test tool"
product=$(dpkg-deb -c "$deb")
simulator=$(dpkg-deb -c "$simdeb")
! grep -E 'zeph-kbsim|hidsim|sim\.conf' <<<"$product" || fail "the zeph package holds the simulator"
for file in usr/bin/zeph-kbsim usr/share/man/man1/zeph-kbsim.1.gz \
  "usr/lib/$(dpkg-architecture -q DEB_HOST_MULTIARCH)/zeph-simulator/libzeph-hidsim.so" \
  usr/share/doc/zeph-simulator/examples/sim.conf; do
  grep -q " \./$file\$" <<<"$simulator" || fail "zeph-simulator lacks $file"
done

echo "== lintian"
lintian --fail-on error,warning --display-info "$out/zeph_${version}_$arch.changes" || fail "lintian reports errors or warnings"

echo "== the package's contents"
root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$simdeb" "$root"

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
