#!/usr/bin/env bash
# The main job: builds the player and the Xtra (the tests and benchmarks are the test
# command's), then plays examples/track_red.ls on the built-in synthetic camera for 90 frames
# in lock step, printing what the movie puts and writing the stage as out/frame-0030.png,
# out/frame-0060.png and out/frame-0090.png. Extra arguments go to the player (for example
# --window to watch it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target velantor-player velantor_xtra
mkdir -p out
./build/velantor-player examples/track_red.ls --lockstep --frames 90 --every 30 --out out "$@"
