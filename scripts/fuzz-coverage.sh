#!/usr/bin/env bash
# Measures which lines the fuzz corpora reach. Builds the libFuzzer targets with clang's
# source-based coverage, unoptimised and without sanitizers, in build-cov/, runs each target once
# over its seeds and the corpus that scripts/fuzz.sh grew in build-fuzz/corpus/<target>/ (no
# fuzzing: every input runs once), merges the profiles and prints llvm-cov's line coverage of the
# parts the targets are there to reach. Needs clang, llvm-profdata and llvm-cov of one version.
# Not part of CI. docs/fuzzing.md tells how to read the report.
#   bash scripts/fuzz-coverage.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(lingo_fuzzer picture_fuzzer media_fuzzer method_fuzzer)
build=$root/build-cov
profdata=${LLVM_PROFDATA:-llvm-profdata}
cov=${LLVM_COV:-llvm-cov}

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELANTOR_FUZZ=ON \
  -DVELANTOR_BUILD_BENCH=OFF "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate \
  -DCMAKE_SHARED_LINKER_FLAGS=-fprofile-instr-generate \
  -DCMAKE_MODULE_LINKER_FLAGS=-fprofile-instr-generate >/dev/null
cmake --build "$build" --target fuzz-targets

profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
for target in "${targets[@]}"; do
  inputs=("$root/fuzz/corpus/$target")
  [ -d "$root/build-fuzz/corpus/$target" ] && inputs+=("$root/build-fuzz/corpus/$target")
  options=(-runs=0 -timeout=25 -rss_limit_mb=2560)
  case $target in
    lingo_fuzzer)
      options+=(-max_len=4096)
      inputs+=("$root/examples")
      ;;
    picture_fuzzer) inputs+=("$root/examples") ;;
    media_fuzzer) options+=(-max_len=16384) ;;
  esac
  echo "=== $target: ${inputs[*]} ==="
  # Absolute profile paths: the targets that call the Xtra work in a folder of their own.
  LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" "$build/fuzz/$target" "${options[@]}" \
    "${inputs[@]}" >"$build/$target.log" 2>&1 || {
    tail -n 30 "$build/$target.log"
    exit 1
  }
  grep -E '^#[0-9]+ +INITED' "$build/$target.log" || true
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$build/fuzz.profdata"

# Every binary whose counters the runs wrote: the targets, the Xtra they load, the platform.
objects=()
for target in "${targets[@]}"; do objects+=(-object "$build/fuzz/$target"); done
objects+=(-object "$build/Xtras/velantor.xtra" -object "$build/platform/libvelantor-platform.so")

report() {
  local name=$1
  shift
  local total
  total=$("$cov" report "${objects[@]}" -instr-profile="$build/fuzz.profdata" "$@" |
    grep '^TOTAL' || true)
  # TOTAL: regions, missed, cover, functions, missed, executed, lines, missed, cover, ...
  echo "$name: $(echo "$total" | awk '{print "lines " $8 - $9 " of " $8 " (" $10 "), functions " $5 - $6 " of " $5 " (" $7 ")"}')"
}
echo "=== line coverage ==="
report "interpreter (host/lingo)" "$root/host/lingo"
report "picture readers (host/imaging, fill conversion)" "$root/host/imaging" \
  "$root/host/services/packed_dib.cc" "$root/xtra/masking/fill_image.cc"
report "media driver (platform/vfw/src/drivers/media)" "$root/platform/vfw/src/drivers/media"
report "method dispatch and arguments (xtra/shell)" "$root/xtra/shell/dispatch.cc" \
  "$root/xtra/shell/lingo_values.cc" "$root/xtra/shell/script_interface.cc"
report "the Xtra's methods (xtra/)" "$root/xtra"
echo "Per file: $cov report <the objects above> -instr-profile=$build/fuzz.profdata <paths>;"
echo "line by line: $cov show ... -format=html -output-dir=$build/coverage-html <paths>."
