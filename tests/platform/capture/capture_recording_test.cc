// Recording through the capture window: the capture file, the takes, the compression dialog
// and the faults a recording has to survive. Every file is read back through FFmpeg and
// compared with the frames the video-stream callback received.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/capture/avi_reader.h"
#include "tests/platform/capture/capture_problem_log.h"
#include "tests/platform/capture/capture_test_support.h"
#include "tests/platform/capture/temp_folder.h"

namespace capture_test {
namespace {

namespace fs = std::filesystem;

::testing::AssertionResult SameFrames(const std::vector<std::vector<BYTE>>& recorded,
                                      const std::vector<DeliveredFrame>& delivered,
                                      std::size_t first = 0) {
  // Checks that each recorded frame equals, byte for byte, the delivered frame at the same
  // position counted from `first`. For example, with `first` 3 and two recorded frames, delivered
  // frames 3 and 4 are compared, so at least five must have been delivered.
  if (first + recorded.size() > delivered.size()) {
    return ::testing::AssertionFailure()
           << recorded.size() << " frames recorded from frame " << first << " but only "
           << delivered.size() << " delivered";
  }
  // Frame numbers in the failure messages count from the first recorded frame, not from `first`.
  for (std::size_t k = 0; k < recorded.size(); ++k) {
    const auto& expected = delivered[first + k].pixels;
    if (recorded[k].size() != expected.size()) {
      return ::testing::AssertionFailure() << "frame " << k << " has " << recorded[k].size()
                                           << " bytes, delivered " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (recorded[k][i] != expected[i]) {
        return ::testing::AssertionFailure() << "frame " << k << " differs at byte " << i;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Averages the absolute byte difference over the bytes both vectors share, dividing by the size of
// `a`. For example, {0, 10} against {4, 4} gives (4 + 6) / 2 = 5. Bytes are promoted to int before
// subtracting, so a negative difference keeps its sign until std::abs.
double MeanDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
  // An empty `a` yields 0 instead of dividing by zero.
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

// Reverses the order of the rows, leaving each row's bytes as they are. For example, six bytes
// with `row_bytes` 2 make three rows, and row 0 becomes row 2. Bytes past the last whole row stay
// zero.
std::vector<BYTE> UpsideDown(const std::vector<BYTE>& frame, int row_bytes) {
  std::vector<BYTE> turned(frame.size());
  const std::size_t rows = frame.size() / static_cast<std::size_t>(row_bytes);
  for (std::size_t r = 0; r < rows; ++r) {
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(r * row_bytes), row_bytes,
                turned.begin() + static_cast<std::ptrdiff_t>((rows - 1 - r) * row_bytes));
  }
  return turned;
}

// Sets the process's file-size limit for the scope, with the signal for passing it ignored so
// that a write past it fails instead of ending the process.
class FileSizeLimit {
 public:
  // Reads the current limits before changing anything, so the destructor can restore them. With
  // SIGXFSZ ignored, a write past the limit fails with an error instead of ending the process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    Set(bytes);
  }
  // Restores the limit before the signal handler, so the signal is still ignored for as long as
  // the lowered limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Changes only the soft limit and keeps the hard limit read at construction. A failed setrlimit
  // fails the test through ASSERT_EQ.
  void Set(rlim_t bytes) {
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }

 private:
  // The limits in force at construction. They serve both for restoring and as the base for each
  // Set.
  rlimit before_{};
  void (*previous_handler_)(int) = nullptr;
};

class CaptureRecordingTest : public CaptureTest {
 protected:
  // Stops the test early if the temporary folder could not be made, since every test here writes
  // files into it.
  void SetUp() override {
    CaptureTest::SetUp();
    ASSERT_TRUE(folder_.ok());
  }

  // Sends the path's characters as the message parameter. A nonzero reply means the window
  // accepted the name.
  static bool SetFile(HWND window, const std::string& path) {
    return SendMessageA(window, WM_CAP_FILE_SET_CAPTURE_FILEA, 0,
                        reinterpret_cast<LPARAM>(path.c_str())) != 0;
  }
  // Connects, sets the format, asks for a capture thread with RecordFrame and starts recording
  // into `path`.
  static bool StartRecording(HWND window, const vfw::FrameFormat& format, const std::string& path) {
    // Stops at the first step that fails, so later steps never run on a window that did not
    // connect or take its format or file.
    if (!Connect(window) || !SetFormat(window, format) || !SetFile(window, path)) return false;
    // The current setup is read first so that every field other than fYield keeps its value.
    CAPTUREPARMS setup = GetSetup(window);
    setup.fYield = TRUE;
    return SetSetup(window, setup) && SetVideoStreamCallback(window, &RecordFrame) &&
           SendMessageA(window, WM_CAP_SEQUENCE, 0, 0) != 0;
  }
  // The reply to WM_CAP_STOP is ignored. Success depends only on the capture having ended within
  // the wait.
  static bool StopAndWait(HWND window) {
    SendMessageA(window, WM_CAP_STOP, 0, 0);
    return WaitForCaptureEnd(window);
  }

  TempFolder folder_;
};

// `name` becomes the suffix of the instantiated test's name.
struct RecordedFormat {
  const char* name;
  vfw::FrameFormat format;
};

class CaptureRecordingFormatTest : public CaptureRecordingTest,
                                   public ::testing::WithParamInterface<RecordedFormat> {};

TEST_P(CaptureRecordingFormatTest, TheFileHoldsEveryDeliveredFrameBottomUpAtTheDriversRate) {
  const vfw::FrameFormat format = GetParam().format;
  const std::string path = folder_.File("take.avi");
  const ScopedCaptureWindow window;
  ASSERT_TRUE(StartRecording(window.get(), format, path));
  EXPECT_NE(Status(window.get()).fCapturingToFile, 0);
  // Five advances give five frames, and the file must hold exactly those, with a matching frame
  // count in its header.
  ASSERT_TRUE(Advance(5));
  ASSERT_TRUE(StopAndWait(window.get()));
  EXPECT_EQ(Status(window.get()).fCapturingToFile, 0);

  // The bit count is passed so the reader can turn each stored row back into the bytes that were
  // delivered.
  const AviContents file = ReadAvi(path, format.bitCount);
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.codec, "rawvideo");
  EXPECT_EQ(file.width, format.width);
  EXPECT_EQ(file.height, format.height);
  EXPECT_EQ(file.bits_per_pixel, format.bitCount);
  EXPECT_EQ(file.rate_numerator, 30);
  EXPECT_EQ(file.rate_denominator, 1);
  EXPECT_EQ(file.declared_frames, 5);
  ASSERT_EQ(file.frames.size(), 5u);
  EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
}

// 322 pixels at 24 bits make 966-byte rows, and 7 pixels make 21-byte rows. Neither is a multiple
// of 4, so these cases exercise rows that need padding in the file. The 32-bit case needs none.
INSTANTIATE_TEST_SUITE_P(Formats, CaptureRecordingFormatTest,
                         ::testing::Values(RecordedFormat{"Rgb24OddWidth", {322, 240, 24, 0}},
                                           RecordedFormat{"Rgb32OddWidth", {322, 240, 32, 0}},
                                           RecordedFormat{"Rgb24Tiny", {7, 5, 24, 0}},
                                           RecordedFormat{"Rgb24Full", {640, 480, 24, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureRecordingTest, TheCompressionDialogChoosesMotionJpegForTheNextRecording) {
  vfw::RecordingCompression offered{};
  // Records what the compression dialog was offered and answers with Motion JPEG. Any other dialog
  // is left unanswered by returning false.
  vfw::SetDialogResponder([&offered](vfw::DialogRequest& request) {
    if (request.kind != vfw::DialogKind::kVideoCompression) return false;
    offered = request.compression;
    request.compression = {vfw::RecordingCompression::Codec::kMjpeg, 100};
    return true;
  });
  const vfw::FrameFormat format{160, 120, 24, 0};
  const std::string path = folder_.File("mjpeg.avi");
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEOCOMPRESSION, 0, 0), 0);
  // The dialog must have been offered the default-constructed compression, which stands for no
  // compression.
  EXPECT_EQ(offered, vfw::RecordingCompression{}) << "uncompressed by default";
  ASSERT_TRUE(StartRecording(window.get(), format, path));
  ASSERT_TRUE(Advance(4));
  ASSERT_TRUE(StopAndWait(window.get()));

  const AviContents file = ReadAvi(path, 24);
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.codec, "mjpeg");
  EXPECT_EQ(file.width, 160);
  EXPECT_EQ(file.height, 120);
  EXPECT_EQ(file.declared_frames, 4);
  ASSERT_EQ(file.frames.size(), 4u);
  const auto delivered = FramesOf(window.get());
  for (std::size_t k = 0; k < 4; ++k) {
    // The frames are compressed with loss, so the test checks closeness rather than equality: an
    // average of under 6 per byte.
    const double near = MeanDifference(file.frames[k], delivered[k].pixels);
    EXPECT_LT(near, 6.0) << "frame " << k;
    // A frame must be at least twice as close to the delivered frame as to the same frame flipped,
    // which shows it is stored upright. 480 is the row size of 160 pixels at 3 bytes each.
    EXPECT_LT(near * 2, MeanDifference(file.frames[k], UpsideDown(delivered[k].pixels, 480)))
        << "frame " << k << " is upside down";
  }
  // Four raw frames take 4 × 160 × 120 × 3 = 230,400 bytes, so the file must stay under 115,200
  // bytes.
  EXPECT_LT(fs::file_size(path), 4u * 160 * 120 * 3 / 2) << "the frames are compressed";
}

TEST_F(CaptureRecordingTest, ARestartKeepsTheEarlierTakeAndNamingTheFileAgainReplacesIt) {
  const vfw::FrameFormat format{32, 24, 24, 0};
  const std::string path = folder_.File("take1.avi");
  const std::string second = folder_.File("take1-2.avi");
  const ScopedCaptureWindow window;
  ASSERT_TRUE(StartRecording(window.get(), format, path));
  ASSERT_TRUE(Advance(3));
  ASSERT_TRUE(StopAndWait(window.get()));
  // What the frame pump does while recording is on: the same capture file again.
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0), 0);
  ASSERT_TRUE(Advance(2));
  ASSERT_TRUE(StopAndWait(window.get()));
  // A capture that delivers nothing leaves no take behind.
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0), 0);
  ASSERT_TRUE(StopAndWait(window.get()));
  // The third capture was stopped before any advance, so no take1-3.avi may exist.
  EXPECT_FALSE(fs::exists(folder_.File("take1-3.avi")));

  const auto delivered = FramesOf(window.get());
  const AviContents first = ReadAvi(path, 24);
  ASSERT_EQ(first.frames.size(), 3u) << first.error;
  EXPECT_TRUE(SameFrames(first.frames, delivered, 0));
  const AviContents restarted = ReadAvi(second, 24);
  ASSERT_EQ(restarted.frames.size(), 2u) << restarted.error;
  EXPECT_TRUE(SameFrames(restarted.frames, delivered, 3));

  // Named anew, the file is the movie's to replace; the numbered take stays.
  ASSERT_TRUE(SetFile(window.get(), path));
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0), 0);
  ASSERT_TRUE(Advance(1));
  ASSERT_TRUE(StopAndWait(window.get()));
  const AviContents replaced = ReadAvi(path, 24);
  ASSERT_EQ(replaced.frames.size(), 1u) << replaced.error;
  // Frames 0 to 4 went to the earlier takes, so the single frame of the replacing take is
  // delivered frame 5.
  EXPECT_TRUE(SameFrames(replaced.frames, FramesOf(window.get()), 5));
  EXPECT_EQ(ReadAvi(second, 24).frames.size(), 2u);
}

TEST_F(CaptureRecordingTest, AFileThatCannotBeWrittenIsRefusedAndTouchesNothing) {
  const std::string kept = folder_.File("kept.avi");
  {
    std::ofstream out(kept, std::ios::binary);
    out << "an earlier take";
  }
  const std::string earlier = folder_.File("earlier.avi");
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(SetFile(window.get(), earlier));
  std::size_t told = 0;
  // These are a file in a folder that does not exist, the folder itself with an empty file name,
  // and a device. Each must be refused.
  for (const std::string& bad :
       {folder_.File("missing/clip.avi"), folder_.File(""), std::string("/dev/null")}) {
    EXPECT_FALSE(SetFile(window.get(), bad)) << bad;
    // `told` grows by one with each refusal, so a refusal reported twice, or not at all, fails
    // here.
    EXPECT_EQ(problems_.Reasons(kRecordingProblem).size(), ++told) << "each refusal told once";
    EXPECT_FALSE(problems_.Latest(kRecordingProblem).empty());
  }
  // A null path is refused as well.
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_FILE_SET_CAPTURE_FILEA, 0, 0), 0);
  EXPECT_FALSE(fs::exists(folder_.File("missing")));
  EXPECT_FALSE(fs::exists(earlier)) << "naming a file creates nothing yet";

  // Naming an existing file leaves it as it is until a recording writes it.
  ASSERT_TRUE(SetFile(window.get(), kept));
  // 15 is the length of "an earlier take". Naming the file must not truncate or rewrite it.
  EXPECT_EQ(FileBytes(kept).size(), 15u);
  ASSERT_TRUE(SetFile(window.get(), earlier));
  ASSERT_TRUE(StartRecording(window.get(), {16, 8, 24, 0}, earlier));
  ASSERT_TRUE(Advance(1));
  ASSERT_TRUE(StopAndWait(window.get()));
  EXPECT_EQ(ReadAvi(earlier, 24).frames.size(), 1u);
  EXPECT_EQ(FileBytes(kept).size(), 15u);
}

TEST_F(CaptureRecordingTest, TheFileSizeLimitEndsTheRecordingWithACompleteFileAndTheVideoGoesOn) {
  const vfw::FrameFormat format{160, 120, 24, 0};
  const std::string path = folder_.File("limited.avi");
  const ScopedCaptureWindow window;
  // One frame is 160 × 120 × 3 = 57,600 bytes, so ten frames (576,000 bytes) cannot fit in
  // 400,000. At most six fit.
  const FileSizeLimit limit(400'000);
  ASSERT_TRUE(StartRecording(window.get(), format, path));
  ASSERT_TRUE(Advance(10));
  // The recording ends by itself once the writer thread meets the limit; the capture streams
  // on. The writer may still be at it when the tenth frame has been delivered.
  const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
  MSG msg{};
  // Polls until the recording has ended or the timeout runs out. PeekMessageA lets this thread
  // handle messages sent to it by the capture thread while it waits.
  while (Status(window.get()).fCapturingToFile != 0 &&
         std::chrono::steady_clock::now() < deadline) {
    PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(Status(window.get()).fCapturingNow, 0);
  EXPECT_EQ(Status(window.get()).fCapturingToFile, 0);
  EXPECT_NE(problems_.Latest(kRecordingProblem).find("file-size limit"), std::string::npos)
      << problems_.Latest(kRecordingProblem);
  ASSERT_TRUE(Advance(2));
  // Ten frames were delivered during the recording and two after it, making twelve in all.
  EXPECT_EQ(FrameCountOf(window.get()), 12u);
  ASSERT_TRUE(StopAndWait(window.get()));

  EXPECT_LE(fs::file_size(path), 400'000u);
  const AviContents file = ReadAvi(path, 24);
  ASSERT_EQ(file.error, "");
  ASSERT_GE(file.frames.size(), 1u);
  EXPECT_LT(file.frames.size(), 10u);
  // The frame count in the header must match the frames present. This shows the file was finished
  // properly, not just cut off.
  EXPECT_EQ(file.declared_frames, static_cast<std::int64_t>(file.frames.size()))
      << "the file was ended with its index";
  EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
}

TEST_F(CaptureRecordingTest, AWriteFailingPartWayLeavesTheFileReadableUpToItsLastWholeFrame) {
  const vfw::FrameFormat format{160, 120, 24, 0};
  const std::int64_t frame_bytes = 160 * 120 * 3;
  const std::string path = folder_.File("failing.avi");
  const ScopedCaptureWindow window;
  // The limit starts unbounded. It is lowered only once the first frames are on disk.
  FileSizeLimit limit(RLIM_INFINITY);
  ASSERT_TRUE(StartRecording(window.get(), format, path));
  ASSERT_TRUE(Advance(2));
  // Waits for the writer to have the two frames on disk before the limit drops under it. The
  // writer thread creates the file with its first frame, so it may not exist yet.
  const auto bytes_on_disk = [&] {
    std::error_code not_yet;
    const std::uintmax_t size = fs::file_size(path, not_yet);
    // A missing file counts as zero bytes, so the loop keeps waiting instead of failing.
    return not_yet ? std::int64_t{0} : static_cast<std::int64_t>(size);
  };
  const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
  while (bytes_on_disk() < 2 * frame_bytes && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Sets the limit to the current size plus half a frame, 28,800 bytes here. The next frame's
  // write then fails part-way through.
  limit.Set(static_cast<rlim_t>(bytes_on_disk() + frame_bytes / 2));
  ASSERT_TRUE(Advance(3));
  ASSERT_TRUE(StopAndWait(window.get()));
  // Two frames before the limit was lowered and three after make five delivered frames.
  EXPECT_EQ(FrameCountOf(window.get()), 5u) << "the live video went on";

  const AviContents file = ReadAvi(path, 24);
  ASSERT_GE(file.frames.size(), 2u) << file.error;
  EXPECT_LT(file.frames.size(), 5u);
  EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
  EXPECT_EQ(problems_.Reasons(kRecordingProblem).size(), 1u) << "the failure is told once";
}

// Every way the disk can fail a recording, met at the nth operation: room that cannot be set
// aside (a full disk) and writes that fail. The live video always goes on; a take that got no
// frame leaves no file behind; one that got frames keeps them, readable; and the reason names
// the file, why, and how far the recording came.
TEST_F(CaptureRecordingTest, DiskFaultsEndTheRecordingSayHowFarItCameAndLeaveNoEmptyTake) {
  // Each case injects one fault at the nth operation of its kind and states what must be left on
  // disk and reported.
  struct Case {
    const char* name;
    vfw::Fault fault;
    int nth;  // room: 1 is the header's, 2 the first frame's; writes: 1 is the header's
    int code;
    int frames_kept;  // -1: no file at all
    const char* reason;
  };
  // Worked counts: room operation 5 is the fourth frame's room, so three frames are kept. Write
  // operation 4 is the third frame's write, so two are kept.
  const Case cases[] = {
      {"no room for the header", vfw::Fault::kRecordingRoom, 1, ENOSPC, -1, ": the disk is full"},
      {"no room for the first frame", vfw::Fault::kRecordingRoom, 2, ENOSPC, -1,
       ": the disk is full; the recording ended before its first frame, so its file was removed"},
      {"no room for the fourth frame", vfw::Fault::kRecordingRoom, 5, ENOSPC, 3,
       ": the disk is full; the recording ended early, after 3 frames, which the file keeps"},
      {"another room error", vfw::Fault::kRecordingRoom, 3, EIO, 1,
       ": Input/output error; the recording ended early, after 1 frame, which the file keeps"},
      {"the header cannot be written", vfw::Fault::kRecordingWrite, 1, EIO, -1,
       ": Input/output error"},
      {"the third frame cannot be written", vfw::Fault::kRecordingWrite, 4, EIO, 2,
       ": Input/output error; the recording ended early, after 2 frames, which the file keeps"},
  };
  const vfw::FrameFormat format{16, 8, 24, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.File(std::string(c.name) + ".avi");
    // A new log for each case keeps the reported reasons per case, so "told once" counts only this
    // case's problems.
    const capture_test::CaptureProblemLog problems;
    const ScopedCaptureWindow window;
    vfw::InjectFault(c.fault, c.nth, c.code);
    ASSERT_TRUE(StartRecording(window.get(), format, path));
    ASSERT_TRUE(Advance(6));
    ASSERT_TRUE(StopAndWait(window.get()));
    // Clearing the fault with nth 0 keeps it from reaching the next case or a later test.
    vfw::InjectFault(c.fault, 0, 0);
    EXPECT_EQ(FrameCountOf(window.get()), 6u) << "the live video went on";
    // A failed write also leaves the file without its index, which is said after the reason.
    const std::vector<std::string> told = problems.Reasons(capture_test::kRecordingProblem);
    ASSERT_EQ(told.size(), 1u) << "the failure is told once";
    // The reason must begin with the file's path followed by the expected text. Anything said
    // after that, such as a missing index, is allowed.
    EXPECT_TRUE(told[0].starts_with(path + c.reason)) << told[0];
    if (c.frames_kept < 0) {
      EXPECT_FALSE(fs::exists(path));
      continue;
    }
    const AviContents file = ReadAvi(path, 24);
    ASSERT_EQ(file.frames.size(), static_cast<std::size_t>(c.frames_kept)) << file.error;
    EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
  }
}

struct CaptureEnding {
  const char* name;
  int frames;
  vfw::ReadResult last_read;
};

class CaptureRecordingEndTest : public CaptureRecordingTest,
                                public ::testing::WithParamInterface<CaptureEnding> {};

TEST_P(CaptureRecordingEndTest, ASourceThatEndsOrBreaksClosesTheFileAndRestartsHarmlessly) {
  // The scripted driver delivers `frames` frames, then answers its next read with `last_read`.
  vfw::SetCaptureDrivers({ScriptedDriver(FramesThen(GetParam().frames, GetParam().last_read))});
  const std::string path = folder_.File("ended.avi");
  const ScopedCaptureWindow window;
  ASSERT_TRUE(StartRecording(window.get(), {8, 4, 24, 0}, path));
  // One advance more than the frames reaches the read that ends or fails.
  ASSERT_TRUE(Advance(GetParam().frames + 1));
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
  // The frame pump asks again; the source has nothing, so the capture ends at once.
  SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0);
  ASSERT_TRUE(Advance(1));
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));

  const AviContents file = ReadAvi(path, 24);
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.declared_frames, GetParam().frames);
  EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
  EXPECT_EQ(file.frames.size(), static_cast<std::size_t>(GetParam().frames));
  // The restart delivered no frame, so no numbered take was left behind.
  EXPECT_FALSE(fs::exists(folder_.File("ended-2.avi")));
}

INSTANTIATE_TEST_SUITE_P(Endings, CaptureRecordingEndTest,
                         ::testing::Values(CaptureEnding{"SourceEnds", 3, vfw::ReadResult::kEnded},
                                           CaptureEnding{"DriverFails", 2,
                                                         vfw::ReadResult::kFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureRecordingTest, AbortAndDestroyingTheWindowEndTheFileProperly) {
  // Runs the same recording twice: once ended by WM_CAP_ABORT and once by destroying the window.
  // Each run uses its own file.
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "abort");
    const std::string path = folder_.File(destroy ? "destroyed.avi" : "aborted.avi");
    ScopedCaptureWindow window;
    // The 32-bit format gives rows of 24 × 4 = 96 bytes, which need no padding.
    ASSERT_TRUE(StartRecording(window.get(), {24, 16, 32, 0}, path));
    ASSERT_TRUE(Advance(3));
    if (destroy) {
      ASSERT_TRUE(DestroyWindow(window.get()));
    } else {
      SendMessageA(window.get(), WM_CAP_ABORT, 0, 0);
      ASSERT_TRUE(WaitForCaptureEnd(window.get()));
    }
    const AviContents file = ReadAvi(path, 32);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.declared_frames, 3);
    // Delivered frames are still looked up by the handle after DestroyWindow, so the comparison
    // holds in both runs.
    EXPECT_TRUE(SameFrames(file.frames, FramesOf(window.get())));
    EXPECT_EQ(file.frames.size(), 3u);
  }
}

}  // namespace
}  // namespace capture_test
