// velantor-demo: a host session against the Xtra. It makes a Velantor instance, delivers a
// moving test picture to the Xtra's video-stream callback from a capture thread of its own,
// calls methods by selector through Call, prints each call's code and result like Director's
// message window, and writes the frames the Xtra kept as BMP pictures.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/demo/test_pattern.h"
#include "host/imaging/bmp_file.h"
#include "host/instance/xtra_instance.h"
#include "host/services/director_host.h"
#include "host/values/value_format.h"
#include "shell/link_seam.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kBytesPerPixel = 3;

// Delivers frame n on request, on a thread of its own, as a capture driver would.
class CaptureThread {
 public:
  CaptureThread() : thread_([this] { Run(); }) {}
  ~CaptureThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Returns once frame n has gone through the callback.
  void DeliverFrame(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    requested_ = n;
    wake_.notify_all();
    wake_.wait(lock, [&] { return delivered_ == n; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || requested_ != delivered_; });
      if (quit_) return;
      const int n = requested_;
      lock.unlock();
      std::vector<std::uint8_t> frame = host::TestPatternFrame(kWidth, kHeight, kBytesPerPixel, n);
      VIDEOHDR header{};
      header.lpData = frame.data();
      header.dwBufferLength = header.dwBytesUsed = static_cast<DWORD>(frame.size());
      VelantorSeam_VideoStreamCallback(0, &header);
      lock.lock();
      delivered_ = n;
      wake_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  int requested_ = 0;
  int delivered_ = 0;
  bool quit_ = false;
  std::thread thread_;
};

host::ScriptClass LinkedVelantor() {
  host::ScriptClass cls;
  cls.xtraName = "Velantor";
  cls.instanceSize = VelantorSeam_ScriptInstanceSize();
  cls.create = &VelantorSeam_CreateScript;
  cls.destroy = &VelantorSeam_DestroyScript;
  cls.buildInterface = &VelantorSeam_BuildScriptInterface;
  return cls;
}

struct Session {
  host::DirectorHost& director;
  host::Value cam;

  void Call(const char* lingo, MoaLong selector, std::vector<host::Value> args = {}) {
    const host::CallResult r = host::InstanceOf(cam)->Call(selector, args);
    std::printf("%-34s -- code %s, result %s\n", lingo, Code(r.code).c_str(),
                host::FormatValue(r.result.get(), director.symbols()).c_str());
  }

  static std::string Code(MoaError code) {
    char text[16];
    std::snprintf(text, sizeof text, code == 0 ? "%d" : "0x%08X", static_cast<unsigned>(code));
    return text;
  }
};

host::Value Int(int n) { return host::Value::Adopt(host::MakeInteger(n)); }

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--out DIR]\n"
               "  Runs a short host session against the Velantor Xtra and writes the frames\n"
               "  it kept (current.bmp, remembered.bmp, background.bmp) into DIR (default out).\n",
               program);
  return 2;
}

bool WriteFrame(const std::filesystem::path& path, const std::uint8_t* rows) {
  const VelantorSeamFrames frames = VelantorSeam_Frames();
  const std::string error = host::WriteBmp(
      path.string(), {frames.width, frames.height, frames.bytesPP, frames.linelength, rows});
  if (!error.empty()) {
    std::fprintf(stderr, "velantor-demo: %s\n", error.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = "out";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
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
  MoaError error = 0;
  Session session{director, host::XtraInstance::New(director, LinkedVelantor(), &error)};
  std::printf("%-34s -- code %s, result %s\n", "set gCam = new(xtra \"Velantor\")",
              Session::Code(error).c_str(),
              host::FormatValue(session.cam.get(), director.symbols()).c_str());
  if (error != kMoaErr_NoErr) return 1;

  if (!VelantorSeam_PrepareFrameStore(kWidth, kHeight, kBytesPerPixel)) {
    std::fprintf(stderr, "velantor-demo: the frame store refused %dx%d\n", kWidth, kHeight);
    return 1;
  }
  bool written = true;
  {
    CaptureThread capture;
    capture.DeliverFrame(1);
    session.Call("maskSetBackground(gCam)", 24);
    session.Call("Flip(gCam, 1, 0)", 21, {Int(1), Int(0)});
    capture.DeliverFrame(30);
    session.Call("Remember(gCam)", 15);
    session.Call("Flip(gCam, 0, 1)", 21, {Int(0), Int(1)});
    capture.DeliverFrame(45);
    session.Call("Flip(gCam, 0, 0)", 21, {Int(0), Int(0)});
    session.Call("-- selector 31, no such method", 31);

    director.SetMovieActive(false);
    session.Call("Remember(gCam) with no movie", 15);
    director.SetMovieActive(true);

    written = WriteFrame(out / "current.bmp", VelantorSeam_Frames().current) &&
              WriteFrame(out / "remembered.bmp", VelantorSeam_Frames().remembered) &&
              WriteFrame(out / "background.bmp", VelantorSeam_Frames().background);
  }
  session.cam = host::Value();
  std::printf("alerts shown: %zu; host references still held by the Xtra: %u\n",
              director.alerts().alerts().size(),
              static_cast<unsigned>(director.OutstandingReferences()));
  return written ? 0 : 1;
}
