#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "tests/platform/capture/capture_test_support.h"

namespace capture_test {
namespace {

using Formats = vfw::SyntheticCameraOptions::Formats;

using CaptureWindowMessagesTest = CaptureTest;

TEST_F(CaptureWindowMessagesTest, CreationNeedsAParentThatIsAWindowOfThisThread) {
  HWND dead = 0;
  {
    const ScopedCaptureWindow window;
    dead = window.get();
    ASSERT_NE(dead, 0u);
  }
  EXPECT_EQ(capCreateCaptureWindowA("capture", WS_CHILD, 0, 0, 16, 16, dead, 0), 0u);

  const ScopedCaptureWindow parent;
  TaskThread other;
  EXPECT_EQ(other
                .Run([&] {
                  return capCreateCaptureWindowA("capture", WS_CHILD, 0, 0, 16, 16, parent.get(),
                                                 0);
                })
                .get(),
            0u);
  const ScopedCaptureWindow child(parent.get());
  EXPECT_EQ(GetParent(child.get()), parent.get());
}

struct ConnectCase {
  const char* name;
  WPARAM index;
  bool connected;
  const char* error;  // Part of the driver problem told after a failure.
};

class CaptureConnectTest : public CaptureTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(CaptureConnectTest, ConnectsOnlyToADriverThatIsThereAndConnects) {
  vfw::SetCaptureDrivers(
      {SyntheticCamera(), ScriptedDriver(FailsToConnect("camera 7 is unplugged"))});
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get(), 0));
  const std::size_t told_before = problems_.Reasons(kDriverProblem).size();

  EXPECT_EQ(Connect(window.get(), GetParam().index), GetParam().connected);
  // A connect replaces the driver connected before, whether or not it succeeds.
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, 0, 0),
            GetParam().connected ? LRESULT{sizeof(BITMAPINFOHEADER)} : 0);
  if (GetParam().connected) {
    EXPECT_EQ(problems_.Reasons(kDriverProblem).size(), told_before);
  } else {
    EXPECT_EQ(problems_.Reasons(kDriverProblem).size(), told_before + 1);
    EXPECT_NE(problems_.Latest(kDriverProblem).find(GetParam().error), std::string::npos)
        << problems_.Latest(kDriverProblem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, CaptureConnectTest,
    ::testing::Values(ConnectCase{"First", 0, true, ""},
                      ConnectCase{"PastTheList", 2, false, "no capture driver 2"},
                      ConnectCase{"Negative", static_cast<WPARAM>(-1), false, "capture driver -1"},
                      ConnectCase{"DriverCannotConnect", 1, false, "camera 7 is unplugged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureWindowMessagesTest, FactoryThatMakesNoDriverFailsTheConnect) {
  vfw::SetCaptureDrivers({[] { return std::unique_ptr<vfw::CaptureDriver>(); }});
  const ScopedCaptureWindow window;
  EXPECT_FALSE(Connect(window.get(), 0));
  EXPECT_NE(problems_.Latest(kDriverProblem).find("could not be made"), std::string::npos);
  vfw::SetCaptureDrivers({});
  EXPECT_FALSE(Connect(window.get(), 0)) << "an empty list offers no driver";
}

TEST_F(CaptureWindowMessagesTest, GetVideoFormatReportsTheFormatBlock) {
  const ScopedCaptureWindow window;
  BITMAPINFOHEADER header{};
  const auto block = reinterpret_cast<LPARAM>(&header);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, 0, 0), 0) << "no driver yet";
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, sizeof header, block), 0);

  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, 0, 0), 40);
  ASSERT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, sizeof header, block), 40);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 320);
  EXPECT_EQ(header.biHeight, 240);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_EQ(header.biCompression, BI_RGB);
  EXPECT_EQ(header.biSizeImage, 320u * 240u * 3u);

  // A short block gets only its own bytes.
  std::array<BYTE, 24> short_block;
  short_block.fill(0xee);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_GET_VIDEOFORMAT, 16,
                         reinterpret_cast<LPARAM>(short_block.data())),
            16);
  EXPECT_EQ(std::memcmp(short_block.data(), &header, 16), 0);
  for (std::size_t i = 16; i < short_block.size(); ++i) EXPECT_EQ(short_block[i], 0xee) << i;
}

TEST_F(CaptureWindowMessagesTest, SetVideoFormatTakesWhatTheDriverAccepts) {
  const ScopedCaptureWindow window;
  EXPECT_FALSE(SetFormat(window.get(), {32, 24, 24, 0})) << "no driver yet";
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(SetFormat(window.get(), {33, 25, 32, 0}));
  EXPECT_EQ(GetFormat(window.get()), (vfw::FrameFormat{33, 25, 32, 0}));
  EXPECT_EQ(Status(window.get()).uiImageWidth, 33u);
}

TEST_F(CaptureWindowMessagesTest, SetVideoFormatReportsTheDriversAdjustment) {
  vfw::SetCaptureDrivers({SyntheticCamera({1, Formats::kSizesInStepsOf16})});
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(SetFormat(window.get(), {100, 75, 24, 0}));
  EXPECT_EQ(GetFormat(window.get()), (vfw::FrameFormat{96, 64, 24, 0}));
}

TEST_F(CaptureWindowMessagesTest, SixteenBitCameraTakesOnlySixteenBits) {
  vfw::SetCaptureDrivers({SyntheticCamera({1, Formats::kRgb16Only})});
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(GetFormat(window.get()).bitCount, 16);
  EXPECT_FALSE(SetFormat(window.get(), {64, 48, 24, 0}));
  EXPECT_FALSE(SetFormat(window.get(), {64, 48, 32, 0}));
  EXPECT_EQ(GetFormat(window.get()), (vfw::FrameFormat{320, 240, 16, 0}));
  EXPECT_TRUE(SetFormat(window.get(), {64, 48, 16, 0}));
  EXPECT_EQ(GetFormat(window.get()), (vfw::FrameFormat{64, 48, 16, 0}));
}

struct RefusedFormatCase {
  const char* name;
  WPARAM size;
  LONG width;
  LONG height;
  WORD bit_count;
  DWORD compression;
};

class CaptureRefusedFormatTest : public CaptureTest,
                                 public ::testing::WithParamInterface<RefusedFormatCase> {};

TEST_P(CaptureRefusedFormatTest, RefusalLeavesTheFormatAsItWas) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  const vfw::FrameFormat before = GetFormat(window.get());
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = GetParam().width;
  header.biHeight = GetParam().height;
  header.biPlanes = 1;
  header.biBitCount = GetParam().bit_count;
  header.biCompression = GetParam().compression;
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SET_VIDEOFORMAT, GetParam().size,
                         reinterpret_cast<LPARAM>(&header)),
            0);
  EXPECT_EQ(GetFormat(window.get()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CaptureRefusedFormatTest,
    ::testing::Values(RefusedFormatCase{"ShortBlock", 39, 32, 24, 24, BI_RGB},
                      RefusedFormatCase{"ZeroWidth", 40, 0, 24, 24, BI_RGB},
                      RefusedFormatCase{"NegativeWidth", 40, -32, 24, 24, BI_RGB},
                      RefusedFormatCase{"ZeroHeight", 40, 32, 0, 24, BI_RGB},
                      RefusedFormatCase{"TopDown", 40, 32, -24, 24, BI_RGB},
                      RefusedFormatCase{"TooWide", 40, 641, 24, 24, BI_RGB},
                      RefusedFormatCase{"BitCountNotOffered", 40, 32, 24, 8, BI_RGB},
                      RefusedFormatCase{"Compressed", 40, 32, 24, 24, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureWindowMessagesTest, SetVideoFormatWithoutABlockIsRefused) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SET_VIDEOFORMAT, 40, 0), 0);
}

TEST_F(CaptureWindowMessagesTest, SequenceSetupStartsWithDefaultsAndKeepsWhatIsSet) {
  const ScopedCaptureWindow window;
  const CAPTUREPARMS unconnected = GetSetup(window.get());
  EXPECT_EQ(unconnected.fYield, FALSE);
  EXPECT_EQ(unconnected.wNumVideoRequested, 2u);
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(GetSetup(window.get()).dwRequestMicroSecPerFrame, 33333u) << "the camera's 30 fps";

  CAPTUREPARMS wanted{};
  wanted.dwRequestMicroSecPerFrame = 50000;
  wanted.fYield = TRUE;
  wanted.wNumVideoRequested = 5;
  wanted.fLimitEnabled = TRUE;
  wanted.wTimeLimit = 9;
  wanted.fCaptureAudio = TRUE;
  for (DWORD i = 0; i < 18; ++i) wanted.dwReserved[i] = 0x1000 + i;
  ASSERT_TRUE(SetSetup(window.get(), wanted));
  const CAPTUREPARMS read = GetSetup(window.get());
  EXPECT_EQ(std::memcmp(&read, &wanted, sizeof read), 0);
}

struct SizeCheckCase {
  const char* name;
  UINT message;
  WPARAM size;
  bool with_block;
};

class CaptureSizeCheckTest : public CaptureTest,
                             public ::testing::WithParamInterface<SizeCheckCase> {};

TEST_P(CaptureSizeCheckTest, RecordMessagesRefuseAShortOrMissingRecord) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  std::array<BYTE, 128> record;
  record.fill(0xee);
  const LPARAM block = GetParam().with_block ? reinterpret_cast<LPARAM>(record.data()) : 0;
  EXPECT_EQ(SendMessageA(window.get(), GetParam().message, GetParam().size, block), 0);
  for (const BYTE byte : record) ASSERT_EQ(byte, 0xee) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Records, CaptureSizeCheckTest,
    ::testing::Values(SizeCheckCase{"GetSetupShort", WM_CAP_GET_SEQUENCE_SETUP, 95, true},
                      SizeCheckCase{"GetSetupNull", WM_CAP_GET_SEQUENCE_SETUP, 96, false},
                      SizeCheckCase{"SetSetupShort", WM_CAP_SET_SEQUENCE_SETUP, 95, true},
                      SizeCheckCase{"SetSetupNull", WM_CAP_SET_SEQUENCE_SETUP, 96, false},
                      SizeCheckCase{"StatusShort", WM_CAP_GET_STATUS, 75, true},
                      SizeCheckCase{"StatusNull", WM_CAP_GET_STATUS, 76, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureWindowMessagesTest, StatusDescribesAnIdleWindow) {
  const ScopedCaptureWindow window;
  CAPSTATUS status = Status(window.get());
  EXPECT_EQ(status.uiImageWidth, 0u) << "no driver, no image";
  ASSERT_TRUE(Connect(window.get()));
  status = Status(window.get());
  EXPECT_EQ(status.uiImageWidth, 320u);
  EXPECT_EQ(status.uiImageHeight, 240u);
  EXPECT_EQ(status.fCapturingNow, FALSE);
  EXPECT_EQ(status.fCapturingToFile, FALSE);
  EXPECT_EQ(status.dwCurrentVideoFrame, 0u);
  EXPECT_EQ(status.dwReturn, 0u);
}

TEST_F(CaptureWindowMessagesTest,
       SettingsAnswerNonzeroUnknownMessagesAndRecordingWithoutAFileZero) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  for (const UINT message :
       {WM_CAP_SET_SCALE, WM_CAP_SET_OVERLAY, WM_CAP_SET_PREVIEW, WM_CAP_SET_PREVIEWRATE,
        WM_CAP_SET_CALLBACK_FRAME, WM_CAP_SET_CALLBACK_YIELD, WM_CAP_STOP, WM_CAP_ABORT}) {
    EXPECT_NE(SendMessageA(window.get(), message, 1, 0), 0) << message;
  }
  // No capture file has been named, and a file in a folder that is not there cannot be one.
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_FILE_SET_CAPTURE_FILEA, 0,
                         reinterpret_cast<LPARAM>("/nonexistent/folder/clip.avi")),
            0);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SEQUENCE, 0, 0), 0);
  EXPECT_EQ(Status(window.get()).fCapturingNow, 0);
  EXPECT_EQ(SendMessageA(window.get(), WM_USER + 999, 1, 2), 0);
}

}  // namespace
}  // namespace capture_test
