// The movie's pace: how long a frame lasts at its tempo, and how much movie time has passed by
// frame n when `puppetTempo` changed the tempo along the way. In lock step the clock scripts see
// is this movie time, so that a run repeats exactly whatever the machine's speed.
#pragma once

#include <chrono>
#include <cstdint>

namespace player {

class MoviePace {
 public:
  // `tempo`: frames a second, 1 or more.
  explicit MoviePace(int tempo) : tempo_(tempo) {}

  // From frame `frame` on, the movie plays at `tempo`; the frames before keep the time they
  // took.
  void SetTempo(int tempo, std::int64_t frame) {
    if (tempo == tempo_) return;
    base_ms_ = MovieMilliseconds(frame - 1);
    base_frame_ = frame - 1;
    tempo_ = tempo;
  }

  std::chrono::nanoseconds period() const {
    return std::chrono::nanoseconds(1'000'000'000 / tempo_);
  }

  // The movie time of frame `frame`'s events, in milliseconds: frame n comes n periods after
  // the start, each period at the tempo it was played.
  std::int64_t MovieMilliseconds(std::int64_t frame) const {
    return base_ms_ + (frame - base_frame_) * 1000 / tempo_;
  }

 private:
  int tempo_;
  std::int64_t base_frame_ = 0;
  std::int64_t base_ms_ = 0;
};

}  // namespace player
