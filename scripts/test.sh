#!/usr/bin/env bash
# Builds from scratch and runs every test: the unit tests, the same tests (the
# window programs' included) under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of each fuzz target; then the Debian package is built and checked,
# and the programs are cross-built for Windows and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${FUZZ_SECONDS:-30}

echo "== fuzz targets, ${fuzz_seconds} s each"
scripts/build.sh fuzz
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  corpus=$(mktemp -d)
  log=$(mktemp)
  if ! "$target" -max_total_time="$fuzz_seconds" "$corpus" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "$(basename "$target") found a failure" >&2
    exit 1
  fi
  echo "$(basename "$target"): $(grep -E '^Done' "$log")"
  rm -rf "$corpus" "$log"
done

echo "== unit tests and window programs under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh sanitize
# The toolkit's system libraries leave memory unfreed at exit: their leaks
# are passed over by name, without a word on standard error.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -j2

echo "== unit tests"
scripts/build.sh release
ctest --test-dir build --output-on-failure -j2

scripts/package.sh

echo "== the programs for Windows, under Wine"
scripts/windows.sh
