#!/usr/bin/env bash
# Sets up a fresh machine (with a printer), builds zeltov2 and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
cmake --preset release
cmake --build --preset release --target zeltov2
exec build/release/app/zeltov2 "$@"
