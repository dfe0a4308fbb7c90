#!/usr/bin/env bash
# Takes the manual's screenshots (docs/manual/bilder/) from the running program: starts zeltov2
# on a virtual screen of 1366×768 (Xvfb) with a fresh program folder, drives it with the keyboard
# (xdotool) and photographs its windows (xwd, converted with netpbm).
#   scripts/manual_screenshots.sh [program folder]   default: build/ci/app
# Needs a built zeltov2 and the printer queue of `scripts/setup.sh --run`; installs Xvfb, xdotool,
# xwd and netpbm when they are missing. The build only lays the committed pictures out, so it
# needs none of this.
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/ci/app}
out=docs/manual/bilder
[[ -x "$app/zeltov2" ]] || { echo "manual_screenshots.sh: $app/zeltov2 is missing" >&2; exit 1; }

need=()
for p in xvfb xdotool x11-apps netpbm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

scratch=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p -m 0700 "$scratch/home" "$scratch/runtime" "$scratch/config"
ZELTO_HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
  QT_QPA_PLATFORM=xcb "$app/zeltov2" >"$scratch/program.log" 2>&1 &
program=$!

# The window whose title starts with $1, once it is shown ($2 seconds, 30 at most).
window() {
  local id
  for _ in $(seq 1 $((${2:-30} * 5))); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { sleep 1.5; echo "$id"; return 0; }
    sleep 0.2
  done
  echo "manual_screenshots.sh: the window \"$1\" did not appear" >&2
  cat "$scratch/program.log" >&2
  return 1
}
# The window gets the keyboard (no window manager hands it over).
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; }
# A click at x, y of the window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
# Keys to the focused control, text typed as it is.
keys() { xdotool key --delay 80 "$@"; sleep 0.7; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.5; }
# The window's picture as PNG (each window alone: Xvfb keeps no picture of covered windows).
shoot() {
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$out/$2.png"
  echo "manual_screenshots.sh: $out/$2.png"
}

# A fresh program folder: the question for the data of the previous generation is answered no.
start=$(window "ZELTO - Finanzbuchhaltung")
xdotool windowfocus --sync "$start" 2>/dev/null || true
keys Escape
auswahl=$(window "ZELTO Mandantenauswahl")
shoot "$auswahl" mandantenauswahl

# "Einrichten" on the free slot 1: a client "Muster GmbH" on SKR 03.
click "$auswahl" 504 399
neu=$(window "Neuer Mandant")
click "$neu" 300 49
type_text "Muster GmbH"
click "$neu" 300 105
keys Down Down Return
shoot "$neu" neuer_mandant
click "$neu" 317 246
# A client whose books begin before the euro asks for its system currency first.
waehrung=$(window "Systemwährung" 5 2>/dev/null || true)
[[ -n "$waehrung" ]] && click "$waehrung" 468 536

# The main window with the journal and its input row.
haupt=$(window "ZELTO \\(Muster GmbH\\)")
click "$haupt" 101 81
shoot "$haupt" hauptfenster

# Two bookings typed as a bookkeeper types them, the Enter key going from field to field: a
# sale of 1.190,00 to the bank (the revenue account brings its 19 %) and office supplies of
# 59,50 with 19 % input tax. The next row proposes the previous accounts and text, which the
# keys overwrite.
focus "$haupt"
keys Return
type_text "RE1"; keys Return
type_text "1200"; keys Return
type_text "8400"; keys Return
type_text "1190"; keys Return Return
type_text "Rechnung Kunde Meier"; keys Return
keys Return
type_text "ER1"; keys Return
keys ctrl+a; type_text "4930"; keys Return
keys ctrl+a; type_text "1200"; keys Return
type_text "59,50"; keys Return
keys ctrl+a; type_text "19"; keys Return
type_text "Bueromaterial"; keys Return
shoot "$haupt" buchungen

# The account sheet of the bank (F7), closed with Escape.
keys F7
blatt=$(window "Kontoblatt")
shoot "$blatt" kontoblatt
focus "$blatt"
keys Escape

# The VAT workbench (Ctrl+U). Without a tax number and a federal state it says so first.
focus "$haupt"
keys ctrl+u
for _ in 1 2; do
  frage=$(window "ZELTO - Finanzbuchhaltung\$" 5 2>/dev/null || true)
  [[ -n "$frage" ]] || break
  focus "$frage"
  keys Return
done
ust=$(window "ZELTO - Umsatzsteuer")
shoot "$ust" umsatzsteuer
focus "$ust"
keys Escape

# Balance sheet and P&L (F10), the preview brought up to date.
focus "$haupt"
keys F10
bilanz=$(window "Bilanz und GuV")
click "$bilanz" 84 676
sleep 2
shoot "$bilanz" bilanz
focus "$bilanz"
keys Escape

# The asset register ("Dienste" > "Anlagenverwaltung..."): a new asset with "+".
focus "$haupt"
keys alt+t Return
anlagen=$(window "Anlagenverwaltung")
click "$anlagen" 1030 392
click "$anlagen" 400 156
type_text "Notebook Buchhaltung"
click "$anlagen" 450 197
type_text "Lenovo"
click "$anlagen" 457 356
keys ctrl+a; type_text "1200"; keys Tab
click "$anlagen" 332 527
keys ctrl+a; type_text "3"; keys Tab
click "$anlagen" 302 683
type_text "490"; keys Tab
shoot "$anlagen" anlagenverwaltung
