-- Background removal: the first frame becomes the background; from then on whatever differs
-- from it is kept as live video and the rest is filled with a flat blue.
--
--   velantor-player examples/background_removal.ls --frames 90 --lockstep --out out/ --every 30

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  -- Fills: [0] live video, [1, R, G, B] a color, [2] the background, [3, n] cast member n.
  maskSetForegroundFill gCam, [0]
  maskSetMaskFill gCam, [1, 0, 60, 200]
  -- Close holes up to 3 pixels and grow the kept area by 1 to keep the edges whole.
  maskEditCloseHoles gCam, 3
  maskEditGrowShrink gCam, 1
end

on exitFrame
  if the frame = 1 then
    maskSetBackground gCam
    put "background taken"
  end if
  maskRemoveBackground gCam, 40
  maskShowMask gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on stopMovie
  maskGrabToCast gCam, 1
  CleanUp gCam
end
