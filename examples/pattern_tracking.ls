-- Pattern tracking: remembers a 24 x 24 patch around the ball in the first frame, then finds
-- that patch again in every later frame, searching the whole picture. Every ten frames it
-- prints the point found and how well it matched (0 is a perfect match).
--
-- TrackPattern counts rows from the bottom of the picture up (row 0 is the bottom line),
-- unlike the other methods, whose y = 1 is the top line.
--
--   velantor-player examples/pattern_tracking.ls --frames 60 --lockstep

global gCam, gFindRect

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, 320, 240)
  if the frame = 1 then
    ball = getAt(TrackColor(gCam, 230, 20, 20), 1)
    row = 240 - ball.locV
    gFindRect = rect(ball.locH - 12, row - 12, ball.locH + 12, row + 12)
    Remember gCam
    put "pattern at" && gFindRect
  end if
  found = TrackPattern(gCam, gFindRect, rect(0, 0, 320, 240))
  if the frame mod 10 = 0 then put found
end

on stopMovie
  CleanUp gCam
end
