#!/usr/bin/env bash
# The demo command builds only what the demo plays: the player and the Xtra, from scratch
# nothing of the tests or benchmarks (they took most of eight minutes on two cores before
# the first picture). The test command still builds everything.
#
#   demo_build_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "calls:" >&2
  cat "$work/calls" >&2 || true
  exit 1
}

# A copy of the two scripts in a tree of their own, whose cmake, ctest, package check and
# player only note how they were called.
mkdir -p "$work/tree/scripts" "$work/tree/build" "$work/bin"
cp "$source_dir/scripts/demo.sh" "$source_dir/scripts/test.sh" "$work/tree/scripts/"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\necho "player $*" >> "%s/calls"\n' "$work" > "$work/tree/build/velantor-player"
chmod +x "$work/tree/scripts/install-deps.sh" "$work/tree/build/velantor-player"

: > "$work/calls"
PATH="$work/bin:$PATH" bash "$work/tree/scripts/demo.sh" > /dev/null
build=$(grep '^cmake --build' "$work/calls") || fail "the demo builds nothing"
[[ $build == *" --target "* ]] || fail "the demo builds every target: $build"
targets=${build#* --target }
grep -q '^player examples/track_red.ls' "$work/calls" || fail "the demo plays no movie"
[[ $(grep -n '^cmake --build' "$work/calls" | cut -d: -f1) -lt \
   $(grep -n '^player' "$work/calls" | cut -d: -f1) ]] || fail "the demo plays before it builds"

# What those targets take, built from nothing, in the real build tree.
# shellcheck disable=SC2086
commands=$(ninja -C "$build_dir" -t commands $targets) || fail "ninja knows no target of: $targets"
grep -q -- '-o velantor-player' <<< "$commands" || fail "the demo's targets make no player"
grep -q 'Xtras/velantor.xtra' <<< "$commands" || fail "the demo's targets make no Xtra"
if grep -E '(^| )[^ ]*(tests|bench)/[^ ]*\.cc' <<< "$commands" | head -3 >&2; then
  fail "the demo's targets compile tests or benchmarks"
fi

: > "$work/calls"
PATH="$work/bin:$PATH" bash "$work/tree/scripts/test.sh" > /dev/null
build=$(grep '^cmake --build' "$work/calls") || fail "the test command builds nothing"
[[ $build != *"--target"* ]] || fail "the test command builds only some targets: $build"
grep -q '^ctest' "$work/calls" || fail "the test command runs no tests"
echo "demo builds: $targets"
