#!/usr/bin/env bash
# Runs every GoogleTest program of a build whole, its cases in a shuffled order. CTest runs each
# case in a process of its own, so a case that only passes after (or fails after) another case
# shows up only here. Prints each program's seed, so a failing order can be repeated with
# --gtest_shuffle --gtest_random_seed=N.
#
#   scripts/run-shuffled.sh [BUILD_DIR] [extra GoogleTest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true

list="$(mktemp)"
programs="$(mktemp)"
trap 'rm -f "$list" "$programs"' EXIT
ctest --test-dir "$build" --show-only=json-v1 >"$list"
cmake -DTESTS_JSON="$list" -DOUT="$programs" -P scripts/list-test-programs.cmake

failed=()
while IFS=$'\t' read -r program folder; do
  [[ -n "$program" ]] || continue
  log="$(cd "$folder" && "$program" --gtest_shuffle "$@" 2>&1)" && status=0 || status=$?
  seed="$(grep -o 'seed of [0-9]*' <<<"$log" | head -n 1 || true)"
  if [[ $status -eq 0 ]]; then
    echo "ok      $(basename "$program") ($seed)"
  else
    echo "FAILED  $(basename "$program") ($seed)"
    grep -E '^\[  FAILED  \]|Failure|error' <<<"$log" | head -n 20 || true
    failed+=("$program")
  fi
done <"$programs"

if ((${#failed[@]} > 0)); then
  echo "${#failed[@]} test program(s) failed in a shuffled order" >&2
  exit 1
fi
