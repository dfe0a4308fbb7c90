#!/usr/bin/env bash
# Installs every Debian package that building, testing and running zeltov2 needs.
# Idempotent; runs `apt-get update` only when a package is missing. Run as root.
#   scripts/setup.sh          build and test packages
#   scripts/setup.sh --run    also a printer (CUPS with its PDF queue), which the program needs to start
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache mold pkg-config clang-format git
  # libraries
  qt6-base-dev qt6-qpa-plugins libqt6printsupport6 libgl-dev
  # Qt's own dialogs and standard buttons in German
  qt6-translations-l10n
  libsqlite3-dev libzip-dev libcurl4-openssl-dev libssl-dev openssl libsodium-dev
  libburn-dev libisofs-dev pxlib-dev
  # metafiles embedded in rich-text letters
  libwmf-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils qpdf libxml2-utils libxml2-dev
  # isoinfo reads the disc images back independently of the library that writes them
  genisoimage
  # local HTTPS and FTP-with-TLS servers of the Trevo link tests (run by /usr/bin/python3)
  python3 python3-pyftpdlib python3-openssl
  # report fonts (metric-compatible with Arial, Times New Roman, Courier New)
  fontconfig fonts-liberation fonts-liberation2
  # symbols of rich-text letters (Symbol and Wingdings characters as Unicode)
  fonts-dejavu-core
  # xdg-open: export folders and filed documents open with the desktop's program
  xdg-utils
)
# the printer the program needs to start, and a PDF viewer for "Handbuch" and printed files
run_packages=(cups cups-client printer-driver-cups-pdf mupdf)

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
  # The program refuses to start without a printer: make sure the CUPS scheduler runs and has its
  # PDF queue. `lpstat -r` exits 0 also when the scheduler is down, so its answer is read instead.
  scheduler_runs() { [[ "$(LC_ALL=C lpstat -r 2>/dev/null)" == "scheduler is running" ]]; }
  fail() { echo "setup.sh: $*" >&2; exit 1; }
  if ! scheduler_runs; then
    echo "setup.sh: starting the CUPS scheduler"
    service cups start >/dev/null 2>&1 || cupsd >/dev/null 2>&1 || true
    for _ in $(seq 1 40); do scheduler_runs && break; sleep 0.25; done
    scheduler_runs || fail "the CUPS scheduler does not start (see /var/log/cups/error_log)"
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    echo "setup.sh: adding the printer queue PDF (cups-pdf)"
    lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      || fail "the printer queue PDF cannot be added"
    lpstat -p PDF >/dev/null 2>&1 || fail "the printer queue PDF is missing after lpadmin"
  fi
  # A machine without a default printer gets the PDF queue as its default.
  LC_ALL=C lpstat -d 2>/dev/null | grep -q "system default destination:" || lpadmin -d PDF \
    || fail "the printer queue PDF cannot be made the default"
fi
