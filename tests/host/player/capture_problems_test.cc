#include "host/player/capture_problems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/player/capture_setup.h"
#include "vfw/capture_drivers.h"

namespace player {
namespace {

using Texts = std::vector<std::string>;

TEST(CaptureProblemsTest, AMissingPathGetsTheHintAndNothingElseDoes) {
  struct Case {
    const char* reason;
    const char* expected;
  };
  const Case cases[] = {
      {"a/b.avi: No such file or directory", "said (hint)"},
      {"a/b.avi: Permission denied", "said"},
      // Only at the end: a path that merely contains the words is no missing path.
      {"No such file or directory/b.avi: Is a directory", "said"},
      {"", "said"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithMissingPathHint("said", c.reason, "hint"), c.expected) << c.reason;
  }
}

TEST(CaptureProblemsTest, NotesComeOutOnceOldestFirstAndOnlyAFailedSourceEndsTheMovie) {
  CaptureProblems problems;
  problems.Note("first");
  EXPECT_FALSE(problems.source_failed());
  problems.Note("second", CaptureProblems::Consequence::kSourceFailed);
  EXPECT_TRUE(problems.source_failed());
  // A later note without consequence does not undo it.
  problems.Note("third");
  EXPECT_TRUE(problems.source_failed());
  EXPECT_FALSE(problems.recording_failed());
  EXPECT_EQ(problems.TakeNew(), (Texts{"first", "second", "third"}));
  EXPECT_EQ(problems.TakeNew(), Texts{});
}

TEST(CaptureProblemsTest, ARecordingFailureIsSaidOnceUntilItsReasonChanges) {
  CaptureProblems problems;
  problems.NoteRecordingFailure("takes/a.avi: No such file or directory");
  problems.NoteRecordingFailure("takes/a.avi: No such file or directory");
  EXPECT_TRUE(problems.recording_failed());
  EXPECT_FALSE(problems.source_failed());
  EXPECT_EQ(problems.TakeNew(), (Texts{"recording failed: takes/a.avi: No such file or directory "
                                       "(make its folder first, for example with mkdir -p)"}));
  // Still the same reason after the player took the first: nothing new to say.
  problems.NoteRecordingFailure("takes/a.avi: No such file or directory");
  EXPECT_EQ(problems.TakeNew(), Texts{});
  problems.NoteRecordingFailure("b.avi: the disk is full");
  problems.NoteRecordingFailure("takes/a.avi: No such file or directory");
  EXPECT_EQ(problems.TakeNew(),
            (Texts{"recording failed: b.avi: the disk is full",
                   "recording failed: takes/a.avi: No such file or directory (make its folder "
                   "first, for example with mkdir -p)"}));
}

TEST(CaptureProblemsTest, TheListenerNotesRecordingsAndLeavesDriversToTheirWrappers) {
  const auto problems = std::make_shared<CaptureProblems>();
  const vfw::CaptureProblemListener listener = MakeCaptureProblemListener(problems);
  listener({vfw::CaptureProblem::Kind::kDriver, "media: clip.mp4: broken"});
  EXPECT_EQ(problems->TakeNew(), Texts{});
  EXPECT_FALSE(problems->recording_failed());
  listener({vfw::CaptureProblem::Kind::kRecording, "take.avi: write failed"});
  EXPECT_TRUE(problems->recording_failed());
  EXPECT_EQ(problems->TakeNew(), Texts{"recording failed: take.avi: write failed"});
}

}  // namespace
}  // namespace player
