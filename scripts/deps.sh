#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
paquets=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
         libsodium-dev zlib1g-dev libcurl4-openssl-dev libbenchmark-dev poppler-utils fonts-liberation fonts-dejavu-core
         libgl-dev fonts-wine  # fonts-wine: the screen fonts in their drawn metrics
         xvfb xauth openbox xdotool x11-apps x11-utils)  # the end-to-end test: a virtual display, a window manager, keys and grabs
# With --fuzz (test.sh, fuzz.sh): clang and libFuzzer for the fuzz build.
if [ "${1:-}" = --fuzz ]; then paquets+=(clang libclang-rt-dev); fi
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
# The tests run under a comma-decimal French locale as well.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales
  fi
  sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen fr_FR.UTF-8 >/dev/null
fi
