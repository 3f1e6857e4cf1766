-- Color key: removes the red of the ball and shows a picture through the hole, with a soft
-- edge. The picture comes from cast member 3, loaded from a file with --cast; the last masked
-- frame is grabbed into member 4.
--
--   velantor-player examples/color_key.ls --frames 60 --lockstep \
--     --cast 3=examples/backdrop.png --out out/ --every 20 --export-cast out/cast

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  maskSetForegroundFill gCam, [0]
  maskSetMaskFill gCam, [3, 3]
  maskEditSoftEdge gCam, 1
end

on exitFrame
  -- Pixels within 60 of pure red are keyed out.
  maskRemoveColor gCam, 60, 230, 20, 20
  maskShowMask gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on stopMovie
  maskGrabToCast gCam, 4
  CleanUp gCam
end
