-- Finds what moves: blobs of change between one frame and the next, as rects around the
-- moving parts (the bouncing ball and the walking figure). Shows the video, and every half
-- second prints how many blobs there are and the largest one.
--
--   velantor-player examples/change_blobs.ls --frames 150 --lockstep --out out/ --every 15

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  Remember gCam
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, 320, 240)
  -- A pixel changed when its color moved more than 40 (squared distance over 1600); runs
  -- closer than 6 pixels join one blob. fromreference 0: compare with the previous call.
  blobs = TrackChangeBlobs(gCam, 40, 0, 6)
  if the frame mod 15 = 0 then
    put "frame" && the frame & ":" && count(blobs) && "blobs, largest" && largest(blobs)
  end if
end

on largest blobs
  best = VOID
  bestArea = -1
  repeat with r in blobs
    -- A blob's rect runs from its lower edge up, so its height is negative.
    area = abs(r.width * r.height)
    if area > bestArea then
      best = r
      bestArea = area
    end if
  end repeat
  return best
end

on stopMovie
  CleanUp gCam
end
