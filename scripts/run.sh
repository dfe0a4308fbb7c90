#!/usr/bin/env bash
# Sets up a fresh machine (with a printer), builds zeltov2 and starts it.
#   scripts/run.sh           starts the program
#   scripts/run.sh --check   the start check: starts it unattended on the offscreen platform, once
#                            with a fresh ZELTO_HOME and once from a fresh folder of its own (the
#                            executable's folder is then the program folder), and fails when a
#                            message box comes up (its text is printed) or the client-selection
#                            window is not shown
# ZELTO_PRESET names the CMake preset to build with (default: release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${ZELTO_PRESET:-release}
bash scripts/setup.sh --run
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target zeltov2
app=build/$preset/app

if [[ "${1:-}" != "--check" ]]; then
  exec "$app/zeltov2" "$@"
fi

shipped=(ZELTODATA.ZIP "$(basename "$(ls "$app"/blz_*.txt)")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Starts `$1` with the check's environment; the user's own session and settings stay untouched.
start_checked() {
  mkdir -p -m 0700 "$scratch/runtime" "$scratch/config"
  QT_QPA_PLATFORM=offscreen ZELTO_START_CHECK=1 XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$scratch/config" timeout --kill-after=10 120 "$1"
}

fail() { echo "start check FAILED: $*" >&2; exit 1; }

expect_shipped() {
  for f in "${shipped[@]}"; do
    [[ -f "$1/$f" ]] || fail "$f is missing in $1"
  done
}

echo "start check: a fresh ZELTO_HOME"
mkdir "$scratch/home"
ZELTO_HOME="$scratch/home" start_checked "$app/zeltov2" || fail "with a fresh ZELTO_HOME"
expect_shipped "$scratch/home"
echo "start check: ZELTO_HOME received ${shipped[*]}"

echo "start check: the executable's folder as program folder"
mkdir "$scratch/portable"
cp "$app/zeltov2" "${shipped[@]/#/$app/}" "$scratch/portable/"
(unset ZELTO_HOME; start_checked "$scratch/portable/zeltov2") || fail "from its own folder"
[[ -d "$scratch/portable/data/ZLT99999" ]] || fail "the program did not use its own folder"

echo "start check passed"
