-- A movie made of scripts, one per file of this folder. This movie script starts the camera
-- and puts a tracker in the actorList: an instance of the parent script tracker.ls, which
-- then finds the red ball in every frame. The movie script only draws the video.
--
--   velantor-player examples/tracker_movie --frames 90 --lockstep --out out/ --every 30

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  add the actorList, new(script "tracker", gCam, [255, 0, 0], 30)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on stopMovie
  CleanUp gCam
end
