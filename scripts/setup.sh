#!/usr/bin/env bash
# Installs every Debian package the project needs to build and test (Debian 12, as root).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev          # libFuzzer and the sanitizers' runtime for the fuzz targets
  libgtest-dev libgmock-dev         # unit tests
  libbenchmark-dev                  # benchmarks
  libwxgtk3.2-dev                   # the programs' toolkit (wxWidgets 3.2 on GTK 3)
  libhidapi-dev                     # USB HID access to the keyboards
  nlohmann-json3-dev                # the JSON documents of zeph-cli --json
  libcairo2-dev libpango1.0-dev     # legend sheets drawn to PDF, SVG and PNG
  xvfb xauth xdotool x11-utils openbox  # the programs' tests: a headless X server with a window manager
  fonts-dejavu-core fonts-noto-mono     # the two monospace fonts the programs are tested under
  dpkg-dev debhelper lintian        # the Debian package and its checks
  desktop-file-utils appstream      # checks of the desktop entry and the AppStream metainfo
  man-db bash-completion            # the manual pages' and the shell completion's tests
  poppler-utils libxml2-utils       # the legend sheets' tests read the PDF and the SVG back
  ansible-core                      # the tests of the Ansible collection (contrib/ansible)
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
