#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and UBSan, build-fuzz/)
# and runs each for SECONDS (default 50) under nice, one after the other, starting from its
# checked-in seeds and the corpus earlier runs grew. Fails when a target crashes, leaks, runs
# out of memory or hangs; the input that did it is kept as build-fuzz/findings/<kind>-<hash>
# (docs/fuzzing.md says how to make it a regression test).
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-50}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(lingo_fuzzer picture_fuzzer media_fuzzer method_fuzzer score_fuzzer input_fuzzer)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

findings=$root/build-fuzz/findings
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  seeds=("$root/fuzz/corpus/$target")
  grown=$root/build-fuzz/corpus/$target
  mkdir -p "$grown"
  asan_options=${ASAN_OPTIONS:-}
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -malloc_limit_mb=1024
    -print_final_stats=1 -artifact_prefix="$findings/$target-")
  case $target in
    lingo_fuzzer)
      # Lists are counted references, so a list a script makes contain itself is never freed,
      # as in Director: leaks are not faults here, neither per input nor at the end.
      options+=(-dict="$root/fuzz/lingo.dict" -max_len=4096 -detect_leaks=0)
      asan_options=detect_leaks=0${asan_options:+:$asan_options}
      seeds+=("$root/examples")
      ;;
    picture_fuzzer) seeds+=("$root/examples") ;;
    media_fuzzer) options+=(-max_len=16384) ;;
  esac
  echo "=== $target: ${seconds}s ==="
  # Paths are absolute: the targets that call the Xtra work in a folder of their own.
  if ! ASAN_OPTIONS=$asan_options nice -n 10 "$root/build-fuzz/fuzz/$target" "${options[@]}" \
    "$grown" "${seeds[@]}" >"$root/build-fuzz/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$root/build-fuzz/$target.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+ +DONE' \
    "$root/build-fuzz/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
