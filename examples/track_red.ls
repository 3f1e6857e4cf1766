-- Tracks the red ball in the live video and draws the video across the stage.
-- Every second it prints where the reddest pixel is and its color:
--   -- [point(161, 175), 230, 20, 20]
--
--   velantor-player examples/track_red.ls --frames 300 --out out/ --every 30

global gCam

on startMovie
  set gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
  set found = TrackColor(gCam, 255, 0, 0)
  if the frame mod 30 = 1 then put found
  go to the frame
end

on stopMovie
  CleanUp gCam
end
