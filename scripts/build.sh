#!/usr/bin/env bash
# Configures and builds one flavour of the project: release (default), sanitize or fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
jobs=${JOBS:-2}
case "$flavour" in
  release)  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPH_WERROR=ON ;;
  sanitize) cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE=ON \
              -DZEPH_WERROR=ON ;;
  fuzz)     cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPH_FUZZ=ON \
              -DCMAKE_CXX_COMPILER=clang++ ;;
  *) echo "usage: $0 [release|sanitize|fuzz]" >&2; exit 1 ;;
esac
dir=build; [ "$flavour" = release ] || dir=build-$flavour
cmake --build "$dir" -j"$jobs"
