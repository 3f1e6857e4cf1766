// velantor-demo: a short host session with the Velantor Xtra on the synthetic camera. It loads
// the Xtra from the Xtras folder the way Director does, starts live video, calls methods by
// name as a Lingo movie would (printing each result like Director's message window and every
// alert), grabs frames into cast members and writes those members as BMP pictures.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/imaging/bmp_file.h"
#include "host/loader/xtra_registry.h"
#include "host/services/director_host.h"
#include "host/values/value_format.h"
#include "vfw/capture_drivers.h"
#include "vfw/vfw_bitmap.h"

namespace {

host::Value Int(int n) { return host::Value::Adopt(host::MakeInteger(n)); }

class Session {
 public:
  Session(host::DirectorHost& director, host::XtraRegistry& registry, host::Value cam)
      : director_(director), registry_(registry), cam_(std::move(cam)) {}

  // Calls a method by name and prints it as `put Method(gCam, args)` would.
  bool Put(const char* method, std::vector<int> args = {}) {
    std::string lingo = std::string(method) + "(gCam";
    std::vector<host::Value> values;
    for (int a : args) {
      lingo += ", " + std::to_string(a);
      values.push_back(Int(a));
    }
    lingo += ")";
    host::Result<host::CallResult> r = registry_.CallByName(cam_, method, values);
    if (!r) {
      std::fprintf(stderr, "velantor-demo: %s: %s\n", lingo.c_str(), r.error().c_str());
      return false;
    }
    std::printf("put %-30s -- %s\n", lingo.c_str(),
                host::FormatValue(r.value().result.get(), director_.symbols()).c_str());
    if (r.value().code != kMoaErr_NoErr) {
      std::printf("    (code %s)\n", host::HexCode(r.value().code).c_str());
    }
    return true;
  }

  void Release() { cam_ = host::Value(); }

 private:
  host::DirectorHost& director_;
  host::XtraRegistry& registry_;
  host::Value cam_;
};

bool WriteMember(host::DirectorHost& director, int member, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> dib = director.MemberPicture(member);
  if (dib.size() < sizeof(BITMAPINFOHEADER)) {
    std::fprintf(stderr, "velantor-demo: member %d holds no picture\n", member);
    return false;
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  const host::FrameView frame{header.biWidth, header.biHeight, header.biBitCount / 8,
                              (header.biWidth * header.biBitCount / 8 + 3) / 4 * 4,
                              dib.data() + sizeof header};
  const host::Status written = host::WriteBmp(path.string(), frame);
  if (!written.ok()) {
    std::fprintf(stderr, "velantor-demo: %s\n", written.error().c_str());
    return false;
  }
  std::printf("wrote %s (member %d)\n", path.string().c_str(), member);
  return true;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--out DIR] [--xtras DIR]\n"
               "  Runs a short session with the Velantor Xtra on the synthetic camera and writes\n"
               "  the frames it grabbed into cast members as BMP pictures in DIR (default out).\n"
               "  --xtras DIR  where to find velantor.xtra (default: $VELANTOR_XTRAS, else the\n"
               "               Xtras folder next to this program)\n",
               program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = "out";
  std::optional<std::filesystem::path> xtras;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--xtras") == 0 && i + 1 < argc) {
      xtras = argv[++i];
    } else {
      return Usage(argv[0]);
    }
  }
  std::error_code made;
  std::filesystem::create_directories(out, made);
  if (made) {
    std::fprintf(stderr, "velantor-demo: cannot create %s: %s\n", out.string().c_str(),
                 made.message().c_str());
    return 1;
  }

  host::DirectorHost director;
  host::XtraRegistry registry(director);
  registry.LoadFolder(xtras);
  for (const host::LoadProblem& problem : registry.problems()) {
    std::fprintf(stderr, "velantor-demo: %s\n", problem.Describe().c_str());
  }
  host::Result<host::Value> made_cam = registry.New("Velantor");
  if (!made_cam) {
    std::fprintf(stderr, "velantor-demo: %s\n", made_cam.error().c_str());
    return 1;
  }
  std::printf("set gCam = new(xtra \"Velantor\") -- %s\n",
              host::FormatValue(made_cam.value().get(), director.symbols()).c_str());

  // Lock step: each movie frame gets exactly the next camera frame, so every run is the same.
  vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
  Session session(director, registry, std::move(made_cam.value()));
  bool ok = session.Put("InitVideo", {320, 240, 1});
  for (int frame = 1; ok && frame <= 45; ++frame) {
    vfw::AdvanceCaptureClock();
    if (frame == 1) {
      ok = session.Put("maskSetBackground") && session.Put("GrabToCast", {1});
    } else if (frame == 20) {
      ok = session.Put("Flip", {1, 0}) && session.Put("Remember");
    } else if (frame == 21) {
      ok = session.Put("GrabToCast", {2}) && session.Put("Flip", {0, 1});
    } else if (frame == 45) {
      ok = session.Put("GrabToCast", {3}) && session.Put("Flip", {0, 0}) &&
           session.Put("VideoSettings", {0}) && session.Put("CleanUp");
    }
  }
  ok = ok && WriteMember(director, 1, out / "frame-01.bmp") &&
       WriteMember(director, 2, out / "frame-21-mirrored.bmp") &&
       WriteMember(director, 3, out / "frame-45-upside-down.bmp");
  session.Release();
  std::printf("alerts shown: %zu\n", director.alerts().alerts().size());
  return ok ? 0 : 1;
}
