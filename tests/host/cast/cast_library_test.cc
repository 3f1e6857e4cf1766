// Members by number and by name, the common properties, and the numbers and names refused.
#include "host/cast/cast_library.h"

#include <gtest/gtest.h>

#include <string>

namespace cast {
namespace {

ShapeMember SizedShape(std::int32_t width, std::int32_t height) {
  ShapeMember shape;
  shape.width = width;
  shape.height = height;
  return shape;
}

CastMember Shape(std::string name, std::int32_t width, std::int32_t height) {
  CastMember member;
  member.name = std::move(name);
  member.data = SizedShape(width, height);
  return member;
}

CastMember Script(std::string name) {
  CastMember member;
  member.name = std::move(name);
  member.data = ScriptMember{};
  return member;
}

TEST(CastLibraryTest, NumbersOutsideOneTo32000AreRefusedAndFindNothing) {
  CastLibrary library;
  for (const int number : {-1, 0, 32001, 40000}) {
    SCOPED_TRACE(number);
    const host::Status set = library.Set(number, Shape("x", 1, 1));
    ASSERT_FALSE(set.ok());
    EXPECT_NE(set.error().find("member " + std::to_string(number)), std::string::npos);
    EXPECT_EQ(library.Get(number), nullptr);
    EXPECT_FALSE(library.Erase(number));
  }
  EXPECT_TRUE(library.Numbers().empty());
  for (const int number : {1, 32000}) EXPECT_TRUE(library.Set(number, Shape("", 1, 1)).ok());
  EXPECT_EQ(library.Numbers(), (std::vector<int>{1, 32000}));
}

TEST(CastLibraryTest, SetGivesTheSlotsNumberAndReplacesWhatWasThere) {
  CastLibrary library;
  CastMember member = Shape("ball", 4, 3);
  member.number = 99;  // whatever the caller left there
  ASSERT_TRUE(library.Set(7, member).ok());
  ASSERT_TRUE(library.Set(7, Script("main")).ok());
  const CastMember* held = library.Get(7);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->number, 7);
  EXPECT_EQ(held->type(), MemberType::kScript);
  EXPECT_EQ(library.Find("ball"), 0);
}

TEST(CastLibraryTest, AnEmptyMemberIsMadeByEraseNotSet) {
  CastLibrary library;
  ASSERT_TRUE(library.Set(3, Shape("dot", 1, 1)).ok());
  EXPECT_FALSE(library.Set(3, CastMember{}).ok());
  EXPECT_NE(library.Get(3), nullptr);
  EXPECT_TRUE(library.Erase(3));
  EXPECT_FALSE(library.Erase(3));
  EXPECT_EQ(library.Get(3), nullptr);
  EXPECT_EQ(library.Find("dot"), 0);
}

TEST(CastLibraryTest, NamesAreFoundWithoutRegardToCaseAndTheLowestNumberWins) {
  CastLibrary library;
  ASSERT_TRUE(library.Set(9, Shape("Logo", 1, 1)).ok());
  ASSERT_TRUE(library.Set(4, Shape("LOGO", 1, 1)).ok());
  ASSERT_TRUE(library.Set(12, Shape("logo2", 1, 1)).ok());
  ASSERT_TRUE(library.Set(2, Shape("", 1, 1)).ok());
  ASSERT_TRUE(library.Set(5, Shape("Café", 1, 1)).ok());
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"logo", 4}, {"lOgO", 4},  {"LOGO2", 12},
      {"log", 0},  {"logo ", 0}, {"", 0},  // no name is a name
      {"café", 5}, {"CAFÉ", 0},            // only A to Z fold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(library.Find(c.name), c.number);
  }
  EXPECT_TRUE(library.Erase(4));
  EXPECT_EQ(library.Find("logo"), 9);
}

TEST(CastLibraryTest, FirstFreeNumberIsTheLowestEmptySlot) {
  CastLibrary library;
  EXPECT_EQ(library.FirstFreeNumber(), 1);
  ASSERT_TRUE(library.Set(1, Shape("", 1, 1)).ok());
  ASSERT_TRUE(library.Set(2, Shape("", 1, 1)).ok());
  ASSERT_TRUE(library.Set(4, Shape("", 1, 1)).ok());
  EXPECT_EQ(library.FirstFreeNumber(), 3);
  for (int number = 1; number <= CastLibrary::kLastMember; ++number) {
    ASSERT_TRUE(library.Set(number, Script("")).ok());
  }
  EXPECT_EQ(library.FirstFreeNumber(), 0);
}

// Whoever mirrors the members hears of every Set and of every Erase that emptied a slot, and
// of nothing that was refused.
TEST(CastLibraryTest, TellsItsListenerOfEachChange) {
  CastLibrary library;
  std::vector<int> heard;
  library.set_on_change([&heard](int number) { heard.push_back(number); });
  ASSERT_TRUE(library.Set(4, Shape("a", 1, 1)).ok());
  ASSERT_TRUE(library.Set(4, Script("b")).ok());
  EXPECT_FALSE(library.Set(0, Shape("c", 1, 1)).ok());
  EXPECT_FALSE(library.Set(5, CastMember{}).ok());
  EXPECT_TRUE(library.Erase(4));
  EXPECT_FALSE(library.Erase(4));
  EXPECT_FALSE(library.Erase(40000));
  library.Get(library.FirstFreeNumber());  // reading changes nothing
  EXPECT_EQ(heard, (std::vector<int>{4, 4, 4}));

  library.set_on_change(nullptr);
  ASSERT_TRUE(library.Set(2, Shape("d", 1, 1)).ok());
  EXPECT_EQ(heard.size(), 3u);
}

TEST(CastMemberTest, TypeSizeAndRectFollowTheKind) {
  TextMember text;
  text.style.box_width = 120;
  text.measured_height = 30;
  TextMember field = text;
  field.field = true;
  BitmapMember bitmap;
  bitmap.picture = host::Image{5, 3, std::vector<std::uint8_t>(5 * 3 * 3)};
  const struct {
    MemberData data;
    MemberType type;
    const char* type_name;
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      {std::monostate{}, MemberType::kEmpty, "empty", 0, 0},
      {bitmap, MemberType::kBitmap, "bitmap", 5, 3},
      {SizedShape(40, 2), MemberType::kShape, "shape", 40, 2},
      {text, MemberType::kText, "text", 120, 30},
      {ScriptMember{}, MemberType::kScript, "script", 0, 0},
      {field, MemberType::kField, "field", 120, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type_name);
    CastMember member;
    member.data = c.data;
    EXPECT_EQ(member.type(), c.type);
    EXPECT_STREQ(MemberTypeName(member.type()), c.type_name);
    EXPECT_EQ(member.width(), c.width);
    EXPECT_EQ(member.height(), c.height);
    EXPECT_EQ(member.rect(), (MemberRect{0, 0, c.width, c.height}));
  }
}

TEST(CastMemberTest, ABitmapMembersRegPointStartsAtItsCentreRoundedDown) {
  const struct {
    int width;
    int height;
    MemberPoint reg;
  } cases[] = {{1, 1, {0, 0}}, {2, 2, {1, 1}}, {5, 3, {2, 1}}, {0, 0, {0, 0}}};
  for (const auto& c : cases) {
    BitmapMember bitmap;
    bitmap.picture = host::Image{c.width, c.height,
                                 std::vector<std::uint8_t>(std::size_t(c.width) * c.height * 3)};
    const CastMember member = BitmapCastMember("pic", bitmap);
    EXPECT_EQ(member.regPoint, c.reg) << c.width << "x" << c.height;
    EXPECT_EQ(member.name, "pic");
  }
}

}  // namespace
}  // namespace cast
