// One whole movie frame as a user's movie spends it, played by the player's own loop in lock
// step: a 640 x 480 raw AVI read by the media driver, then ShowVideo, TrackColor,
// maskRemoveBackground with every refinement pass on, TrackChangeBlobs and maskShowMask. The
// figure is the process's CPU time (every thread: the capture thread's reading and conversion
// too) per frame, with the start-up taken out: each iteration plays the movie for 1 frame and
// for kFrames frames, and the difference is divided by kFrames - 1.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/player/movie_player.h"
#include "host/player/player_options.h"
#include "recording/avi_writer.h"
#include "tests/platform/capture/temp_folder.h"
#include "vfw/capture_drivers.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 120;

constexpr const char* kMovie = R"(global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 640, 480, 1)
  maskSetForegroundFill gCam, [0]
  maskSetMaskFill gCam, [1, 0, 60, 200]
  maskEditCloseHoles gCam, 2
  maskEditGrowShrink gCam, 1
  maskEditMakeOutline gCam, 1
  maskEditSoftEdge gCam, 1
  Remember gCam
end

on exitFrame
  if the frame = 1 then maskSetBackground gCam
  ShowVideo gCam, rect(0, 0, 640, 480), rect(0, 0, 640, 480)
  found = TrackColor(gCam, 230, 20, 20)
  maskRemoveBackground gCam, 30
  blobs = TrackChangeBlobs(gCam, 40, 0, 6)
  maskShowMask gCam, rect(0, 0, 640, 480), rect(0, 0, 640, 480)
end

on stopMovie
  CleanUp gCam
end
)";

// kFrames of the synthetic camera's ball and walking figure, uncompressed at 24 bits: what a
// capture recorded as DIB frames holds.
bool WriteClip(const std::string& path, std::string* error) {
  const vfw::FrameFormat format{kWidth, kHeight, 24, 0};
  auto camera = vfw::MakeSyntheticCamera();
  vfw::FrameFormat negotiated = format;
  if (!camera->Connect(error) || !camera->Negotiate(&negotiated)) return false;
  auto writer = vfwsys::recording::AviWriter::Open(path, vfwsys::recording::CreateMode::kReplace,
                                                   {format, 30, {}}, error);
  if (!writer) return false;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()));
  for (int i = 0; i < kFrames; ++i) {
    if (camera->ReadFrame(frame.data(), frame.size(), error) != vfw::ReadResult::kFrame ||
        writer->Write(frame.data(), frame.size(), i, error) !=
            vfwsys::recording::AviWriter::WriteResult::kWritten) {
      return false;
    }
  }
  return writer->Finish(error);
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_MovieFrameRawAvi(benchmark::State& state) {
  const capture_test::TempFolder folder;
  std::string error;
  if (!WriteClip(folder.File("clip.avi"), &error)) {
    state.SkipWithError(("cannot write the clip: " + error).c_str());
    return;
  }
  std::ofstream(folder.File("movie.ls")) << kMovie;
  player::PlayerOptions options;
  options.script = folder.File("movie.ls");
  options.lockstep = true;
  options.xtras = VELANTOR_XTRAS_DIR;
  options.devices.push_back({1, false, folder.File("clip.avi")});
  double start_up_cpu = 0;
  for (auto _ : state) {
    const auto play = [&](std::int64_t frames) {
      options.frames = frames;
      const double before = ProcessCpuSeconds();
      const int status = player::PlayMovie(options);
      return status == 0 ? ProcessCpuSeconds() - before : -1.0;
    };
    const double one = play(1);
    const double all = play(kFrames);
    if (one < 0 || all < 0) {
      state.SkipWithError("the movie failed");
      return;
    }
    start_up_cpu += one;
    state.SetIterationTime((all - one) / (kFrames - 1));
  }
  state.counters["startup_and_first_frame_cpu_ms"] =
      benchmark::Counter(start_up_cpu * 1000 / static_cast<double>(state.iterations()));
  state.SetLabel("process CPU per frame, start-up taken out");
}
BENCHMARK(BM_MovieFrameRawAvi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
