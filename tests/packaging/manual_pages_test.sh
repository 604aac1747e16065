#!/usr/bin/env bash
# Renders each manual page as man does and fails on any warning; the page of
# zeph-cli must name every command and option of the built program's --help.
# Usage: manual_pages_test.sh MAN_FOLDER ZEPH_CLI PAGE...
set -u
folder=$1
zeph_cli=$2
shift 2
failures=0

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$folder/$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "FAIL: $page renders with warnings:"
        echo "$warnings"
        failures=$((failures + 1))
    fi
done

help=$("$zeph_cli" --help) || { echo "FAIL: $zeph_cli --help"; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$folder/zeph-cli.1" 2>/dev/null | sed 's/\xe2\x80\x90/-/g')
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p')
[[ -n $commands ]] || { echo "FAIL: no commands in --help"; exit 1; }
for command in $commands; do
    grep -q -E "^ +zeph-cli $command( |$)" <<<"$text" ||
        { echo "FAIL: the synopsis of zeph-cli.1 lacks $command"; failures=$((failures + 1)); }
done
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -E "^ {7}(-[a-z], )?$option( |,|$)" <<<"$text" ||
        { echo "FAIL: zeph-cli.1 does not describe $option"; failures=$((failures + 1)); }
done
# Every exit code of --help has its entry.
for code in $(sed -n 's/^ *\([0-9][0-9]*\)  .*/\1/p' <<<"$help"); do
    grep -q -E "^ {7}$code( |$)" <<<"$text" ||
        { echo "FAIL: zeph-cli.1 lacks exit code $code"; failures=$((failures + 1)); }
done

[[ $failures -eq 0 ]] || { echo "$failures manual page check(s) failed"; exit 1; }
echo "manual page checks passed"
