-- Click on the video to choose the color to follow: the movie reads the video's pixel under the
-- mouse with GetColors and hands its color to the marker, a ring in sprite channel 1 whose
-- behaviour (marker.ls) then puts it on that color in every frame. Click on the dark figure,
-- then on the red ball.
--
--   velantor-player examples/pick_color_movie --lockstep --frames 120 \
--     --input examples/pick_color_movie/input.txt --out out/ --every 30

global gCam

-- prepareMovie, not startMovie: the marker's first prepareFrame comes before startMovie.
on prepareMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  -- The marker: a yellow ring, member 1, which the score's channel 1 shows. A shape's regPoint
  -- is its top left corner; the middle puts the ring around the point it marks.
  ring = new(#shape, member 1)
  ring.name = "marker"
  ring.shapeType = #oval
  ring.filled = FALSE
  ring.lineSize = 2
  ring.width = 17
  ring.height = 17
  ring.color = [255, 255, 0]
  ring.regPoint = point(8, 8)
end

on enterFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

-- A click anywhere: the marker's own sprite has no mouseDown, so the click comes here even
-- when it lands on the ring.
on mouseDown
  pixel = stageToVideo(the mouseLoc)
  -- GetColors answers red, green, blue, x and y for each point asked.
  answer = GetColors(gCam, [pixel])
  picked = [answer[1], answer[2], answer[3]]
  put "frame" && the frame & ": picked" && picked && "at" && pixel
  sendSprite(1, #followColor, picked)
end

-- The video pixel drawn at stage point `p`, the video being 320 x 240 across the whole stage.
-- The Xtra counts video lines from 1 at the top, the stage from 0.
on stageToVideo p
  return point(p.locH * 320 / the stageRight, p.locV * 240 / the stageBottom + 1)
end

on videoToStage p
  return point(p.locH * the stageRight / 320, (p.locV - 1) * the stageBottom / 240)
end

on stopMovie
  CleanUp gCam
end
