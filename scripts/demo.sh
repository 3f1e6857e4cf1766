#!/usr/bin/env bash
# The main job: builds everything and runs the demo session, writing pictures into out/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
./build/host/demo/velantor-demo --xtras build/Xtras --out out "$@"
