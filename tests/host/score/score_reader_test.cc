// Reading score.toml: what a good file holds, and the mistakes a hand-written one can make,
// each named with its line.
#include "host/score/score_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace host::score {
namespace {

TEST(ScoreReaderTest, ReadsEverythingAFileGives) {
  const Result<Score> read = ParseScore(R"(tempo = 15
frames = 90

[labels]
1 = "intro"
31 = "tracking"

[[frame_script]]
frames = [1, 30]
script = "wait"

[[frame_script]]
frames = 90
script = "back"

[[sprite]]
channel = 3
frames = [31, 90]
member = "ball"
loc = [160, -20]
ink = 36
blend = 50

[[sprite.behaviour]]
script = "follow"
parameters = { color = "#red", rgb = [255, 0, 0], every = 30, scale = 1.5, on = true, name = "x" }

[[sprite.behaviour]]
script = "count"

[[sprite]]
channel = 1
frames = [1, 30]
member = 2
)",
                                        "movie/score.toml");
  ASSERT_TRUE(read.ok()) << read.error();
  const Score& score = read.value();
  EXPECT_EQ(score.file, "movie/score.toml");
  EXPECT_EQ(score.tempo, 15);
  EXPECT_EQ(score.frame_count, 90);
  EXPECT_EQ(score.labels, (std::map<int, std::string>{{1, "intro"}, {31, "tracking"}}));
  ASSERT_EQ(score.frame_scripts.size(), 2u);
  EXPECT_EQ(score.frame_scripts[0].behaviour.script, "wait");
  EXPECT_EQ(score.frame_scripts[1].frames.first, 90);
  EXPECT_EQ(score.frame_scripts[1].frames.last, 90);
  // Sorted by channel, whatever order the file gives.
  ASSERT_EQ(score.sprites.size(), 2u);
  EXPECT_EQ(score.sprites[0].channel, 1);
  EXPECT_EQ(std::get<std::int64_t>(*score.sprites[0].member), 2);
  EXPECT_EQ(score.sprites[0].blend, 100);
  const SpriteSpan& ball = score.sprites[1];
  EXPECT_EQ(ball.channel, 3);
  EXPECT_EQ(ball.frames.first, 31);
  EXPECT_EQ(ball.frames.last, 90);
  EXPECT_EQ(std::get<std::string>(*ball.member), "ball");
  EXPECT_EQ(ball.loc_h, 160);
  EXPECT_EQ(ball.loc_v, -20);
  EXPECT_EQ(ball.ink, 36);
  EXPECT_EQ(ball.blend, 50);
  ASSERT_EQ(ball.behaviours.size(), 2u);
  EXPECT_EQ(ball.behaviours[1].script, "count");
  EXPECT_TRUE(ball.behaviours[1].parameters.empty());
  const BehaviourUse& follow = ball.behaviours[0];
  EXPECT_EQ(follow.line, 25);
  ASSERT_EQ(follow.parameters.size(), 6u);
  // toml++ keeps a table's keys in name order.
  const auto parameter = [&](std::string_view name) -> const Parameter& {
    for (const Parameter& p : follow.parameters) {
      if (p.name == name) return p;
    }
    ADD_FAILURE() << "no parameter " << name;
    return follow.parameters.front();
  };
  EXPECT_EQ(std::get<std::string>(parameter("color").values[0]), "#red");
  EXPECT_FALSE(parameter("color").is_list);
  EXPECT_TRUE(parameter("rgb").is_list);
  ASSERT_EQ(parameter("rgb").values.size(), 3u);
  EXPECT_EQ(std::get<std::int64_t>(parameter("rgb").values[2]), 0);
  EXPECT_EQ(std::get<std::int64_t>(parameter("every").values[0]), 30);
  EXPECT_EQ(std::get<double>(parameter("scale").values[0]), 1.5);
  EXPECT_EQ(std::get<bool>(parameter("on").values[0]), true);
}

TEST(ScoreReaderTest, AScoreWithoutFramesEndsAtTheHighestFrameItNames) {
  const Result<Score> read = ParseScore(
      "[labels]\n12 = \"end\"\n[[sprite]]\nchannel = 1\nframes = [1, 7]\n", "score.toml");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().frame_count, 12);
  EXPECT_EQ(read.value().tempo, 0);
  const Result<Score> empty = ParseScore("", "score.toml");
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty.value().frame_count, 1);
}

TEST(ScoreReaderTest, MistakesNameTheFileAndLine) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"not toml", "tempo = \n", "s.toml:1: "},
      {"unknown top key", "tempo = 30\nspeed = 2\n",
       "s.toml:2: unknown key 'speed' in the score (known: tempo, frames, labels, frame_script, "
       "sprite)"},
      {"unknown sprite key", "[[sprite]]\nchannel = 1\nframes = 1\ncolour = 3\n",
       "s.toml:4: unknown key 'colour' in a [[sprite]] (known: channel, frames, member, loc, "
       "ink, blend, behaviour)"},
      {"unknown behaviour key",
       "[[sprite]]\nchannel = 1\nframes = 1\n[[sprite.behaviour]]\nscript = \"a\"\nparams = {}\n",
       "s.toml:6: unknown key 'params' in a [[sprite.behaviour]] (known: script, parameters)"},
      {"tempo out of range", "tempo = 0\n", "s.toml:1: the tempo 0 is outside 1 to 1000"},
      {"tempo not a number", "tempo = \"fast\"\n", "s.toml:1: the tempo is to be an integer"},
      {"channel 0", "[[sprite]]\nchannel = 0\nframes = 1\n",
       "s.toml:2: the channel 0 is outside 1 to 1000"},
      {"channel 1001", "[[sprite]]\nchannel = 1001\nframes = 1\n",
       "s.toml:2: the channel 1001 is outside 1 to 1000"},
      {"no channel", "[[sprite]]\nframes = 1\n", "s.toml:1: a [[sprite]] gives no channel"},
      // A cast library has 32000 slots: a member past them could never show.
      {"member past the cast", "[[sprite]]\nchannel = 1\nframes = 1\nmember = 32001\n",
       "s.toml:4: the member 32001 is outside 1 to 32000"},
      {"span past the last frame", "frames = 10\n[[sprite]]\nchannel = 1\nframes = [5, 11]\n",
       "s.toml:4: the sprite runs to frame 11, past the last frame, 10"},
      {"span backwards", "[[sprite]]\nchannel = 1\nframes = [5, 4]\n",
       "s.toml:3: the sprite ends at frame 4, before it starts at frame 5"},
      {"span of three", "[[sprite]]\nchannel = 1\nframes = [1, 2, 3]\n",
       "s.toml:3: the sprite's frames are [first, last] or one frame number"},
      {"overlapping spans",
       "[[sprite]]\nchannel = 2\nframes = [1, 5]\n[[sprite]]\nchannel = 2\nframes = [5, 9]\n",
       "s.toml:4: channel 2 already has the sprite of line 1 in some of these frames"},
      {"overlapping frame scripts",
       "[[frame_script]]\nframes = [1, 5]\nscript = \"a\"\n[[frame_script]]\nframes = 3\n"
       "script = \"b\"\n",
       "s.toml:5: the frame scripts of line 3 and this one share frames"},
      {"label past the last frame", "frames = 3\n[labels]\n4 = \"x\"\n",
       "s.toml:3: a label's key is its frame, 1 to 3, not '4'"},
      {"label key not a number", "frames = 3\n[labels]\nintro = \"x\"\n",
       "s.toml:3: a label's key is its frame, 1 to 3, not 'intro'"},
      {"label twice", "[labels]\n1 = \"Intro\"\n2 = \"intro\"\n",
       "s.toml:3: label \"intro\" is on frame 1 already"},
      {"empty label", "[labels]\n1 = \"\"\n", "s.toml:2: the label is to be a name"},
      {"behaviour without script", "[[sprite]]\nchannel = 1\nframes = 1\n[[sprite.behaviour]]\n",
       "s.toml:4: a [[sprite.behaviour]] names no script"},
      {"parameter of a table",
       "[[sprite]]\nchannel = 1\nframes = 1\n[[sprite.behaviour]]\nscript = \"a\"\n"
       "parameters = { p = { q = 1 } }\n",
       "s.toml:6: parameter 'p' is to be an integer, a float, true or false, a string, or an "
       "array of them"},
      {"parameter past 32 bits",
       "[[sprite]]\nchannel = 1\nframes = 1\n[[sprite.behaviour]]\nscript = \"a\"\n"
       "parameters = { p = 3000000000 }\n",
       "s.toml:6: parameter 'p' 3000000000 is outside -2147483648 to 2147483647"},
      {"sprite not tables", "sprite = 3\n", "s.toml:1: 'sprite' is to be tables: [[sprite]]"},
      {"blend over 100", "[[sprite]]\nchannel = 1\nframes = 1\nblend = 101\n",
       "s.toml:4: the blend 101 is outside 0 to 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Score> read = ParseScore(c.text, "s.toml");
    ASSERT_FALSE(read.ok());
    if (std::string(c.name) == "not toml") {
      EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << read.error();
    } else {
      EXPECT_EQ(read.error(), c.error);
    }
  }
}

TEST(ScoreReaderTest, AMissingFileSaysSo) {
  const Result<Score> read = ReadScore("/nonexistent/score.toml");
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("/nonexistent/score.toml"), std::string::npos) << read.error();
}

}  // namespace
}  // namespace host::score
