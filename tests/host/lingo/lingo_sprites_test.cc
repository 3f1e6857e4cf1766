// Sprite channels from Lingo: `sprite(n)`, its properties in dot syntax and in the old
// `the X of sprite N` forms, puppets, intersects and within, `the stage` and `the stageColor`,
// on a small cast: member 1 "ball", a 4 x 2 bitmap with its regPoint at the centre, and member
// 2 "box", a 10 x 6 shape with its regPoint at its top left corner. Channel 1 shows the ball
// at (100, 50), channel 2 the box at (10, 20); the others are empty.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "host/cast/cast_library.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"
#include "host/sprites/movie_stage.h"
#include "tests/host/lingo/lingo_movie_run.h"
#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::ScriptCase;

cast::CastLibrary SmallCast() {
  cast::CastLibrary cast;
  host::Image ball;
  ball.width = 4;
  ball.height = 2;
  // Three bytes per pixel give 4 * 2 * 3 = 24 bytes, each set to 200. SmallCast uses EXPECT_TRUE
  // rather than ASSERT_TRUE because gtest's ASSERT macros can only be used in functions that
  // return void. A failed Set is still recorded as a failure, and the cast is returned anyway.
  ball.rgb.assign(4 * 2 * 3, 200);
  EXPECT_TRUE(cast.Set(1, cast::BitmapCastMember("ball", {ball, 24})).ok());
  cast::CastMember box;
  box.name = "box";
  cast::ShapeMember shape;
  shape.width = 10;
  shape.height = 6;
  box.data = shape;
  EXPECT_TRUE(cast.Set(2, box).ok());
  return cast;
}

void PlaceSprites(sprites::MovieStage& stage) {
  // Channel 1 gets member 1 with its loc at (100, 50), and channel 2 gets member 2 at (10, 20).
  // The ball's regPoint is at its centre, half of 4 x 2 is (2, 1), so its rect is rect(98, 49,
  // 102, 51). The box's regPoint is its top left corner, so its rect is rect(10, 20, 20, 26).
  stage.channels.BeginSpan(1, {1, 100, 50, 0, 100});
  stage.channels.BeginSpan(2, {2, 10, 20, 0, 100});
}

std::string RunOnStage(const std::string& source) {
  SymbolTable symbols;
  std::variant<Script, ScriptError> parsed = ParseScript(source, "test.ls", symbols);
  // A script that does not parse is never run. Its described error becomes the whole output, so
  // parse failures compare like any other case.
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    return "error: " + error->Describe() + "\n";
  }
  // The cast, the stage and the output are rebuilt on every call, so no case sees what another
  // case changed.
  cast::CastLibrary cast = SmallCast();
  sprites::MovieStage stage;
  PlaceSprites(stage);
  std::string out;
  // Every service is a pointer to, or a lambda over, a local of this function. The interpreter is
  // also local, so it never outlives what it points at. The symbol table must be the one the
  // parser filled.
  MovieServices services;
  services.symbols = &symbols;
  // Each printed line is appended with its own newline, which is why every expected text ends in
  // "\n".
  services.print = [&out](const std::string& line) { out += line + "\n"; };
  services.cast = &cast;
  services.stage = &stage;
  Interpreter interpreter(std::get<Script>(parsed), services);
  // The stage size must be set before Call. The_stage_and_its_rect expects rect(0, 0, 320, 240),
  // and the stage has no size of its own.
  interpreter.clock().stage_width = 320;
  interpreter.clock().stage_height = 240;
  // The expected texts show that an error from the handler is appended as an "error: ..." line
  // after whatever was printed before it.
  testing::AppendOutcome(interpreter.Call("test"), &out);
  return out;
}

class LingoSpritesTest : public ::testing::TestWithParam<ScriptCase> {};

// The whole printed text is compared at once, so both the order and the count of lines matter.
TEST_P(LingoSpritesTest, AnswersAsDirectorDoes) {
  EXPECT_EQ(RunOnStage(GetParam().script), GetParam().expected);
}

// gtest appends this name to the suite's name. Names must be unique and hold only letters, digits
// and underscores, which is why every case name is written in snake case.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// A sprite reference stands for its channel. References to one channel compare equal, but a
// reference never equals the bare number: `sprite(4) = 4` gives 0. Channels 1 through 1000 are
// valid, and 0 and 1001 both fail with the same message, which is why the lastChannel is 1000.
const ScriptCase kReferences[] = {
    {"a_sprite_is_its_channel",
     "on test\n  put sprite(2)\n  put sprite(2).spriteNum\n  put the spriteNum of sprite 3\n"
     "end\n",
     "-- (sprite 2)\n-- 2\n-- 3\n"},
    {"references_to_one_channel_are_equal",
     "on test\n  x = sprite(4)\n  put (x = sprite(4)) && (sprite(4) = sprite(5))\n"
     "  put (sprite(1).member = sprite(3).member) && (sprite(1).member = sprite(1).member)\n"
     "  put sprite(4) = 4\nend\n",
     "-- \"1 0\"\n-- \"0 1\"\n-- 0\n"},
    {"channels_are_one_to_a_thousand", "on test\n  put sprite(1000)\n  put sprite(1001)\nend\n",
     "-- (sprite 1000)\nerror: test.ls:3: in handler test: sprite()'s channel is a channel, 1 to "
     "1000, got 1001\n"},
    {"channel_zero", "on test\n  put sprite(0).locH\nend\n",
     "error: test.ls:2: in handler test: sprite()'s channel is a channel, 1 to 1000, got 0\n"},
    {"a_channel_is_a_number", "on test\n  put sprite(\"ball\")\nend\n",
     "error: test.ls:2: in handler test: sprite()'s channel must be a number, got a string\n"},
    {"the_last_channel", "on test\n  put the lastChannel\nend\n", "-- 1000\n"},
    {"an_unknown_property_names_the_nearest", "on test\n  put sprite(1).lcoH\nend\n",
     "error: test.ls:2: in handler test: sprite 1 has no property 'lcoH' (did you mean "
     "'locH'?)\n"},
    {"set_an_unknown_property", "on test\n  sprite(1).speed = 3\nend\n",
     "error: test.ls:2: in handler test: sprite 1 has no property 'speed' to set\n"},
    {"the_sprite_number_is_not_set", "on test\n  sprite(1).spriteNum = 3\nend\n",
     "error: test.ls:2: in handler test: the spriteNum of sprite 1 cannot be set: the score and "
     "the behaviours attached give it\n"},
};
INSTANTIATE_TEST_SUITE_P(References, LingoSpritesTest, ::testing::ValuesIn(kReferences), CaseName);

// An empty channel answers member 0 of castLib 0, and setting memberNum to 0 empties a channel
// again. "BALL" finds member 1 "ball", so names match regardless of case. The box's regPoint is at
// its top left, so giving channel 1 the box at loc (100, 50) yields rect(100, 50, 110, 56).
const ScriptCase kMembers[] = {
    {"member_of_a_sprite_and_of_an_empty_channel",
     "on test\n  put sprite(1).member\n  put sprite(1).memberNum\n  put sprite(3).member\nend\n",
     "-- (member 1 of castLib 1)\n-- 1\n-- (member 0 of castLib 0)\n"},
    {"member_set_by_number_name_and_reference",
     "on test\n  sprite(3).member = 2\n  put sprite(3).member\n  sprite(3).member = \"BALL\"\n"
     "  put sprite(3).memberNum\n  sprite(4).member = sprite(2).member\n  put sprite(4).member\n"
     "  sprite(4).memberNum = 0\n  put sprite(4).member\nend\n",
     "-- (member 2 of castLib 1)\n-- 1\n-- (member 2 of castLib 1)\n-- (member 0 of castLib 0)\n"},
    {"a_new_member_brings_its_size", "on test\n  sprite(1).member = 2\n  put sprite(1).rect\nend\n",
     "-- rect(100, 50, 110, 56)\n"},
    {"a_member_name_the_cast_lacks", "on test\n  sprite(1).member = \"wall\"\nend\n",
     "error: test.ls:2: in handler test: the member of sprite 1: no member is named \"wall\"\n"},
    {"a_member_number_past_the_cast", "on test\n  sprite(1).member = 32001\nend\n",
     "error: test.ls:2: in handler test: the member of sprite 1 is 0 to 32000, got 32001\n"},
    {"a_member_is_no_list", "on test\n  sprite(1).member = [1]\nend\n",
     "error: test.ls:2: in handler test: the member of sprite 1 is a member, its number or its "
     "name, got a list\n"},
};
INSTANTIATE_TEST_SUITE_P(Members, LingoSpritesTest, ::testing::ValuesIn(kMembers), CaseName);

// Rects follow from the loc and the regPoint. Moving the ball's loc to (10, 10) gives rect(8, 9,
// 12, 11). Setting rect(0, 0, 40, 20) stretches the 4 x 2 ball five times, so its centre regPoint
// and loc land at (20, 10). Setting the width to 8 keeps that loc: left 20 - 4 = 16, right 24.
// Setting one edge leaves the others alone, and a fractional loc rounds, so 10.5 becomes 11 and
// 2.4 becomes 2.
const ScriptCase kPlaces[] = {
    {"the_regpoint_lands_on_the_loc",
     "on test\n  put sprite(1).loc\n  put sprite(1).rect\n  put sprite(2).rect\n"
     "  put sprite(1).left && sprite(1).top && sprite(1).right && sprite(1).bottom\n"
     "  put sprite(1).width && sprite(1).height\nend\n",
     "-- point(100, 50)\n-- rect(98, 49, 102, 51)\n-- rect(10, 20, 20, 26)\n-- \"98 49 102 51\"\n"
     "-- \"4 2\"\n"},
    {"the_loc_moves_the_rect",
     "on test\n  sprite(1).loc = point(10, 10)\n  put sprite(1).rect\n  sprite(1).locH = 20\n"
     "  set the locV of sprite 1 to 30\n  put the rect of sprite 1\nend\n",
     "-- rect(8, 9, 12, 11)\n-- rect(18, 29, 22, 31)\n"},
    {"a_rect_stretches_about_the_regpoint",
     "on test\n  sprite(1).rect = rect(0, 0, 40, 20)\n  put sprite(1).loc\n  put sprite(1).rect\n"
     "  sprite(1).width = 8\n  put sprite(1).rect\nend\n",
     "-- point(20, 10)\n-- rect(0, 0, 40, 20)\n-- rect(16, 0, 24, 20)\n"},
    {"an_edge_moves_alone",
     "on test\n  sprite(2).left = 0\n  put sprite(2).rect\n  sprite(2).bottom = 40\n"
     "  put sprite(2).rect\nend\n",
     "-- rect(0, 20, 20, 26)\n-- rect(0, 20, 20, 40)\n"},
    {"float_coordinates_round",
     "on test\n  sprite(1).loc = point(10.5, 2.4)\n  put sprite(1).loc\nend\n",
     "-- point(11, 2)\n"},
    {"an_inverted_rect", "on test\n  sprite(2).rect = rect(10, 10, 0, 0)\nend\n",
     "error: test.ls:2: in handler test: the rect of sprite 2 would be inverted: its right is "
     "left of its left or its bottom above its top\n"},
    {"an_edge_past_the_other", "on test\n  sprite(2).right = 5\nend\n",
     "error: test.ls:2: in handler test: the right of sprite 2 would be inverted: its right is "
     "left of its left or its bottom above its top\n"},
    {"a_negative_width", "on test\n  sprite(2).width = -1\nend\n",
     "error: test.ls:2: in handler test: the width of sprite 2 cannot be negative, got -1\n"},
    {"a_loc_is_a_point", "on test\n  sprite(2).loc = [1, 2]\nend\n",
     "error: test.ls:2: in handler test: the loc of sprite 2 is a point, such as point(100, 50), "
     "got a list\n"},
};
INSTANTIATE_TEST_SUITE_P(Places, LingoSpritesTest, ::testing::ValuesIn(kPlaces), CaseName);

// An untouched channel answers visible 1, a locZ equal to its own number (7 for channel 7), blend
// 100, ink 0, color and foreColor 255, bgColor 0 and puppet 0. Color and foreColor read one value,
// as do backColor and bgColor. A colour is kept in the form it was set, a list staying a list and
// an index an index.
const ScriptCase kLooks[] = {
    {"defaults_of_a_channel",
     "on test\n  put sprite(7).visible && sprite(7).locZ && sprite(7).blend && sprite(7).ink\n"
     "  put sprite(7).color && sprite(7).foreColor && sprite(7).bgColor && sprite(7).puppet\n"
     "end\n",
     "-- \"1 7 100 0\"\n-- \"255 255 0 0\"\n"},
    {"set_in_both_forms",
     "on test\n  sprite(1).visible = FALSE\n  set the locZ of sprite 1 to -4\n"
     "  sprite(1).blend = 30\n  the ink of sprite 1 = 36\n"
     "  put sprite(1).visible && sprite(1).locZ && the blend of sprite 1 && sprite(1).ink\nend\n",
     "-- \"0 -4 30 36\"\n"},
    {"colours_answer_as_they_were_given",
     "on test\n  sprite(1).color = [255, 0, 0]\n  put sprite(1).foreColor\n"
     "  sprite(1).bgColor = 35\n  put sprite(1).bgColor\n  sprite(1).backColor = [1, 2, 3]\n"
     "  put sprite(1).bgColor\nend\n",
     "-- [255, 0, 0]\n-- 35\n-- [1, 2, 3]\n"},
    {"a_blend_past_100", "on test\n  sprite(1).blend = 101\nend\n",
     "error: test.ls:2: in handler test: the blend of sprite 1 is 0 to 100, got 101\n"},
    {"an_ink_past_63", "on test\n  sprite(1).ink = 64\nend\n",
     "error: test.ls:2: in handler test: the ink of sprite 1 is 0 to 63, got 64\n"},
    {"a_palette_index_past_255", "on test\n  sprite(1).color = 256\nend\n",
     "error: test.ls:2: in handler test: the color of sprite 1 is a palette index, 0 to 255, or "
     "a list [red, green, blue] of 0 to 255 each, got 256\n"},
    {"a_colour_of_two_parts", "on test\n  sprite(1).bgColor = [1, 2]\nend\n",
     "error: test.ls:2: in handler test: the bgColor of sprite 1 is a palette index, 0 to 255, "
     "or a list [red, green, blue] of 0 to 255 each, got a list\n"},
    {"a_colour_part_past_255", "on test\n  sprite(1).color = [1, 2, 300]\nend\n",
     "error: test.ls:2: in handler test: the color of sprite 1 is a palette index, 0 to 255, or "
     "a list [red, green, blue] of 0 to 255 each, got a list holding an integer\n"},
};
INSTANTIATE_TEST_SUITE_P(Looks, LingoSpritesTest, ::testing::ValuesIn(kLooks), CaseName);

// The box starts at rect(10, 20, 20, 26), clear of the ball's rect(98, 49, 102, 51), so both tests
// give 0. Moved to loc (95, 45), the box becomes rect(95, 45, 105, 51). The ball then lies wholly
// inside it, so within gives 1 one way and 0 the other. An empty channel has no rect, so it meets
// nothing.
const ScriptCase kPuppetsAndTests[] = {
    {"puppet_sprite_and_the_puppet",
     "on test\n  put sprite(1).puppet\n  puppetSprite 1, TRUE\n  put sprite(1).puppet\n"
     "  sprite(1).puppet = FALSE\n  put sprite(1).puppet\nend\n",
     "-- 0\n-- 1\n-- 0\n"},
    {"puppet_sprite_wants_two_arguments", "on test\n  puppetSprite 1\nend\n",
     "error: test.ls:2: in handler test: puppetSprite expects a channel and TRUE or FALSE, got 1 "
     "argument\n"},
    {"intersects_and_within_in_every_form",
     "on test\n  put sprite(1).intersects(2) && sprite(1).within(sprite(2))\n"
     "  sprite(2).loc = point(95, 45)\n"
     "  put sprite(1).intersects(sprite(2)) && sprite(1).within(2) && sprite(2).within(1)\n"
     "  put sprite 1 intersects 2\n  put sprite 1 within sprite 2\n"
     "  if sprite 2 intersects 1 then put \"hit\"\nend\n",
     "-- \"0 0\"\n-- \"1 1 0\"\n-- 1\n-- 1\n-- \"hit\"\n"},
    {"an_empty_sprite_meets_nothing", "on test\n  put sprite(5).intersects(1)\nend\n", "-- 0\n"},
    {"intersects_takes_a_sprite", "on test\n  put sprite(1).intersects(\"box\")\nend\n",
     "error: test.ls:2: in handler test: intersects()'s sprite must be a number, got a "
     "string\n"},
};
INSTANTIATE_TEST_SUITE_P(PuppetsAndTests, LingoSpritesTest, ::testing::ValuesIn(kPuppetsAndTests),
                         CaseName);

// The stage's rect is taken from the 320 x 240 size set in RunOnStage. The stageColor starts at
// 255. (the stage).bgColor answers the same value, in the same form, as the stageColor.
const ScriptCase kStage[] = {
    {"the_stage_and_its_rect",
     "on test\n  put the stage\n  put (the stage).rect\n  s = the stage\n  put s.rect.width\n"
     "end\n",
     "-- (the stage)\n-- rect(0, 0, 320, 240)\n-- 320\n"},
    {"the_stage_colour_answers_as_given",
     "on test\n  put the stageColor\n  the stageColor = 0\n  put the stageColor\n"
     "  set the stageColor to [0, 0, 255]\n  put the stageColor\n  put (the stage).bgColor\nend\n",
     "-- 255\n-- 0\n-- [0, 0, 255]\n-- [0, 0, 255]\n"},
    {"a_stage_colour_below_0", "on test\n  the stageColor = -1\nend\n",
     "error: test.ls:2: in handler test: the stageColor is a palette index, 0 to 255, or a list "
     "[red, green, blue] of 0 to 255 each, got -1\n"},
    {"the_stage_has_no_such_property", "on test\n  put (the stage).title\nend\n",
     "error: test.ls:2: in handler test: the stage has no property 'title': it answers rect and "
     "bgColor\n"},
};
INSTANTIATE_TEST_SUITE_P(Stage, LingoSpritesTest, ::testing::ValuesIn(kStage), CaseName);

// A behaviour is among its sprite's scriptInstanceList, and moves its own sprite.
TEST(LingoSpritesBehaviourTest, BehavioursAreTheirSpritesScriptInstances) {
  // The scripts are given as pairs of a name and a source. AttachBehaviour below refers to the
  // script by the name "mover".
  testing::MovieRunner runner({{"main", R"(
on test
  put sprite(3).scriptInstanceList.count && sprite(4).scriptInstanceList.count
  put sprite(3).scriptInstanceList[2].spriteNum
  sendSprite 3, #slide
  put sprite(3).locH
end
)"},
                               {"mover", R"(-- behaviour
on slide me
  sprite(me.spriteNum).locH = sprite(me.spriteNum).locH + 5
end
)"}});
  // A null interpreter means the scripts did not load. ASSERT ends the test there, so the calls
  // below never go through a null pointer, and the printed output explains the failure.
  ASSERT_NE(runner.interpreter(), nullptr) << runner.out();
  // The same behaviour is attached twice to channel 3, and both attachments happen before test
  // runs. That gives channel 3 a scriptInstanceList of 2 and leaves channel 4 with none.
  // sendSprite then runs slide in each instance, and each adds 5, taking locH from 0 to 10.
  runner.Report(runner.interpreter()->AttachBehaviour(3, "mover"));
  runner.Report(runner.interpreter()->AttachBehaviour(3, "mover"));
  runner.Report(runner.interpreter()->Call("test"));
  // Both instances slide the sprite.
  EXPECT_EQ(runner.out(), "-- \"2 0\"\n-- 3\n-- 10\n");
}

}  // namespace
}  // namespace host::lingo
