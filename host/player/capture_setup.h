// The capture drivers and settings-dialog answers a movie runs with, the watch that tells the
// player when a source has no more frames, and the tempo a media source sets.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "host/player/capture_problems.h"
#include "host/player/player_options.h"
#include "vfw/capture_drivers.h"

namespace player {

// Set, from a capture thread, when a driver reports the end of its source.
using EndOfSource = std::shared_ptr<std::atomic<bool>>;

// The driver list for SetCaptureDrivers: index N-1 serves videoSource N, for N up to
// kMostVideoSources. Index 0 is the synthetic camera (seeded) unless a device takes its place;
// the others make no driver unless a device names them, so connecting to them fails as with a
// missing capture card, and the failure notes how to give them one. Every driver reports
// the end of its source into `ended`, and into `problems` why it could not connect, why it
// broke, and how it answered a format the format dialog asked for. A media source that fails
// its first connection, and a driver that breaks while it streams, are noted as a failed source.
std::vector<vfw::CaptureDriverFactory> MakeDriverFactories(const std::vector<DeviceChoice>& devices,
                                                           std::uint32_t seed,
                                                           const EndOfSource& ended,
                                                           const SharedCaptureProblems& problems);

// The responder for SetDialogResponder: answers the dialogs given, cancels the others, and
// notes in `problems` an answer it cannot give (an input the source does not have).
vfw::DialogResponder MakeDialogResponder(const DialogAnswers& answers,
                                         const SharedCaptureProblems& problems);

// The listener for SetCaptureProblemListener: notes in `problems` every recording that could
// not write its file. Driver problems are left to the drivers MakeDriverFactories makes.
vfw::CaptureProblemListener MakeCaptureProblemListener(const SharedCaptureProblems& problems);

// The movie's frames per second: --fps when given; else the frame rate of the media source
// behind the lowest videoSource that has one, rounded to a whole number from 1 to 1000; else
// 30 (the synthetic camera's rate). A source that cannot be opened sets no tempo; its
// connection reports why.
int MovieTempo(const PlayerOptions& options);

}  // namespace player
