// The Xtra's methods called through the host: the input decodes to a sequence of calls to the
// methods of the Xtra's method table, each with arguments of every kind Lingo has (VOID,
// integers at and near the 32-bit limits, floats with NaN and infinities, symbols, points,
// rects, strings, lists, property lists and instances), in whatever state the calls before
// left the instance in. Some steps advance the lock-step capture clock instead, so frames
// arrive between calls. The synthetic camera is the only driver.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "host/imaging/dib_image.h"

namespace {

// Reads the input front to back; past its end every read is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
    return w;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Integers the methods treat specially: sizes, limits, counts, and the 32-bit edges.
constexpr std::int32_t kEdgeIntegers[] = {0,
                                          1,
                                          -1,
                                          2,
                                          3,
                                          4,
                                          7,
                                          16,
                                          24,
                                          32,
                                          100,
                                          255,
                                          256,
                                          320,
                                          240,
                                          639,
                                          640,
                                          641,
                                          479,
                                          480,
                                          481,
                                          1000,
                                          32767,
                                          -32768,
                                          65535,
                                          kInt32Max,
                                          kInt32Min,
                                          kInt32Max - 1,
                                          kInt32Min + 1,
                                          1 << 30,
                                          -(1 << 30)};
constexpr const char* kSymbols[] = {"color", "image", "video", "mask", "foreground", "none", ""};

std::int32_t Integer(Bytes& in) {
  const std::uint8_t how = in.Byte();
  if (how < 160) return kEdgeIntegers[how % std::size(kEdgeIntegers)];
  if (how < 224) return static_cast<std::int32_t>(in.Byte()) - 64;
  return static_cast<std::int32_t>(in.Word());
}

double Float(Bytes& in) {
  switch (in.Byte() % 8) {
    case 0:
      return std::numeric_limits<double>::quiet_NaN();
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
      return -std::numeric_limits<double>::infinity();
    case 3:
      return 1e300;
    case 4:
      return -0.5;
    case 5:
      return 2147483647.5;
    default:
      return Integer(in) + in.Byte() / 256.0;
  }
}

// Names a recording may get: files in the working folder (the run's own, see fuzz_host.h), a
// folder, a path in no folder, and names from the input made of harmless characters.
std::string Text(Bytes& in) {
  static constexpr const char* kNames[] = {"",         "take.avi", ".", "no/such/folder/take.avi",
                                           "take.AVI", " "};
  const std::uint8_t how = in.Byte();
  if (how < 128) return kNames[how % std::size(kNames)];
  std::string text;
  for (int n = in.Byte() % 12; n > 0; --n) text += "abcdefgh.-_ 01"[in.Byte() % 14];
  return text;
}

host::Value MakeValue(Bytes& in, host::SymbolTable& symbols, const host::Value& instance,
                      int depth) {
  using host::Value;
  switch (in.Byte() % (depth < 2 ? 12 : 9)) {
    case 0:
      return Value();
    case 1:
    case 2:
      return Value::Adopt(host::MakeInteger(Integer(in)));
    case 3:
      return Value::Adopt(host::MakeFloat(Float(in)));
    case 4:
      return Value::Adopt(host::MakeSymbol(symbols.Intern(kSymbols[in.Byte() % 7])));
    case 5: {
      const MoaLong h = Integer(in);
      return Value::Adopt(host::MakePoint(MoaPoint{Integer(in), h}));
    }
    case 6: {
      MoaRect r;
      r.left = Integer(in);
      r.top = Integer(in);
      r.right = Integer(in);
      r.bottom = Integer(in);
      return Value::Adopt(host::MakeRect(r));
    }
    case 7:
      return Value::Adopt(host::MakeString(Text(in)));
    case 8:
      return instance;
    case 9:
    case 10: {
      Value list = Value::Adopt(host::MakeList());
      for (int n = in.Byte() % 9; n > 0; --n) {
        host::ListAppend(list.get(), MakeValue(in, symbols, instance, depth + 1).get());
      }
      return list;
    }
    default: {
      Value list = Value::Adopt(host::MakePropList());
      for (int n = in.Byte() % 5; n > 0; --n) {
        Value property = MakeValue(in, symbols, instance, depth + 1);
        Value value = MakeValue(in, symbols, instance, depth + 1);
        host::PropListOf(list.get()).emplace_back(property.Detach(), value.Detach());
      }
      return list;
    }
  }
}

// Members 3 and 7 hold small pictures, as `--cast` gives them, for the fills and grabs to use.
void ResetCast(host::DirectorHost& director) {
  for (const int number : director.MemberNumbers()) director.SetMemberPicture(number, {});
  host::Image picture{5, 3, std::vector<std::uint8_t>(5 * 3 * 3)};
  for (std::size_t i = 0; i < picture.rgb.size(); ++i)
    picture.rgb[i] = static_cast<std::uint8_t>(i * 17);
  director.SetMemberPicture(3, host::PackedDibFromImage(picture));
  director.SetMemberPicture(7, host::PackedDibFromImage(picture));
}

constexpr int kMostCalls = 48;
// Each advance has the camera draw a frame of up to 640 x 480 and the Xtra take it in, the
// slowest step under the sanitizers: a few are enough to reach every state.
constexpr int kMostAdvances = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velantor_fuzz::FuzzHost& fuzz = velantor_fuzz::TheFuzzHost();
  ResetCast(fuzz.director);
  const host::XtraLibrary& library = *fuzz.registry.Find("Velantor");
  const std::vector<host::MethodDecl>& methods = library.methods().methods;
  Bytes in(data, size);
  int advances = 0;
  {
    host::Result<host::Value> made = fuzz.registry.New("Velantor");
    if (!made) std::abort();
    const host::Value instance = made.value();
    for (int call = 0; call < kMostCalls && !in.empty(); ++call) {
      const std::size_t which = in.Byte() % (methods.size() + 2);
      if (which >= methods.size()) {
        if (++advances <= kMostAdvances) vfw::AdvanceCaptureClock();
        continue;
      }
      const host::MethodDecl& method = methods[which];
      // Mostly the declared count; sometimes one fewer (refused by the host) or one more.
      int count = static_cast<int>(method.params.size());
      const std::uint8_t shape = in.Byte();
      if (shape % 16 == 0) count -= 1;
      if (shape % 16 == 1) count += 1;
      std::vector<host::Value> args;
      for (int i = 0; i < count; ++i) {
        args.push_back(MakeValue(in, fuzz.director.symbols(), instance, 0));
      }
      fuzz.registry.CallByName(instance, method.name, args);
    }
  }
  vfw::AwaitEndingCaptures(5000);
  fuzz.director.alerts().Clear();
  fuzz.EmptyWorkFolder();
  return 0;
}
