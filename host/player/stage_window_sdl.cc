#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/player/sdl_window_input.h"
#include "host/player/stage_window_module.h"

namespace player {
namespace {

class SdlStageWindow final : public StageWindow {
 public:
  ~SdlStageWindow() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  host::Status Open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SdlSays();
    initialised_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see
    // is no window, unless the user asked for such a driver by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
      return host::HostError{"no display found; SDL offers only its '" + std::string(driver) +
                             "' driver"};
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return SdlSays();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return SdlSays();
    return host::Done{};
  }

  void Show(const host::Image& stage) override {
    if (stage.width <= 0 || stage.height <= 0) return;
    if (texture_ == nullptr || stage.width != texture_width_ || stage.height != texture_height_) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   stage.width, stage.height);
      if (texture_ == nullptr) return;
      texture_width_ = stage.width;
      texture_height_ = stage.height;
    }
    SDL_UpdateTexture(texture_, nullptr, stage.rgb.data(), stage.width * 3);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool Closed() override {
    Poll();
    return closed_;
  }

  std::vector<WindowInput> TakeInput() override {
    Poll();
    return std::exchange(input_, {});
  }

 private:
  void Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) closed_ = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
      }
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) closed_ = true;
      // The size is asked with each event: the user may resize the window at any time.
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      if (std::optional<WindowInput> input = WindowInputFromSdl(event, width, height)) {
        input_.push_back(std::move(*input));
      }
    }
  }

  static host::Status SdlSays() { return host::HostError{SDL_GetError()}; }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  bool closed_ = false;
  // The mouse and key events polled and not yet taken.
  std::vector<WindowInput> input_;
  bool initialised_ = false;
};

host::Result<std::unique_ptr<StageWindow>> OpenSdlStageWindow(int width, int height,
                                                              const std::string& title) {
  auto window = std::make_unique<SdlStageWindow>();
  const host::Status opened = window->Open(width, height, title);
  if (!opened.ok()) return host::HostError{opened.error()};
  return std::unique_ptr<StageWindow>(std::move(window));
}

}  // namespace
}  // namespace player

// The one export of libvelantor-sdl-window.so (stage_window_module.h).
extern "C" __attribute__((visibility("default"))) const player::StageWindowModule*
VelantorStageWindowModule() {
  static constexpr player::StageWindowModule kModule{&player::OpenSdlStageWindow};
  return &kModule;
}
