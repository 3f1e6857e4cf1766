// Cast members in Lingo: member() and castLib() in every spelling, each property of each kind
// of member read and set, new() and erase, a bitmap's image, fields, and the errors of each.
// Every case runs its `test` handler against the same small cast, built afresh for each case.
#include <gtest/gtest.h>

#include <string>

#include "host/cast/cast_library.h"
#include "tests/host/lingo/lingo_run.h"

namespace host::lingo {
namespace {

using testing::RunTestHandler;
using testing::ScriptCase;

// 1 "logo": a 4 x 3 bitmap of 8 bits whose pixel (x, y) is [10 * x, 20 * y, 7].
// 2 "box": a red rect shape 10 x 5. 3 "title": a text member. 4 "score": a field.
// 6 "main": a script. Slot 5 is empty, so the highest slot in use is 6.
cast::CastLibrary SmallCast() {
  cast::CastLibrary library;
  cast::BitmapMember bitmap;
  bitmap.depth = 8;
  bitmap.picture.width = 4;
  bitmap.picture.height = 3;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      bitmap.picture.rgb.insert(
          bitmap.picture.rgb.end(),
          {static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(20 * y), std::uint8_t{7}});
    }
  }
  EXPECT_TRUE(library.Set(1, cast::BitmapCastMember("logo", bitmap)).ok());
  cast::CastMember box;
  box.name = "box";
  cast::ShapeMember shape;
  shape.width = 10;
  shape.height = 5;
  shape.color = {255, 0, 0};
  box.data = shape;
  EXPECT_TRUE(library.Set(2, box).ok());
  cast::CastMember title;
  title.name = "title";
  cast::TextMember text;
  text.text = "Hello";
  text.style.box_width = 120;
  title.data = text;
  EXPECT_TRUE(library.Set(3, title).ok());
  cast::CastMember score;
  score.name = "score";
  cast::TextMember field;
  field.text = "0";
  field.field = true;
  score.data = field;
  EXPECT_TRUE(library.Set(4, score).ok());
  cast::CastMember script;
  script.name = "main";
  script.data = cast::ScriptMember{};
  EXPECT_TRUE(library.Set(6, script).ok());
  return library;
}

class LingoCastTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LingoCastTest, PrintsWhatDirectorPrints) {
  cast::CastLibrary library = SmallCast();
  EXPECT_EQ(RunTestHandler(GetParam().script, 1, &library), GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// member() and castLib() in every spelling, and the counts.
const ScriptCase kReferences[] = {
    {"member_by_number_and_name_in_every_spelling", R"(
on test
  put member(1)
  put member("LOGO")
  put member 3
  put member "box" of castLib 1
  put member(2, "Internal")
  put member(5)
  put member(1.4)
end)",
     "-- (member 1 of castLib 1)\n-- (member 1 of castLib 1)\n-- (member 3 of castLib 1)\n"
     "-- (member 2 of castLib 1)\n-- (member 2 of castLib 1)\n-- (member 5 of castLib 1)\n"
     "-- (member 1 of castLib 1)\n"},
    {"references_compare_by_the_member_they_name", R"(
on test
  put member(1) = member("logo")
  put member(1) = member(2)
  put ilk(member 1)
  put [member 1, 2]
end)",
     "-- 1\n-- 0\n-- #member\n-- [(member 1 of castLib 1), 2]\n"},
    {"cast_library_by_number_and_name", R"(
on test
  put castLib(1)
  put castLib("internal").name
  put castLib(1).number
  put the name of castLib 1
  put ilk(castLib 1)
end)",
     "-- (castLib 1)\n-- \"Internal\"\n-- 1\n-- \"Internal\"\n-- #castLib\n"},
    {"counts_of_members_and_cast_libraries", R"(
on test
  put the number of members
  put the number of members of castLib 1
  put the number of castLibs
  erase member 6
  put the number of members
end)",
     "-- 6\n-- 6\n-- 1\n-- 4\n"},
};
INSTANTIATE_TEST_SUITE_P(References, LingoCastTest, ::testing::ValuesIn(kReferences), CaseName);

// What each kind of member answers.
const ScriptCase kProperties[] = {
    {"common_properties_of_each_kind", R"(
on test
  repeat with n = 1 to 6
    m = member(n)
    put [m.number, m.name, m.type]
  end repeat
end)",
     "-- [1, \"logo\", #bitmap]\n-- [2, \"box\", #shape]\n-- [3, \"title\", #text]\n"
     "-- [4, \"score\", #field]\n-- [5, \"\", #empty]\n-- [6, \"main\", #script]\n"},
    {"sizes_and_registration_points", R"(
on test
  put [member(1).width, member(1).height, member(1).rect, member(1).regPoint]
  put [the width of member 2, the height of member 2, the rect of member 2]
  put the regPoint of member "box"
  put [member(3).width, member(3).height]
  put member(6).rect
end)",
     "-- [4, 3, rect(0, 0, 4, 3), point(2, 1)]\n-- [10, 5, rect(0, 0, 10, 5)]\n"
     "-- point(0, 0)\n-- [120, 0]\n-- rect(0, 0, 0, 0)\n"},
    {"bitmap_depth_and_image", R"(
on test
  put member(1).depth
  img = member("logo").image
  put [img.width, img.height, img.rect, img.depth, ilk(img)]
  put img.getPixel(3, 2)
  put img.getPixel(point(1, 0))
  put [img.getPixel(4, 0), img.getPixel(0, 3), img.getPixel(-1, 0)]
  put img
end)",
     "-- 8\n-- [4, 3, rect(0, 0, 4, 3), 8, #image]\n-- [30, 40, 7]\n-- [10, 0, 7]\n"
     "-- [<Void>, <Void>, <Void>]\n-- <image 4x3, 8 bits>\n"},
    {"shape_properties", R"(
on test
  m = member("box")
  put [m.shapeType, m.filled, m.color, m.foreColor, m.lineSize]
end)",
     "-- [#rect, 1, [255, 0, 0], [255, 0, 0], 1]\n"},
    {"text_and_field_properties", R"(
on test
  m = member("title")
  put [m.text, m.font, m.fontSize, m.fontStyle, m.alignment, m.color]
  put member("score").text
  put field "score"
  put field 3
end)",
     "-- [\"Hello\", \"DejaVu Sans\", 12, [#plain], #left, [0, 0, 0]]\n-- \"0\"\n-- \"0\"\n"
     "-- \"Hello\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Properties, LingoCastTest, ::testing::ValuesIn(kProperties), CaseName);

// Setting, in dot syntax and the older forms.
const ScriptCase kSettings[] = {
    {"names_and_registration_points", R"(
on test
  member(1).name = "badge"
  set the regPoint of member 1 to point(0, 3)
  put [member(1).name, member("badge").number, member(1).regPoint]
  set the name of member "box" to "frame"
  put member("frame").number
end)",
     "-- [\"badge\", 1, point(0, 3)]\n-- 2\n"},
    {"shapes_take_their_kind_fill_colour_line_and_size", R"(
on test
  m = member(2)
  m.shapeType = #oval
  m.filled = FALSE
  m.foreColor = [0, 128, 255]
  m.lineSize = 3
  m.rect = rect(0, 0, 30, 20)
  put [m.shapeType, m.filled, m.color, m.lineSize, m.rect]
  m.width = 7
  m.height = 8
  put m.rect
end)",
     "-- [#oval, 0, [0, 128, 255], 3, rect(0, 0, 30, 20)]\n-- rect(0, 0, 7, 8)\n"},
    {"texts_take_their_text_and_style", R"(
on test
  m = member("title")
  m.text = "Bye"
  set the font of member 3 to "Liberation Serif"
  m.fontSize = 30
  m.fontStyle = [#plain]
  m.alignment = #center
  m.color = [1, 2, 3]
  m.width = 200
  put [m.text, m.font, m.fontSize, m.fontStyle, m.alignment, m.color, m.width]
end)",
     "-- [\"Bye\", \"Liberation Serif\", 30, [#plain], #center, [1, 2, 3], 200]\n"},
    {"put_into_and_after_a_field", R"(
on test
  put 42 into field "score"
  put "!" after field "score"
  put "Hi " before member 3
  put [field "score", member(3).text]
end)",
     "-- [\"42!\", \"Hi Hello\"]\n"},
};
INSTANTIATE_TEST_SUITE_P(Settings, LingoCastTest, ::testing::ValuesIn(kSettings), CaseName);

// new() fills the first free slot or the one named; erase empties a slot.
const ScriptCase kNewAndErase[] = {
    {"new_fills_the_first_free_slot_then_the_next", R"(
on test
  a = new(#bitmap)
  b = new(#shape, castLib 1)
  put [a, a.type, a.width, a.name]
  put [b, b.type, b.rect, b.shapeType]
  put the number of members
end)",
     "-- [(member 5 of castLib 1), #bitmap, 0, \"\"]\n"
     "-- [(member 7 of castLib 1), #shape, rect(0, 0, 0, 0), #rect]\n-- 7\n"},
    {"new_into_a_named_slot_replaces_what_was_there", R"(
on test
  t = new(#text, member 10)
  t.text = "made"
  f = new(#field, member "logo")
  put [t.type, t.text, f, f.type, f.text, f.name]
end)",
     "-- [#text, \"made\", (member 1 of castLib 1), #field, \"\", \"\"]\n"},
    {"erase_in_both_forms_leaves_empty_slots", R"(
on test
  erase member "box"
  member(1).erase()
  erase member 5
  put [member(1).type, member(2).type, member(5).type]
  put new(#bitmap)
end)",
     "-- [#empty, #empty, #empty]\n-- (member 1 of castLib 1)\n"},
    {"a_reference_outlives_its_member", R"(
on test
  m = member("logo")
  erase m
  put [m, m.type]
  put m.width
end)",
     "-- [(member 1 of castLib 1), #empty]\n"
     "error: test.ls:6: in handler test: member 1 is empty, so it has no width (make a member "
     "there with new(#bitmap, member 1) first)\n"},
};
INSTANTIATE_TEST_SUITE_P(NewAndErase, LingoCastTest, ::testing::ValuesIn(kNewAndErase), CaseName);

// Each mistake stops the movie at its line with a message naming the member and what it takes.
constexpr const char* kAt = "error: test.ls:2: in handler test: ";
struct ErrorCase {
  const char* name;
  const char* statement;
  const char* message;
};
const ErrorCase kErrors[] = {
    {"unknown_name", "put member(\"lgo\")",
     "no member is named \"lgo\" in castLib 1 (did you mean \"logo\"?)"},
    {"number_zero", "put member(0)", "member 0 does not exist: members are numbered 1 to 32000"},
    {"number_too_large", "put member 32001",
     "member 32001 does not exist: members are numbered 1 to 32000"},
    {"wrong_kind_of_name", "put member(#logo)",
     "a member is given by its number or name, got a symbol"},
    {"no_arguments", "put member()",
     "member() expects a member's number or name and maybe its castLib, got 0 arguments"},
    {"second_cast_library", "put member(1, 2)",
     "castLib 2 does not exist: there is one cast library here: castLib 1, \"Internal\""},
    {"unknown_cast_library_name", "put castLib(\"Extras\")",
     "no cast library is named \"Extras\": there is one cast library here: castLib 1, "
     "\"Internal\""},
    {"unknown_property", "put member(1).widht",
     "a member has no property 'widht' (did you mean 'width'?)"},
    {"property_of_another_kind", "put member(1).text",
     "member 1 is a #bitmap member, which has no text"},
    {"property_of_an_empty_slot", "put member(5).regPoint",
     "member 5 is empty, so it has no regPoint (make a member there with new(#bitmap, member 5) "
     "first)"},
    {"setting_an_empty_slot", "member(5).name = \"x\"",
     "member 5 is empty: make a member there with new(#bitmap, member 5) before setting its name"},
    {"setting_what_the_member_keeps", "member(2).number = 9",
     "the number of member 2 (a #shape member) cannot be set"},
    {"setting_a_bitmap_size", "member(1).width = 9",
     "the width of member 1 (a #bitmap member) cannot be set"},
    {"name_of_wrong_kind", "member(1).name = 5",
     "the name of member 1 is a string, got an integer"},
    {"reg_point_of_wrong_kind", "member(1).regPoint = [1, 2]",
     "the regPoint of member 1 is a point, got a list"},
    {"unknown_shape_type", "member(2).shapeType = #star",
     "the shapeType of member 2 is one of #rect, #oval, #roundRect or #line, got #star"},
    {"shape_type_as_text", "member(2).shapeType = \"oval\"",
     "the shapeType of member 2 is one of #rect, #oval, #roundRect or #line, got a string"},
    {"colour_out_of_range", "member(2).color = [0, 256, 0]",
     "the color of member 2 is a list [red, green, blue] of 0 to 255, got an integer at 2"},
    {"colour_of_wrong_kind", "member(3).color = 5",
     "the color of member 3 is a list [red, green, blue] of 0 to 255, got an integer"},
    {"negative_line_size", "member(2).lineSize = -1",
     "the lineSize of member 2 is 0 to 100, got -1"},
    {"shape_too_large", "member(2).rect = rect(0, 0, 10, 9000)",
     "the rect's height of member 2 is 0 to 8192, got 9000"},
    {"rect_wider_than_32_bits", "member(2).rect = rect(-2147483647, 0, 2147483647, 1)",
     "the width of member 2 is 0 to 8192, got 2147483647"},
    {"rect_inside_out", "member(3).rect = rect(10, 0, 0, 5)",
     "the width of member 3 is 0 to 16384, got -10"},
    {"font_size_out_of_range", "member(3).fontSize = 0",
     "the fontSize of member 3 is 1 to 1000, got 0"},
    {"bold_text", "member(3).fontStyle = [#bold]",
     "the fontStyle of member 3 can only be [#plain]: this player draws no bold, italic or "
     "underlined text"},
    {"unknown_alignment", "member(3).alignment = #justify",
     "the alignment of member 3 is one of #left, #center or #right, got #justify"},
    {"text_of_a_number", "member(3).text = 5", "the text of member 3 is a string, got an integer"},
    {"field_of_a_bitmap", "put field 1",
     "field: member 1 is a #bitmap member, not a field or text"},
    {"field_of_an_empty_slot", "put field 5", "field: member 5 is empty, not a field or text"},
    {"put_into_a_shape", "put \"x\" into member 2",
     "member 2 is a #shape member, which has no text"},
    {"new_of_an_unknown_kind", "new(#sound)",
     "new(#sound): this player makes #bitmap, #shape, #text and #field members"},
    {"new_in_a_wrong_place", "new(#bitmap, 3)",
     "new(#bitmap, …) takes where the member goes: a member such as member 10, or a castLib, got "
     "an integer"},
    {"member_method", "member(1).duplicate()",
     "a member has no method 'duplicate': it has erase()"},
    {"image_drawing_is_left_out", "member(1).image.setPixel(0, 0, [0, 0, 0])",
     "'setPixel' is not available in this player: a member's image is read only (width, height, "
     "rect, depth and getPixel)"},
    {"image_of_a_shape", "put member(2).image", "member 2 is a #shape member, which has no image"},
    {"image_property", "put member(1).image.pixels",
     "an image has no property 'pixels': it has width, height, rect and depth"},
    {"image_set", "img = member(1).image\n  img.width = 3",
     "the width of an image cannot be set: a member's image is read only here"},
    {"get_pixel_arguments", "put member(1).image.getPixel(1)",
     "getPixel() expects x and y, or a point, got 1 argument"},
    {"cast_library_property", "put castLib(1).fileName",
     "a castLib has no property 'fileName' here: it has name and number"},
};

class LingoCastErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LingoCastErrorTest, StopsWithAMessageNamingTheMistake) {
  cast::CastLibrary library = SmallCast();
  const std::string script = std::string("on test\n  ") + GetParam().statement + "\nend\n";
  std::string expected = std::string(kAt) + GetParam().message + "\n";
  // A statement of two lines fails on its second.
  if (std::string(GetParam().statement).find('\n') != std::string::npos) {
    expected.replace(expected.find(":2:"), 3, ":3:");
  }
  EXPECT_EQ(RunTestHandler(script, 1, &library), expected);
}

INSTANTIATE_TEST_SUITE_P(Errors, LingoCastErrorTest, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           return std::string(info.param.name);
                         });

// A failed setting changes nothing: the member keeps every value it had.
TEST(LingoCastSettingTest, ARefusedValueLeavesTheMemberAsItWas) {
  cast::CastLibrary library = SmallCast();
  const cast::CastLibrary before = SmallCast();
  for (const char* statement :
       {"member(2).rect = rect(0, 0, 10, 9000)", "member(2).color = [0, 256, 0]",
        "member(3).fontStyle = [#bold]", "member(1).name = 5", "new(#sound, member 2)"}) {
    SCOPED_TRACE(statement);
    const std::string out =
        RunTestHandler(std::string("on test\n  ") + statement + "\nend\n", 1, &library);
    EXPECT_NE(out.find("error:"), std::string::npos) << out;
  }
  const auto& shape = std::get<cast::ShapeMember>(library.Get(2)->data);
  EXPECT_EQ(shape.width, 10);
  EXPECT_EQ(shape.height, 5);
  EXPECT_EQ(shape.color, (stage::StageColor{255, 0, 0}));
  EXPECT_EQ(library.Get(1)->name, "logo");
  EXPECT_EQ(library.Numbers(), before.Numbers());
}

// A movie given no cast library refuses every call on the cast, naming it.
TEST(LingoCastWithoutCastTest, EveryCastCallSaysThereIsNoCast) {
  for (const char* call : {"member", "castLib", "field"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(RunTestHandler(std::string("on test\n  put ") + call + "(1)\nend\n"),
              std::string(kAt) + "'" + call +
                  "' needs the movie's cast, and this movie was given none\n");
  }
  EXPECT_EQ(RunTestHandler("on test\n  put new(#bitmap)\nend\n"),
            std::string(kAt) + "'new' needs the movie's cast, and this movie was given none\n");
  EXPECT_EQ(RunTestHandler("on test\n  put the number of members\nend\n"),
            std::string(kAt) +
                "'the number of members' needs the movie's cast, and this movie was given none\n");
}

}  // namespace
}  // namespace host::lingo
