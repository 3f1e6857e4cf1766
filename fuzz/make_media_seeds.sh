#!/usr/bin/env bash
# Writes the seed corpus of media_fuzzer: three-frame 16 x 12 AVI takes of the synthetic camera
# recorded by velantor-player (uncompressed and Motion JPEG), and two pictures, which FFmpeg
# also opens as one-frame videos. Needs a built player:
#   bash fuzz/make_media_seeds.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=fuzz/corpus/media_fuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for codec in dib mjpeg:20; do
  name=${codec%%:*}
  cat >"$work/take.ls" <<LINGO
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 16, 12, 1)
  VideoSettings(gCam, 4)
  MovieCaptureStart(gCam, "$work/take-$name.avi")
end
on stopMovie
  CleanUp gCam
end
LINGO
  "$build/velantor-player" "$work/take.ls" --xtras "$build/Xtras" --lockstep --frames 3 \
    --dialog "compression=$codec"
  cp "$work/take-$name.avi" "$out/take-$name.avi"
done
cp fuzz/corpus/picture_fuzzer/rgb8.png "$out/picture.png"
cp fuzz/corpus/picture_fuzzer/bits24.bmp "$out/picture.bmp"
