#!/usr/bin/env bash
# The Windows programs under Wine against the Linux ones on the same inputs:
# every file zeph-cli.exe writes and everything it prints equals the Linux
# zeph-cli's, byte for byte; push and pull move templates through the
# simulated keyboard's hidapi.dll; tpush.exe writes Template.txt's file into it
# and ends with its code.
# usage: programs_under_wine_test.sh LINUX_ZEPH_CLI WINDOWS_BUILD_DIR TEXT_TEMPLATES_DIR
set -uo pipefail
linux_cli=$1 build=$2 texts=$3
wine=${WINE:-wine64}
command -v "$wine" >/dev/null || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all
failed=0
work=$(mktemp -d)
[ -z "${KEEP_WORK:-}" ] || echo "work folder: $work"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

# The programs and the simulated keyboard's hidapi.dll in one folder, as the
# zip puts them, so Windows loads that DLL beside the program.
bin=$work/bin
mkdir -p "$bin"
cp "$build/cli/zeph-cli.exe" "$build/utility/app/tpush.exe" "$build/sim/shim/dll/hidapi.dll" "$bin/"
win() { ZEPH_KBSIM="Z:$work/sim.conf" "$wine" "$@"; }
fail() {
  echo "FAIL $*"
  failed=1
}

# same NAME -- ARGS...: the same exit code, standard output and standard error
# (carriage returns aside: Wine's console adds none to a pipe, Windows might).
same() {
  local name=$1
  shift 2
  (cd "$work/linux" && "$linux_cli" "$@" >"$work/l.out" 2>"$work/l.err")
  local linux_code=$?
  (cd "$work/windows" && win "$bin/zeph-cli.exe" "$@" >"$work/w.out" 2>"$work/w.err")
  local windows_code=$?
  sed -i 's/\r$//' "$work/w.out" "$work/w.err"
  [ "$linux_code" -eq "$windows_code" ] || fail "$name: exit code $windows_code, Linux $linux_code"
  cmp -s "$work/l.out" "$work/w.out" || fail "$name: standard output differs: $(diff "$work/l.out" "$work/w.out" | head -5)"
  cmp -s "$work/l.err" "$work/w.err" || fail "$name: standard error differs: $(diff "$work/l.err" "$work/w.err" | head -5)"
}
# same_file NAME FILE: the file each wrote is the same.
same_file() {
  cmp -s "$work/linux/$2" "$work/windows/$2" || fail "$1: $2 differs"
}

mkdir -p "$work/linux" "$work/windows"
for model in PX0480 MT0250 MT0230; do
  cp "$texts/$model.txt" "$work/linux/" 2>/dev/null && cp "$texts/$model.txt" "$work/windows/"
  same "new $model" -- new "$model.tpl" --model "$model"
  same_file "new $model" "$model.tpl"
  if [ -f "$work/linux/$model.txt" ]; then
    same "import $model" -- import "$model.txt" "$model-imported.tpl" --model "$model"
    same_file "import $model" "$model-imported.tpl"
    same "export $model" -- export "$model-imported.tpl" "$model-exported.txt" --model "$model"
    same_file "export $model" "$model-exported.txt"
    same "dump $model" -- dump "$model-imported.tpl" --model "$model"
    same "dump --json $model" -- dump "$model-imported.tpl" --model "$model" --json
  fi
  same "check $model" -- check "$model.tpl" --json
done
# A name beyond the system's ANSI code page arrives whole.
same "new with a name in UTF-8" -- new "Bäckerei € ß.tpl" --model PX0480
same_file "new with a name in UTF-8" "Bäckerei € ß.tpl"
same "check with a name in UTF-8" -- check "Bäckerei € ß.tpl"
# Refusals: a file that is not there, a template cut short.
same "check of a missing file" -- check missing.tpl
head -c 100 "$work/linux/PX0480.tpl" >"$work/linux/short.tpl"
cp "$work/linux/short.tpl" "$work/windows/"
same "check of a short file" -- check short.tpl

# push and pull through the simulated keyboard on USB.
template=$work/windows/PX0480-imported.tpl
printf 'memory=%s\ndevice=/dev/hidraw-sim0 0d3d 0480 keyboard PX0480U Simulated\n' \
  "Z:$work/memory.bin" >"$work/sim.conf"
(cd "$work/windows" && win "$bin/zeph-cli.exe" push --quiet --verify PX0480-imported.tpl)
code=$?
[ "$code" -eq 0 ] || fail "push: exit code $code"
cmp -s "$work/memory.bin" "$template" || fail "push: the keyboard does not hold the template"
# The keyboard named as the system lists it.
(cd "$work/windows" && win "$bin/zeph-cli.exe" pull --quiet --device /dev/hidraw-sim0 pulled.tpl)
code=$?
[ "$code" -eq 0 ] || fail "pull --device: exit code $code"
cmp -s "$work/windows/pulled.tpl" "$template" || fail "pull --device: the file is not the keyboard's template"
rm -f "$work/windows/pulled.tpl"
(cd "$work/windows" && win "$bin/zeph-cli.exe" pull --quiet pulled.tpl)
code=$?
[ "$code" -eq 0 ] || fail "pull: exit code $code"
cmp -s "$work/windows/pulled.tpl" "$template" || fail "pull: the file is not the keyboard's template"

# doctor speaks of what Windows has: the keyboard on USB answers, and no udev
# rule is asked for.
(cd "$work/windows" && win "$bin/zeph-cli.exe" doctor >"$work/doctor.out" 2>&1)
tr -d '\r' <"$work/doctor.out" | grep -q '^ok .*the keyboard answers' ||
  fail "doctor: the keyboard is not found answering: $(tr -d '\r' <"$work/doctor.out")"
! grep -qi udev "$work/doctor.out" || fail "doctor asks for a udev rule on Windows: $(grep -i udev "$work/doctor.out")"

# tpush.exe writes the file Template.txt names into the keyboard and ends by
# itself with 0; its dialog needs a display.
rm -f "$work/memory.bin"
cp "$work/linux/MT0250-imported.tpl" "$bin/written.tpl" 2>/dev/null || cp "$work/linux/MT0250.tpl" "$bin/written.tpl"
printf 'Name=written.tpl\r\n' >"$bin/Template.txt"
# Wine's server outlives the last program for a moment and keeps its
# display; a window program starts on a server of its own display.
"$wineserver" -w
(cd "$bin" && timeout 120 xvfb-run -a env ZEPH_KBSIM="Z:$work/sim.conf" "$wine" "$bin/tpush.exe" >"$work/tpush.out" 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "tpush: exit code $code: $(tr -d "\r" <"$work/tpush.out")"
cmp -s "$work/memory.bin" "$bin/written.tpl" || fail "tpush: the keyboard does not hold the template"

if [ "$failed" -eq 0 ]; then
  echo "the Windows programs under Wine match the Linux ones"
fi
exit "$failed"
