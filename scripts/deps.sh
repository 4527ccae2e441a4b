#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
paquets=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
         libsodium-dev zlib1g-dev libcurl4-openssl-dev libbenchmark-dev poppler-utils fonts-liberation fonts-dejavu-core
         libgl-dev fonts-wine  # fonts-wine: the screen fonts in their drawn metrics
         xvfb xauth openbox xdotool x11-apps x11-utils)  # the end-to-end test: a virtual display, a window manager, keys and grabs
# With --fuzz (test.sh, fuzz.sh): clang and libFuzzer for the fuzz build.
if [ "${1:-}" = --fuzz ]; then paquets+=(clang libclang-rt-dev); fi
# Each command's answer is read whole before it is searched: under pipefail a
# search that stops at its first match would fail the pipe it ends.
installe() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == *"install ok installed"* ]]; }
manquants=()
for p in "${paquets[@]}"; do
  installe "$p" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
# The tests run under a comma-decimal French locale as well.
if ! locale -a 2>/dev/null | grep -i '^fr_FR\.utf-\?8$' >/dev/null; then
  if ! installe locales; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales
  fi
  sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen fr_FR.UTF-8 >/dev/null
fi
