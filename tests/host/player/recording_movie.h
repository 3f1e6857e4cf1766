// A movie that records the live video into take.avi from its start, shows it every frame, and
// says at which frame it stopped; the recording ends as the player destroys the instance.
#pragma once

namespace player::testing {

inline constexpr const char* kRecordingMovie = R"(global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
  MovieCaptureStart gCam, "take.avi"
end
on exitFrame
  ShowVideo gCam, rect(0, 0, 64, 48), rect(0, 0, 64, 48)
end
on stopMovie
  put "stopMovie at" && the frame
end
)";

}  // namespace player::testing
