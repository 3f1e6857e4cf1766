-- A crosshair that follows the red ball. The score puts the picture cast/1_crosshair.png in
-- sprite channel 1 by matte, so only its green lines show over the video; its behaviour,
-- crosshair.ls, asks the Xtra where the red is before each frame and moves the sprite there.
-- The key h hides and shows the crosshair.
--
--   velantor-player examples/crosshair_movie --lockstep --frames 90 \
--     --input examples/crosshair_movie/input.txt --out out/ --every 30

global gCam

-- prepareMovie, not startMovie: the behaviour's first prepareFrame comes before startMovie.
on prepareMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

-- The behaviour tracks in prepareFrame and the video is drawn here, both on one camera frame.
-- Not in exitFrame: a behaviour that handles an event keeps it from the movie script.
on enterFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on keyDown
  if the key = "h" then
    sprite(1).visible = not sprite(1).visible
    put "frame" && the frame & ": crosshair visible" && sprite(1).visible
  end if
end

-- The stage point that shows pixel `p` of the 320 x 240 video drawn across the whole stage.
-- The Xtra counts video lines from 1 at the top, the stage from 0.
on videoToStage p
  return point(p.locH * the stageRight / 320, (p.locV - 1) * the stageBottom / 240)
end

on stopMovie
  CleanUp gCam
end
