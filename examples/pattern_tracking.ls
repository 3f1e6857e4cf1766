-- Pattern tracking: remembers a 24 x 24 patch around the ball in the first frame, then finds
-- that patch again in every later frame, searching the whole picture. Every ten frames it
-- prints where the middle of the patch is now, in the same terms as TrackColor's point
-- (y = 1 is the top line), and how well it matched (0 is a perfect match).
--
-- TrackPattern's two rects count rows from the bottom line of the picture up (row 0 is the
-- bottom line), unlike the other methods, whose y = 1 is the top line. Its answer is
-- [point(x, y), score]: x is the column of the middle of the patch found, and y starts at
-- the middle row of the find rect and grows as the patch moves down the picture (it falls
-- below 0 once the patch has climbed further than that row). Adding 240 - 2 * that middle
-- row (the picture's height minus twice the row) gives the line of the patch's middle.
--
--   velantor-player examples/pattern_tracking.ls --frames 60 --lockstep

global gCam, gFindRect, gMiddleRow

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, 320, 240)
  if the frame = 1 then
    ball = getAt(TrackColor(gCam, 230, 20, 20), 1)
    gMiddleRow = 240 - ball.locV
    gFindRect = rect(ball.locH - 12, gMiddleRow - 12, ball.locH + 12, gMiddleRow + 12)
    Remember gCam
    put "pattern at" && gFindRect
  end if
  found = TrackPattern(gCam, gFindRect, rect(0, 0, 320, 240))
  if the frame mod 10 = 0 then
    middle = getAt(found, 1)
    put [point(middle.locH, middle.locV + 240 - 2 * gMiddleRow), getAt(found, 2)]
  end if
end

on stopMovie
  CleanUp gCam
end
