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
[ ${#targets[@]} -eq 0 ] && targets=(lingo_fuzzer picture_fuzzer media_fuzzer method_fuzzer score_fuzzer)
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

# Every binary whose counters the runs wrote: the targets, the Xtra they load, the platform and
# its FFmpeg module (the media driver).
# llvm-cov takes the first one alone and the others after -object.
objects=("$build/fuzz/${targets[0]}")
for target in "${targets[@]:1}"; do objects+=(-object "$build/fuzz/$target"); done
objects+=(-object "$build/Xtras/velantor.xtra" -object "$build/platform/libvelantor-platform.so"
  -object "$build/platform/libvelantor-ffmpeg.so")

# One row per file; the areas below add up the rows whose path matches.
"$cov" report "${objects[@]}" -instr-profile="$build/fuzz.profdata" >"$build/coverage-report.txt"
area() {
  # Columns: file, regions, missed, cover, functions, missed, executed, lines, missed, cover, ...
  awk -v name="$1" -v files="$2" '$1 ~ files && $8 > 0 {
      f += $5; fm += $6; l += $8; lm += $9 }
    END { printf "%s: lines %d of %d (%.1f%%), functions %d of %d\n", name, l - lm, l,
          l ? 100 * (l - lm) / l : 0, f - fm, f }' "$build/coverage-report.txt"
}
echo "=== line coverage ==="
area "interpreter (host/lingo)" '(^|/)host/lingo/'
area "picture readers (host/imaging, packed DIBs, fill conversion)" \
  '(^|/)(host/imaging/|host/services/packed_dib|xtra/masking/fill_image)'
area "media driver (platform/vfw/src/drivers/media)" '(^|/)platform/vfw/src/drivers/media/'
area "method dispatch and arguments (xtra/shell)" \
  '(^|/)xtra/shell/(dispatch|lingo_values|script_interface)'
area "score reader (host/score)" '(^|/)host/score/'
area "the whole Xtra (xtra/)" '(^|/)xtra/'
echo "Per file: $build/coverage-report.txt; line by line: $cov show <the same binaries>"
echo "  -instr-profile=$build/fuzz.profdata -format=html -output-dir=$build/coverage-html"
