-- A movie with a score (score.toml): an opening section that waits for the camera, then a
-- tracking section whose sprite in channel 1 carries the behaviour follow.ls. This movie
-- script starts the camera and draws the video on every frame.
--
--   velantor-player examples/follow_movie --frames 90 --lockstep --out out/ --every 30

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on enterFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on stopMovie
  CleanUp gCam
end
