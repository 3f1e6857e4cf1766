// The behaviours attached to sprite channels: for each channel, the behaviour instances in the
// order they were attached. The interpreter sends sprite events through it; the stage will
// attach the score's behaviours here, as tests do now. Host thread only.
#pragma once

#include <map>
#include <vector>

#include "host/values/value.h"

namespace host::lingo {

class SpriteBehaviours {
 public:
  void Attach(int channel, Value instance) { channels_[channel].push_back(std::move(instance)); }
  // The behaviours of one channel, in attach order; empty for a channel with none.
  std::vector<Value> Of(int channel) const {
    const auto found = channels_.find(channel);
    return found != channels_.end() ? found->second : std::vector<Value>{};
  }
  // Every behaviour, channel by channel from the lowest, each channel's in attach order.
  std::vector<Value> All() const {
    std::vector<Value> all;
    for (const auto& [channel, behaviours] : channels_) {
      all.insert(all.end(), behaviours.begin(), behaviours.end());
    }
    return all;
  }
  bool empty() const { return channels_.empty(); }
  void Clear() { channels_.clear(); }

 private:
  std::map<int, std::vector<Value>> channels_;
};

}  // namespace host::lingo
