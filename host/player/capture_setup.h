// The capture drivers and settings-dialog answers a movie runs with, and the watch that tells
// the player when a source has no more frames.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "host/player/player_options.h"
#include "vfw/capture_drivers.h"

namespace player {

// Set, from a capture thread, when a driver reports the end of its source.
using EndOfSource = std::shared_ptr<std::atomic<bool>>;

// The driver list for SetCaptureDrivers: index N-1 serves videoSource N. Index 0 is the
// synthetic camera (seeded) unless a device takes its place; gaps between chosen devices make
// no driver, so connecting to them fails as with a missing capture card. Every driver reports
// the end of its source into `ended`.
std::vector<vfw::CaptureDriverFactory> MakeDriverFactories(const std::vector<DeviceChoice>& devices,
                                                           std::uint32_t seed,
                                                           const EndOfSource& ended);

// The responder for SetDialogResponder: answers the dialogs given, cancels the others.
vfw::DialogResponder MakeDialogResponder(const DialogAnswers& answers);

}  // namespace player
