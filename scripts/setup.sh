#!/usr/bin/env bash
# Installs every Debian package that building, testing and running zeltov2 needs.
# Idempotent; runs `apt-get update` only when a package is missing. Run as root.
#   scripts/setup.sh          build and test packages
#   scripts/setup.sh --run    also a printer (CUPS with its PDF queue), which the program needs to start
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang-format git
  # libraries
  qt6-base-dev qt6-qpa-plugins libqt6printsupport6 libgl-dev
  libsqlite3-dev libzip-dev libcurl4-openssl-dev libssl-dev openssl libsodium-dev
  libburn-dev libisofs-dev pxlib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils qpdf libxml2-utils
  # report fonts (metric-compatible with Arial, Times New Roman, Courier New)
  fontconfig fonts-liberation fonts-liberation2
)
run_packages=(cups cups-client printer-driver-cups-pdf)

want=("${packages[@]}")
[[ "${1:-}" == "--run" ]] && want+=("${run_packages[@]}")

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ "${1:-}" == "--run" ]]; then
  # The program refuses to start without a printer: make sure CUPS runs and has its PDF queue.
  if ! lpstat -r >/dev/null 2>&1; then
    (cupsd || service cups start) >/dev/null 2>&1 || true
    for _ in $(seq 1 20); do lpstat -r >/dev/null 2>&1 && break; sleep 0.5; done
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null \
      || lpadmin -p PDF -E -v cups-pdf:/ -m everywhere 2>/dev/null || true
    lpadmin -d PDF 2>/dev/null || true
  fi
fi
