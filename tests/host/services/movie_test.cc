// The player and the movie: the active movie, its Lingo handlers, its cast library, its stage
// and its playback context.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/director_host.h"
#include "host/values/value.h"
#include "tests/host/services/host_test_support.h"

namespace {

using host_test::MoaRef;
using host_test::Query;
using testing::ElementsAre;

// Each test gets a new DirectorHost, so the reference counts and the recorded alerts and halts
// start from nothing in every test.
class MovieTest : public testing::Test {
 protected:
  // With echo off, the alerts the movie raises are only recorded in host_.alerts(), where the
  // tests read them back.
  MovieTest() { host_.alerts().set_echo(false); }

  MoaRef<IMoaDrPlayer> Player() { return Query<IMoaDrPlayer>(host_.callback(), IID_IMoaDrPlayer); }

  MoaRef<IMoaDrMovie> Movie() {
    IMoaDrMovie* movie = nullptr;
    if (Player()->GetActiveMovie(&movie) != kMoaErr_NoErr) return nullptr;
    return MoaRef<IMoaDrMovie>(movie);
  }

  // Each argument's record is gathered into one array, and no arguments are passed as a null array
  // with a count of zero. `args` stays alive for the whole call, so the values behind those
  // records outlive CallHandler. The handler name goes through the host's symbol table first.
  MoaError Call(IMoaDrMovie* movie, const char* handler, std::vector<host::Value> args,
                MoaMmValue* result = nullptr) {
    std::vector<MoaMmValue> records;
    for (const host::Value& arg : args) records.push_back(arg.get());
    return movie->CallHandler(host_.symbols().Intern(handler), static_cast<MoaLong>(records.size()),
                              records.empty() ? nullptr : records.data(), result);
  }

  // The new string is adopted, so the returned Value owns it and releases it when the Value goes.
  static host::Value Text(const char* text) { return host::Value::Adopt(host::MakeString(text)); }

  host::DirectorHost host_;
};

TEST_F(MovieTest, PlayerAnswersTheMovieOnlyWhileItIsActive) {
  const MoaRef<IMoaDrPlayer> player = Player();
  ASSERT_NE(player, nullptr);

  host_.SetMovieActive(false);
  // The pointer starts as a non-null address, so the check below proves that the failing call
  // writes null rather than leaving its argument alone.
  IMoaDrMovie* movie = reinterpret_cast<IMoaDrMovie*>(&host_);
  EXPECT_EQ(player->GetActiveMovie(&movie), kMoaDrErr_NoActiveMovie);
  EXPECT_EQ(movie, nullptr);
  EXPECT_EQ(host_.OutstandingReferences(), 1u);  // the player only

  host_.SetMovieActive(true);
  ASSERT_EQ(player->GetActiveMovie(&movie), kMoaErr_NoErr);
  ASSERT_NE(movie, nullptr);
  // Two references: the player and the movie just handed out.
  EXPECT_EQ(host_.OutstandingReferences(), 2u);
  movie->Release();
  EXPECT_EQ(host_.OutstandingReferences(), 1u);
}

TEST_F(MovieTest, MovieAnswersItselfAndNotOtherInterfaces) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(Query<IMoaDrMovie>(movie.get(), IID_IMoaDrMovie).get(), movie.get());
  EXPECT_EQ(Query<IMoaUnknown>(movie.get(), IID_IMoaUnknown).get(), movie.get());
  // The pointer starts as the movie itself, so the null check proves that a refused interface
  // clears it.
  void* other = movie.get();
  EXPECT_EQ(movie->QueryInterface(&IID_IMoaDrPlayer, &other), kMoaErr_NoInterface);
  EXPECT_EQ(other, nullptr);
}

// The handler name matches whatever its letter case, and each alert records its argument exactly
// as given.
TEST_F(MovieTest, AlertHandlerIsFoundWhateverItsSpelling) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  for (const char* spelling : {"alert", "Alert", "ALERT"}) {
    EXPECT_EQ(Call(movie.get(), spelling, {Text(spelling)}), kMoaErr_NoErr) << spelling;
  }
  EXPECT_THAT(host_.alerts().alerts(), ElementsAre("alert", "Alert", "ALERT"));
}

TEST_F(MovieTest, AlertsAndHaltsAreRecordedInOrder) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  // The result starts as the integer 7, so the kind check shows the call overwrote it with void.
  MoaMmValue result = host::MakeInteger(7);
  EXPECT_EQ(Call(movie.get(), "alert", {Text("first")}, &result), kMoaErr_NoErr);
  EXPECT_EQ(host::KindOf(result), host::ValueKind::kVoid);
  EXPECT_EQ(Call(movie.get(), "halt", {}), kMoaErr_NoErr);
  EXPECT_EQ(Call(movie.get(), "alert", {Text("second"), Text("ignored")}), kMoaErr_NoErr);
  EXPECT_EQ(Call(movie.get(), "Halt", {}), kMoaErr_NoErr);

  EXPECT_THAT(host_.alerts().alerts(), ElementsAre("first", "second"));
  EXPECT_EQ(host_.alerts().halts(), 2);
}

TEST_F(MovieTest, AlertOfANonStringRecordsHowTheMessageWindowShowsIt) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  EXPECT_EQ(Call(movie.get(), "alert", {host::Value::Adopt(host::MakeInteger(42))}), kMoaErr_NoErr);
  // The point is built with 20 first, but the expected text prints 10 first. This pins down the
  // order in which the host shows a point's fields.
  EXPECT_EQ(Call(movie.get(), "alert", {host::Value::Adopt(host::MakePoint({20, 10}))}),
            kMoaErr_NoErr);
  EXPECT_THAT(host_.alerts().alerts(), ElementsAre("42", "point(10, 20)"));
}

TEST_F(MovieTest, CallsThatFindNoHandlerOrArgumentRecordNothing) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  struct Case {
    const char* handler;
    std::vector<host::Value> args;
    MoaError expected;
  };
  // Both an unknown name and a near miss of "alert" find no handler. An alert with no argument
  // fails as a bad parameter instead.
  const Case cases[] = {
      {"beep", {Text("hello")}, kMoaDrErr_HandlerNotDefined},
      {"alerts", {Text("hello")}, kMoaDrErr_HandlerNotDefined},
      {"alert", {}, kMoaErr_BadParam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // The result is seeded with an integer again, so each failing call must still leave it void.
    MoaMmValue result = host::MakeInteger(7);
    EXPECT_EQ(Call(movie.get(), c.handler, c.args, &result), c.expected);
    EXPECT_EQ(host::KindOf(result), host::ValueKind::kVoid);
  }
  EXPECT_TRUE(host_.alerts().alerts().empty());
  EXPECT_EQ(host_.alerts().halts(), 0);
}

TEST_F(MovieTest, OnlyCastLibraryOneExists) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  for (MoaLong index : {0, 2, -1}) {
    IMoaDrCast* cast = reinterpret_cast<IMoaDrCast*>(&host_);
    EXPECT_EQ(movie->GetCastFromIndex(index, &cast), kMoaDrErr_CastNotFound) << index;
    EXPECT_EQ(cast, nullptr);
  }
  IMoaDrCast* cast = nullptr;
  ASSERT_EQ(movie->GetCastFromIndex(1, &cast), kMoaErr_NoErr);
  ASSERT_NE(cast, nullptr);
  // The count is compared with itself before and after, so the test does not depend on how many
  // references the movie and player hold.
  const MoaUlong with_cast = host_.OutstandingReferences();
  cast->Release();
  EXPECT_EQ(host_.OutstandingReferences(), with_cast - 1);
}

TEST_F(MovieTest, StageCanBeWithheld) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  host_.Withhold(IID_IMoaDrStage);
  IMoaDrStage* stage = reinterpret_cast<IMoaDrStage*>(&host_);
  // While the stage is withheld, GetStage fails and nulls its argument. After Restore, the same
  // call succeeds.
  EXPECT_EQ(movie->GetStage(&stage), kMoaErr_Withheld);
  EXPECT_EQ(stage, nullptr);

  host_.Restore(IID_IMoaDrStage);
  ASSERT_EQ(movie->GetStage(&stage), kMoaErr_NoErr);
  ASSERT_NE(stage, nullptr);
  stage->Release();
}

TEST_F(MovieTest, EveryContextIsANewObjectCountedUntilReleased) {
  MoaRef<IMoaDrMovie> movie = Movie();
  MoaRef<IMoaDrMovieContext> first = Query<IMoaDrMovieContext>(movie.get(), IID_IMoaDrMovieContext);
  MoaRef<IMoaDrMovieContext> second =
      Query<IMoaDrMovieContext>(movie.get(), IID_IMoaDrMovieContext);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  // Two queries give two distinct objects, and each is counted on its own.
  EXPECT_EQ(host_.OutstandingReferences(), 3u);  // the movie and two contexts

  // A context is an object of its own, not the movie.
  EXPECT_EQ(Query<IMoaDrMovie>(first.get(), IID_IMoaDrMovie), nullptr);

  first.reset();
  second.reset();
  movie.reset();
  // Releasing the two contexts and the movie brings the count to zero, so the host keeps no hidden
  // reference behind any of them.
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

TEST_F(MovieTest, ContextCanBeWithheld) {
  const MoaRef<IMoaDrMovie> movie = Movie();
  host_.Withhold(IID_IMoaDrMovieContext);
  void* context = movie.get();
  EXPECT_EQ(movie->QueryInterface(&IID_IMoaDrMovieContext, &context), kMoaErr_Withheld);
  EXPECT_EQ(context, nullptr);
  // The refused query adds no reference; the movie's own is the only one left.
  EXPECT_EQ(host_.OutstandingReferences(), 1u);

  host_.Restore(IID_IMoaDrMovieContext);
  EXPECT_NE(Query<IMoaDrMovieContext>(movie.get(), IID_IMoaDrMovieContext), nullptr);
}

}  // namespace
