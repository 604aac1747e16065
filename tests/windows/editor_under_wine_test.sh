#!/usr/bin/env bash
# ZEPH.exe under Wine, driven as a person drives it: on a headless X server
# with a window manager, the main window opens a template with its caption,
# a key typed by real X input lands in the saved file (decoded by the Linux
# zeph-cli), and the settings it keeps at exit are in the current user's
# registry under the program's key.
# usage: editor_under_wine_test.sh LINUX_ZEPH_CLI WINDOWS_BUILD_DIR
set -uo pipefail
linux_cli=$1 build=$2
wine=${WINE:-wine64}
command -v "$wine" >/dev/null || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all
wineprefix=${WINEPREFIX:-$HOME/.wine}
settings_key='Software\\Local AppWizard-Generated Applications\\ZEPH'
caption='^t.tpl - Orvanta  Programmable Keyboard$'
work=$(mktemp -d)
pids=()
cleanup() {
  # A program left running after a failure ends with the server of its prefix.
  [ -n "${editor:-}" ] && kill -0 "$editor" 2>/dev/null && "$wineserver" -k
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL $*"
  [ -f "$work/editor.out" ] && tr -d '\r' <"$work/editor.out" | tail -5
  exit 1
}
# until SECONDS COMMAND...: runs the command every half second until it
# succeeds; fails when the time is up.
until_true() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

# The editor and the simulated keyboard's hidapi.dll in one folder, as the
# zip puts them. The simulated system has a mouse and no keyboard: a
# keyboard found at the start would give the window a new template of its
# model instead of the file.
bin=$work/bin
mkdir -p "$bin"
cp "$build/editor/shell/ZEPH.exe" "$build/sim/shim/dll/hidapi.dll" "$bin/"
printf 'memory=%s\ndevice=/dev/hidraw-sim0 046d c077 keyboard Optical Mouse\n' \
  "Z:$work/memory.bin" >"$work/sim.conf"
"$linux_cli" new "$work/t.tpl" --model PX0480 >/dev/null || fail "zeph-cli new"
cp "$work/t.tpl" "$work/original.tpl"

# The settings of an earlier run must not pass for this one's.
"$wineserver" -w
"$wine" reg delete "HKCU\\${settings_key//\\\\/\\}" /f >/dev/null 2>&1
"$wineserver" -w
grep -qF "[$settings_key]" "$wineprefix/user.reg" && fail "the settings key is still in the registry"

# A display of the test's own, with a window manager so windows take focus.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
pids+=($!)
until_true 20 grep -qs . "$work/display" || fail "Xvfb gave no display"
export DISPLAY=:$(head -n1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 20 wm_ready || fail "the window manager did not start"

(cd "$bin" && exec env ZEPH_KBSIM="Z:$work/sim.conf" "$wine" "$bin/ZEPH.exe" "Z:${work//\//\\}\\t.tpl" \
  >"$work/editor.out" 2>&1) &
editor=$!
pids+=($editor)
# The start says first that no keyboard answers; Return takes its button.
message=
find_message() { message=$(xdotool search --onlyvisible --name '^ZEPH$' 2>/dev/null | head -n1) && [ -n "$message" ]; }
until_true 90 find_message || fail "no message about the missing keyboard at the start"
xdotool windowactivate --sync "$message" key Return || fail "the message cannot be answered"
window=
find_window() { window=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n1) && [ -n "$window" ]; }
until_true 30 find_window || fail "no main window with the caption $caption; windows: $(xdotool search --name . getwindowname %@ 2>&1 | head -5)"

# The first key is selected at the start; type on it and save with Ctrl+S.
xdotool windowactivate --sync "$window" || fail "the main window cannot be activated"
xdotool windowfocus --sync "$window" key --delay 100 shift+h i ctrl+s
saved() { ! cmp -s "$work/t.tpl" "$work/original.tpl"; }
until_true 30 saved || fail "Ctrl+S saved nothing"
"$linux_cli" dump "$work/t.tpl" --model PX0480 >"$work/dump.txt" || fail "the saved file does not decode"
grep -Eq "^ +0 .* Hi\$" "$work/dump.txt" || fail "key 0 does not hold the typed text: $(sed -n 4,6p "$work/dump.txt")"

# Template > Exit from the menu; the program ends by itself and keeps its settings.
xdotool windowfocus --sync "$window" key --delay 150 alt+t x
ended() { ! kill -0 "$editor" 2>/dev/null; }
until_true 30 ended || fail "Exit did not end the program"
wait "$editor"
code=$?
[ "$code" -eq 0 ] || fail "ZEPH.exe ended with $code"
"$wineserver" -w
grep -qF "[$settings_key" "$wineprefix/user.reg" || fail "no settings under $settings_key in the registry"

echo "ZEPH.exe under Wine opens, takes a typed key, saves it and keeps its settings"
