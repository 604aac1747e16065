#!/usr/bin/env bash
# The window programs started where there is no display, as over SSH: --help
# and --version answer without one, and a plain start says so in one line and
# ends with its code, never with the toolkit's trap.
# usage: no_display_test.sh ZEPH TPUSH VERSION
set -uo pipefail
zeph=$1 tpush=$2 version=$3
failed=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# expect NAME CODE STDOUT-PATTERN STDERR-LINES -- COMMAND...
# An empty pattern: nothing on standard output.
expect() {
  local name=$1 code=$2 pattern=$3 lines=$4
  shift 5
  timeout 20 "$@" >"$out" 2>"$err"
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL $name: exit code $got, expected $code; stderr: $(cat "$err")"
    failed=1
  fi
  if { [ -z "$pattern" ] && [ -s "$out" ]; } || { [ -n "$pattern" ] && ! grep -qE "$pattern" "$out"; }; then
    echo "FAIL $name: standard output lacks /$pattern/: $(cat "$out")"
    failed=1
  fi
  if [ "$(wc -l <"$err")" -ne "$lines" ] || grep -qE 'Gtk-|trap|CRITICAL' "$err"; then
    echo "FAIL $name: standard error is not $lines line(s) of the program's own: $(cat "$err")"
    failed=1
  fi
}

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY)
expect "ZEPH --help" 0 '^Usage: ZEPH \[TEMPLATE\]' 0 -- "${nodisplay[@]}" "$zeph" --help
expect "ZEPH --version" 0 "^ZEPH $version\$" 0 -- "${nodisplay[@]}" "$zeph" --version
expect "ZEPH t.tpl --help" 0 '^Usage: ZEPH' 0 -- "${nodisplay[@]}" "$zeph" t.tpl --help
expect "ZEPH" 1 '' 1 -- "${nodisplay[@]}" "$zeph"
grep -q "ZEPH: there is no display" "$err" || { echo "FAIL ZEPH: $(cat "$err")"; failed=1; }
expect "tpush" 13 '' 1 -- "${nodisplay[@]}" "$tpush"
grep -q "tpush: there is no display" "$err" || { echo "FAIL tpush: $(cat "$err")"; failed=1; }
# A display that is named but cannot be reached (X forwarding gone).
expect "ZEPH on a display nobody serves" 255 '' 1 -- env -u WAYLAND_DISPLAY DISPLAY=:97 "$zeph"
expect "tpush on a display nobody serves" 255 '' 1 -- env -u WAYLAND_DISPLAY DISPLAY=:97 "$tpush"
exit $failed
