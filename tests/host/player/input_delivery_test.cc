// The mouse and keys reaching a movie's scripts frame by frame: sprite behaviours, then the frame
// script, then the movie scripts, with pass and stopEvent; mouseUpOutside, rollover and
// mouseWithin on the sprites drawn; a halt ending the frame's input.
#include "host/player/input_delivery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/host/lingo/lingo_movie_run.h"

namespace player {
namespace {

using host::lingo::testing::MovieRunner;
using host::lingo::testing::NamedScript;

// One black pixel, stretched over each sprite's rectangle.
const std::uint8_t kBlack[3] = {0, 0, 0};

stage::SpriteChannel Sprite(int channel, stage::StageRect rect) {
  stage::SpriteChannel sprite;
  sprite.channel = channel;
  sprite.bitmap = {kBlack, 1, 1, 3, stage::PixelLayout::kRgb24};
  sprite.rect = rect;
  return sprite;
}

constexpr const char* kButton = R"(-- behaviour
on mouseDown me
  put "button" && the spriteNum of me && "mouseDown, clickOn" && the clickOn
end
on mouseUp me
  put "button" && the spriteNum of me && "mouseUp"
  pass
end
on mouseUpOutside me
  put "button" && the spriteNum of me && "mouseUpOutside at" && the mouseLoc
end
on mouseEnter me
  put "button" && the spriteNum of me && "mouseEnter, rollover" && the rollover
end
on mouseLeave me
  put "button" && the spriteNum of me && "mouseLeave"
end
on mouseWithin me
  put "button" && the spriteNum of me && "mouseWithin"
end
on rightMouseDown me
  put "button" && the spriteNum of me && "rightMouseDown"
  stopEvent
  put "button" && the spriteNum of me && "goes on after stopEvent"
end
on keyDown me
  put "never: keys skip the sprites"
end
)";

// A second behaviour of sprite 2: every behaviour of the sprite gets its events, and this one
// takes mouseUp without passing it on.
constexpr const char* kKeeper = R"(-- behaviour
on mouseUp me
  put "keeper" && the spriteNum of me && "mouseUp"
end
on mouseEnter me
  put "keeper" && the spriteNum of me && "mouseEnter"
end
)";

constexpr const char* kFrameScript = R"(-- behaviour
on mouseDown me
  put "frame mouseDown at" && the clickLoc
end
on mouseUp me
  put "frame mouseUp"
  pass
end
on mouseEnter me
  put "never: mouseEnter stays with the sprites"
end
on keyDown me
  put "frame keyDown" && the key
  if the key = "s" then stopEvent
  if the key = "q" then halt
  pass
end
)";

constexpr const char* kMain = R"(on mouseDown
  put "movie mouseDown"
end
on mouseUp
  put "movie mouseUp"
end
on rightMouseDown
  put "movie rightMouseDown"
end
on rightMouseUp
  put "movie rightMouseUp"
end
on keyDown
  put "movie keyDown" && the key && the shiftDown
end
on keyUp
  put "movie keyUp"
end
on mouseWithin
  put "never: mouseWithin stays with the sprites"
end
)";

class InputDeliveryTest : public ::testing::Test {
 protected:
  // Plays frames 1 to `frames` of `lines`, marking each frame in the movie's output; answers it.
  std::string Play(const std::string& lines, int frames) {
    host::Result<std::vector<input::ScriptedInput>> parsed =
        input::ParseInputScript(lines, "in.txt");
    if (!parsed.ok()) return parsed.error();
    InputDelivery delivery(input::InputScript(std::move(parsed.value())), 320, 240);
    delivery.set_sprites([this] { return std::span<const stage::SpriteChannel>(sprites_); });
    MovieRunner runner(
        {{"main", kMain}, {"button", kButton}, {"keeper", kKeeper}, {"framer", kFrameScript}},
        &delivery.state());
    host::lingo::Interpreter& interpreter = *runner.interpreter();
    runner.Report(interpreter.AttachBehaviour(1, "button"));
    runner.Report(interpreter.AttachBehaviour(2, "button"));
    runner.Report(interpreter.AttachBehaviour(2, "keeper"));
    runner.Report(interpreter.SetFrameScript("framer"));
    for (int frame = 1; frame <= frames; ++frame) {
      runner.Note("frame " + std::to_string(frame));
      if (frame_hook_) frame_hook_(frame);
      const host::lingo::Outcome outcome = delivery.Deliver(frame, live_, interpreter);
      runner.Report(outcome);
      if (!outcome.ok()) break;
    }
    return runner.out();
  }

  // Sprite 1 at (0,0)-(99,99), sprite 2 over it at (50,50)-(149,149).
  std::vector<stage::SpriteChannel> sprites_ = {Sprite(1, {0, 0, 100, 100}),
                                                Sprite(2, {50, 50, 150, 150})};
  std::vector<input::InputEvent> live_;
  std::function<void(int frame)> frame_hook_;
};

TEST_F(InputDeliveryTest, MouseEventsGoToTheSpriteThenTheFrameScriptThenTheMovie) {
  EXPECT_EQ(Play(R"(frame 1: move 10 10
frame 2: click
frame 3: mousedown 120 120
frame 3: move 300 200
frame 3: mouseup
frame 4: click 300 200
frame 5: rightclick 10 10
frame 6: rightclick 300 200
frame 7: mousedown 60 60
frame 7: mouseup 20 20
)",
                 7),
            R"log(frame 1
-- "button 1 mouseEnter, rollover 1"
-- "button 1 mouseWithin"
frame 2
-- "button 1 mouseDown, clickOn 1"
-- "button 1 mouseUp"
-- "frame mouseUp"
-- "movie mouseUp"
-- "button 1 mouseWithin"
frame 3
-- "button 1 mouseLeave"
-- "button 2 mouseEnter, rollover 2"
-- "keeper 2 mouseEnter"
-- "button 2 mouseDown, clickOn 2"
-- "button 2 mouseLeave"
-- "button 2 mouseUpOutside at point(300, 200)"
frame 4
-- "frame mouseDown at point(300, 200)"
-- "frame mouseUp"
-- "movie mouseUp"
frame 5
-- "button 1 mouseEnter, rollover 1"
-- "button 1 rightMouseDown"
-- "button 1 goes on after stopEvent"
-- "movie rightMouseUp"
-- "button 1 mouseWithin"
frame 6
-- "button 1 mouseLeave"
-- "movie rightMouseDown"
-- "movie rightMouseUp"
frame 7
-- "button 2 mouseEnter, rollover 2"
-- "keeper 2 mouseEnter"
-- "button 2 mouseDown, clickOn 2"
-- "button 2 mouseLeave"
-- "button 1 mouseEnter, rollover 1"
-- "button 2 mouseUpOutside at point(20, 20)"
-- "button 1 mouseWithin"
)log");
}

TEST_F(InputDeliveryTest, AReleaseOnTheSpritePressedStaysWithItsBehaviours) {
  // Sprite 2's keeper takes mouseUp without passing it, so the frame script never sees it.
  EXPECT_EQ(Play("frame 1: click 120 120\n", 1), R"log(frame 1
-- "button 2 mouseEnter, rollover 2"
-- "keeper 2 mouseEnter"
-- "button 2 mouseDown, clickOn 2"
-- "button 2 mouseUp"
-- "keeper 2 mouseUp"
-- "button 2 mouseWithin"
)log");
}

TEST_F(InputDeliveryTest, KeysGoToTheFrameScriptThenTheMovieUntilStopEventOrHalt) {
  EXPECT_EQ(Play(R"(frame 1: key A
frame 2: key s
frame 3: key q
frame 3: key a
frame 4: key a
)",
                 4),
            R"log(frame 1
-- "frame keyDown A"
-- "movie keyDown A 1"
-- "movie keyUp"
frame 2
-- "frame keyDown s"
-- "movie keyUp"
frame 3
-- "frame keyDown q"
halted
)log");
}

TEST_F(InputDeliveryTest, SpritesMovingUnderAStillMouseRollOverIt) {
  frame_hook_ = [this](int frame) {
    // Sprite 1 slides away under the mouse on frame 3 and back on frame 4.
    sprites_[0].rect =
        frame == 3 ? stage::StageRect{200, 0, 300, 100} : stage::StageRect{0, 0, 100, 100};
  };
  EXPECT_EQ(Play("frame 1: move 10 10\n", 4), R"log(frame 1
-- "button 1 mouseEnter, rollover 1"
-- "button 1 mouseWithin"
frame 2
-- "button 1 mouseWithin"
frame 3
-- "button 1 mouseLeave"
frame 4
-- "button 1 mouseEnter, rollover 1"
-- "button 1 mouseWithin"
)log");
}

TEST_F(InputDeliveryTest, TheWindowsEventsFollowTheScriptedOnes) {
  input::InputEvent down;
  down.kind = input::InputEvent::Kind::kMouseDown;
  down.has_point = true;
  down.point = {300, 10};
  live_ = {down};
  EXPECT_EQ(Play("frame 1: click 10 10\n", 1), R"log(frame 1
-- "button 1 mouseEnter, rollover 1"
-- "button 1 mouseDown, clickOn 1"
-- "button 1 mouseUp"
-- "frame mouseUp"
-- "movie mouseUp"
-- "button 1 mouseLeave"
-- "frame mouseDown at point(300, 10)"
)log");
}

TEST_F(InputDeliveryTest, WithoutSpritesEveryMouseEventGoesToTheFrameScript) {
  sprites_.clear();
  EXPECT_EQ(Play("frame 1: click 10 10\n", 1), R"log(frame 1
-- "frame mouseDown at point(10, 10)"
-- "frame mouseUp"
-- "movie mouseUp"
)log");
}

}  // namespace
}  // namespace player
