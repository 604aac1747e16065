#!/usr/bin/env bash
# Cross-builds the project for 64-bit Windows with Debian's MinGW-w64 compiler
# and runs it under Wine (Debian 12).
#
#   scripts/windows.sh deps    installs the cross tools and Wine (as root, or
#                              through sudo), then builds the libraries the
#                              programs link for Windows into a cached prefix
#   scripts/windows.sh build   builds the programs and their tests in build-windows/
#   scripts/windows.sh test    runs the tests under Wine
#   scripts/windows.sh pack    packs dist/zeph-windows-x64.zip
#   scripts/windows.sh         all of it: deps, build, test and pack
#
# The libraries are built from Debian's own source packages into
# ${ZEPH_WINDOWS_CACHE:-$HOME/.cache/zeph-windows}/<key>/prefix, where <key>
# follows the source versions, the cross compiler's version and the build
# options below; a later run with the same inputs reuses that prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
jobs=${JOBS:-2}
cache=${ZEPH_WINDOWS_CACHE:-$HOME/.cache/zeph-windows}
toolchain=$top/cmake/toolchains/mingw-w64-x86_64.cmake

# Debian packages of the cross build. The -posix compiler is the one whose
# libstdc++ has std::thread; Xvfb and its helpers run the window programs.
packages=(
  g++-mingw-w64-x86-64-posix        # the cross compiler, windres and the MinGW-w64 runtime
  wine64 wine                       # runs the Windows programs and their tests
  zip                               # the Windows archive
  dpkg-dev                          # apt-get source unpacks and patches with dpkg-source
  cmake ninja-build make            # the libraries' own build systems
  xvfb xauth xdotool                # the window programs' tests on a headless display
)

# The source packages, in build order: each one finds the ones before it in
# the prefix. Debian's wxWidgets has its bundled libraries removed, so zlib,
# libpng and expat are built here for wx to use.
sources=(zlib libpng1.6 expat wxwidgets3.2 hidapi googletest)

# wxWidgets: a static MSW build with the libraries the programs link
# (xrc html xml adv core base), PNG support for their icon and nanosvg for
# the editor's toolbar pictures (SVG in zeph.xrc); every part they do not use
# is left out, which also shortens the build (--disable-svg leaves out only
# wxSVGFileDC, the SVG writer).
wx_options=(
  --with-msw --disable-shared --enable-unicode
  --with-zlib=sys --with-libpng=sys --with-expat=sys
  --without-libjpeg --without-libtiff --without-liblzma --without-libcurl
  --without-opengl --without-regex --disable-svg
  --disable-webview --disable-mediactrl --disable-stc --disable-richtext
  --disable-ribbon --disable-propgrid --disable-aui
  --disable-debugreport --disable-sound --disable-joystick --disable-webrequest
  --disable-secretstore --disable-sockets --disable-ipc --disable-protocols --disable-url
  --disable-fs_inet --disable-dialupman --disable-taskbaricon --disable-notifmsg
  --disable-tests --disable-precomp-headers
)
# hidapi: the Windows backend as hidapi.dll with its import library, so that
# a simulated hidapi.dll beside a program replaces it.
hidapi_options=(-DBUILD_SHARED_LIBS=ON -DHIDAPI_WITH_TESTS=OFF -DHIDAPI_BUILD_HIDTEST=OFF)
# GoogleTest: static, with gmock, on the Win32 threading that a test program
# including the headers assumes too.
gtest_options=(-DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  -Dgtest_disable_pthreads=ON)
# zlib, libpng, expat: static libraries. Debian's fixes to
# expat test "XML_DTD == 1", the value its autotools build gives; expat's CMake
# build would define XML_DTD empty, so the compiler is given it instead.
expat_options=(-DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
  -DEXPAT_DTD=OFF -DCMAKE_C_FLAGS=-DXML_DTD=1)
png_options=(--disable-shared --enable-static)

fail() {
  echo "windows: $*" >&2
  exit 1
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# Wine's first start makes its prefix; without a display it must not offer to
# install Mono and Gecko, which nothing here needs.
wine_environment() {
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Makes Wine's prefix now, once, rather than in the first test that runs a
# program.
prepare_wine() {
  wine_environment
  local wineprefix=${WINEPREFIX:-$HOME/.wine}
  [ -f "$wineprefix/system.reg" ] && return 0
  echo "== making Wine's prefix in $wineprefix"
  wineboot --init || fail "Wine could not make its prefix in $wineprefix"
  # The registry is written out when Wine's server stops.
  wineserver --wait
  [ -f "$wineprefix/system.reg" ] || fail "Wine made no registry in $wineprefix"
}

# Where the release's binary packages come from, as one-line deb-src entries:
# every deb entry of this release in debian.sources (deb822) or sources.list.
release_source_entries() {
  local codename=$1
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    awk -v release="$codename" '
      function flush() {
        if (is_deb && uris != "" && suites != "") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++)
            for (j = 1; j <= m; j++)
              if (s[j] == release || index(s[j], release "-") == 1)
                print "deb-src" (key != "" ? " [signed-by=" key "]" : "") " " u[i] " " s[j] " " comps
        }
        is_deb = 0; uris = ""; suites = ""; comps = ""; key = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        field = $1; sub(/:$/, "", field); $1 = ""; sub(/^ +/, "")
        if (field == "Types") is_deb = ($0 ~ /(^| )deb( |$)/)
        else if (field == "URIs") uris = $0
        else if (field == "Suites") suites = $0
        else if (field == "Components") comps = $0
        else if (field == "Signed-By") key = $0
      }
      END { flush() }' "$deb822"
  fi
  if [ -f /etc/apt/sources.list ]; then
    awk -v release="$codename" '
      $1 == "deb" {
        suite = ($2 ~ /^\[/) ? $4 : $3
        if (suite == release || index(suite, release "-") == 1) { $1 = "deb-src"; print }
      }' /etc/apt/sources.list
  fi
}

# True when apt already has a deb-src entry for this release.
has_release_source_entry() {
  local codename=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -Eq "^[[:space:]]*deb-src[[:space:]].*[[:space:]]$codename([[:space:]-]|$)" "$file" &&
      return 0
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v release="$codename" '
      /^[[:space:]]*$/ { if (src && rel) found = 1; src = 0; rel = 0; next }
      /^Types:/ && / deb-src( |$)/ { src = 1 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == release || index($i, release "-") == 1) rel = 1 }
      END { if (src && rel) found = 1; exit !found }' "$file" && return 0
  done
  return 1
}

# Installs what is missing and adds the release's deb-src entries (in a file
# of our own) when apt has none; the package lists are refreshed only then.
install_tools() {
  local missing=() p codename entries list update=0
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # shellcheck source=/dev/null
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || fail "/etc/os-release names no release (VERSION_CODENAME)"
  list=/etc/apt/sources.list.d/zeph-windows-sources.list
  if ! has_release_source_entry "$codename"; then
    entries=$(release_source_entries "$codename")
    [ -n "$entries" ] || fail "no apt entry for $codename to take the source packages from"
    echo "== adding deb-src entries for $codename in $list"
    printf '# Source packages for scripts/windows.sh deps.\n%s\n' "$entries" |
      as_root tee "$list.new" >/dev/null
    as_root mv "$list.new" "$list"
    update=1
  fi
  if ((${#missing[@]})); then
    update=1
  fi
  if ((update)); then
    as_root apt-get update
  fi
  if ((${#missing[@]})); then
    echo "== installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      "${missing[@]}"
  fi
}

# The versions of a source package that apt knows, newest first.
source_versions() {
  local sorted=() v i
  while read -r v; do
    for i in "${!sorted[@]}"; do
      if dpkg --compare-versions "$v" gt "${sorted[$i]}"; then
        sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
        continue 2
      fi
    done
    sorted+=("$v")
  done < <(apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -u)
  ((${#sorted[@]} == 0)) || printf '%s\n' "${sorted[@]}"
}

# Fetches and unpacks a source package once into the cache, whole or not at
# all: it is unpacked in a scratch folder and renamed when complete. The
# newest version that the archive serves is taken (a mirror may list a
# security update whose files it does not have). Sets versions[package] and
# trees[package].
fetch_source() {
  local package=$1 version folder scratch
  while read -r version; do
    folder=$cache/sources/${package}_${version#*:}
    if [ ! -f "$folder/unpacked" ]; then
      rm -rf "$folder"
      scratch=$(mktemp -d "$cache/sources/.fetch.XXXXXX")
      if ! (cd "$scratch" && apt-get source -qq "$package=$version") >"$scratch.log" 2>&1; then
        echo "windows: $package $version could not be fetched; trying an older version:" >&2
        grep '^E:' "$scratch.log" | head -n 1 >&2
        rm -rf "$scratch" "$scratch.log"
        continue
      fi
      rm -f "$scratch.log"
      touch "$scratch/unpacked"
      mv "$scratch" "$folder"
    fi
    versions[$package]=${version#*:}
    trees[$package]=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit)
    [ -n "${trees[$package]}" ] || fail "no unpacked tree of $package in $folder"
    return 0
  done < <(source_versions "$package")
  fail "no version of the source package $package could be fetched (is its deb-src entry there?)"
}

configure_make_install() {
  local source=$1 build=$2
  shift 2
  mkdir -p "$build"
  (cd "$build" && "$source/configure" --host=$host --build="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)" \
    --prefix="$prefix" CC=$cc CXX=$cxx CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" &&
    make -j"$jobs" && make install)
}

cmake_install() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZEPH_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  cmake --build "$build" -j"$jobs"
  cmake --install "$build"
}

build_zlib() {
  # Debian's zlib source has no MinGW makefile and zlib's configure refuses
  # MinGW, so CMake builds the static library alone; its CMakeLists moves
  # zconf.h aside in the source tree, so a copy is built. The library is
  # installed as libz.a, the name every -lz looks for.
  cp -a "$1/." "$2/source"
  cmake -S "$2/source" -B "$2/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix"
  cmake --build "$2/build" -j"$jobs" --target zlibstatic
  install -D -m644 "$2/build/libzlibstatic.a" "$prefix/lib/libz.a"
  install -D -m644 -t "$prefix/include" "$2/source/zlib.h" "$2/build/zconf.h"
  install -D -m644 -t "$prefix/lib/pkgconfig" "$2/build/zlib.pc"
}

build_libpng1.6() { configure_make_install "$1" "$2" "${png_options[@]}"; }
build_expat() { cmake_install "$1/expat" "$2" "${expat_options[@]}"; }
build_wxwidgets3.2() { configure_make_install "$1" "$2" "${wx_options[@]}"; }
build_googletest() { cmake_install "$1" "$2" "${gtest_options[@]}"; }

build_hidapi() {
  # hidapi names its DLL libhidapi.dll; the programs load it as hidapi.dll.
  local unprefixed=$2-names.cmake
  echo 'set(CMAKE_SHARED_LIBRARY_PREFIX "")' >"$unprefixed"
  cmake_install "$1" "$2" "${hidapi_options[@]}" -DCMAKE_PROJECT_hidapi_INCLUDE="$unprefixed"
  [ -f "$prefix/bin/hidapi.dll" ] || fail "hidapi.dll was not installed in $prefix/bin"
}

# What the prefix is made from: a change to any of it is a new key.
key_inputs() {
  local package
  for package in "${sources[@]}"; do
    echo "source $package ${versions[$package]}"
  done
  dpkg-query -W -f='compiler ${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  echo "compiler $($cxx -dumpfullversion)"
  echo "wx ${wx_options[*]}"
  echo "hidapi ${hidapi_options[*]}"
  echo "googletest ${gtest_options[*]}"
  echo "expat ${expat_options[*]}"
  echo "libpng ${png_options[*]}"
  sha256sum "$toolchain" | cut -d' ' -f1
}

deps() {
  install_tools
  command -v $cxx >/dev/null || fail "$cxx is not installed"
  mkdir -p "$cache/sources"
  exec 9>"$cache/lock"
  flock 9
  declare -gA versions trees
  local package inputs key keydir folder start seconds status
  for package in "${sources[@]}"; do
    fetch_source "$package"
  done
  inputs=$(key_inputs)
  key=$(sha256sum <<<"$inputs" | cut -c1-16)
  keydir=$cache/$key
  prefix=$keydir/prefix
  # A folder without its stamp is what a stopped run left: it is never used,
  # so it goes, whichever key it has (this one's is built again below).
  for folder in "$cache"/*/; do
    folder=${folder%/}
    [ -d "$folder" ] || continue
    [ "$folder" = "$cache/sources" ] || [ -f "$folder/complete" ] || rm -rf "$folder"
  done
  if [ -f "$keydir/complete" ]; then
    echo "== the libraries for Windows are already built in $keydir"
  else
    mkdir -p "$keydir/build" "$keydir/logs"
    echo "$inputs" >"$keydir/inputs"
    for package in "${sources[@]}"; do
      echo "== $package ${versions[$package]}: building (log in $keydir/logs/$package.log)"
      start=$(date +%s)
      # At the lowest priority, so the machine stays usable through the long
      # builds. The subshell stands outside any if or ||, where bash would
      # ignore set -e: so it stops at the first failing step.
      set +e
      (
        set -e
        renice -n 19 -p "$BASHPID" >/dev/null
        mkdir -p "$keydir/build/$package"
        "build_$package" "${trees[$package]}" "$keydir/build/$package"
      ) >"$keydir/logs/$package.log" 2>&1
      status=$?
      set -e
      if ((status)); then
        tail -n 40 "$keydir/logs/$package.log" >&2
        fail "$package did not build; its log is $keydir/logs/$package.log"
      fi
      seconds=$(($(date +%s) - start))
      echo "== $package: ${seconds} s"
      echo "$package ${versions[$package]} ${seconds} s" >>"$keydir/times"
    done
    rm -rf "$keydir/build"
    touch "$keydir/complete"
  fi
  prepare_wine
  echo "build times:"
  sed 's/^/  /' "$keydir/times"
  echo "prefix:    $prefix"
  echo "wx-config: $prefix/bin/wx-config"
}

# The programs and their tests for Windows, in build-windows/. nlohmann-json
# is header-only: Debian's headers (nlohmann-json3-dev, from setup.sh) are
# copied beside the build, so that the host's /usr/include never reaches the
# cross compiler.
build() {
  deps
  local json=$top/$build_dir/nlohmann-json
  [ -f /usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake ] ||
    fail "nlohmann-json3-dev is not installed (scripts/setup.sh installs it)"
  # What was found in another prefix stays in CMake's cache: a build made
  # with other libraries starts again.
  if [ -f "$build_dir/CMakeCache.txt" ] &&
    ! grep -qxF "ZEPH_WINDOWS_PREFIX:PATH=$prefix" "$build_dir/CMakeCache.txt"; then
    rm -rf "$build_dir"
  fi
  rm -rf "$json"
  mkdir -p "$json/include" "$json/share/cmake"
  cp -a /usr/include/nlohmann "$json/include/"
  cp -a /usr/share/cmake/nlohmann_json "$json/share/cmake/"
  echo "== building for Windows in $build_dir"
  cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZEPH_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$json" -DCMAKE_BUILD_TYPE=Release -DZEPH_WERROR=ON \
    -DZEPH_BENCH=OFF -DZEPH_PROGRAM_TESTS=OFF \
    -DwxWidgets_CONFIG_EXECUTABLE="$prefix/bin/wx-config" -DwxWidgets_wxrc_EXECUTABLE=/usr/bin/wxrc
  cmake --build "$build_dir" -j"$jobs"
}

# The unit tests under Wine, then the built programs against the Linux ones
# (build/, which scripts/build.sh makes) and the simulated keyboard.
run_tests() {
  build
  wine_environment
  # The test programs load hidapi.dll from the prefix; the real one only
  # links here: Wine's device setup cannot start it, so nothing calls it.
  export WINEPATH="Z:$prefix/bin"
  wineserver --wait
  echo "== unit tests for Windows under Wine"
  # One server for the whole run: left to stop 3 s after each test program,
  # it can be going away just as the next one connects, which then fails
  # with "Connection reset by peer". Its background programs start here,
  # with nothing of a test's output open: holding a test's pipes, they would
  # keep its end from showing for as long as the server stays.
  wineserver -p30
  /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
  # Under load Wine now and then loses a program as it starts, before the
  # test has run at all; a test that fails twice has failed.
  ctest --test-dir "$build_dir" --output-on-failure -j2 --repeat until-pass:2
  wineserver --wait
  [ -x build/cli/zeph-cli ] || scripts/build.sh release
  echo "== the Windows programs under Wine against the Linux ones"
  bash tests/windows/programs_under_wine_test.sh "$top/build/cli/zeph-cli" "$top/$build_dir" \
    "$top/texttemplates/defaults"
  echo "== the editor under Wine, driven by X input"
  bash tests/windows/editor_under_wine_test.sh "$top/build/cli/zeph-cli" "$top/$build_dir"
}

# dist/zeph-windows-x64.zip: the three programs, hidapi.dll, the default text
# templates beside them (Load Default looks in the program's folder) and a
# short read-me.
pack() {
  build
  local stage
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' RETURN
  local folder=$stage/zeph-windows-x64
  mkdir -p "$folder" dist
  cp "$build_dir/editor/shell/ZEPH.exe" "$build_dir/utility/app/tpush.exe" \
    "$build_dir/cli/zeph-cli.exe" "$prefix/bin/hidapi.dll" "$folder/"
  x86_64-w64-mingw32-strip "$folder"/*.exe "$folder/hidapi.dll"
  cp texttemplates/defaults/*.txt "$folder/"
  sed "s/@VERSION@/$(sed -n '1s/^zeph (\([^)]*\)).*/\1/p' debian/changelog)/" \
    packaging/windows/README.txt >"$folder/README.txt"
  sed -i 's/$/\r/' "$folder/README.txt"
  # Every file dated like the changelog entry, in a fixed order: the same
  # tree gives the same archive.
  local when
  when=$(dpkg-parsechangelog -S Date)
  find "$folder" -exec touch -d "$when" {} +
  rm -f dist/zeph-windows-x64.zip
  (cd "$stage" && find zeph-windows-x64 | LC_ALL=C sort | zip -X -q -@ "$top/dist/zeph-windows-x64.zip")
  echo "== dist/zeph-windows-x64.zip: $(du -h dist/zeph-windows-x64.zip | cut -f1)"
}

build_dir=build-windows
case "${1:-all}" in
  deps) deps ;;
  build) build ;;
  test) run_tests ;;
  pack) pack ;;
  all)
    run_tests
    pack
    ;;
  *)
    echo "usage: $0 [deps|build|test|pack|all]" >&2
    exit 1
    ;;
esac
