-- A box around each moving thing. Every frame TrackChangeBlobs finds the blobs of change
-- since the frame before, and the movie puppets one sprite channel per blob, from channel 10
-- up, each showing a green box the size of its blob; channels whose blob has gone are emptied.
-- A click puts which box it fell in.
--
--   velantor-player examples/blobs_movie --lockstep --frames 120 \
--     --input examples/blobs_movie/input.txt --out out/ --every 30

global gCam, gBoxes

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  gBoxes = 0
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
  -- The first frame only becomes the one the next compares with.
  if the frame = 1 then
    Remember gCam
    exit
  end if
  -- A pixel changed when its color moved more than 40; runs closer than 6 pixels join one
  -- blob. fromreference 0: compare with the frame of the call before.
  blobs = TrackChangeBlobs(gCam, 40, 0, 6)
  repeat with i = 1 to count(blobs)
    showBox(9 + i, videoToStage(blobs[i]))
  end repeat
  -- The blobs that have gone since the frame before give their channels back, empty.
  repeat with i = count(blobs) + 1 to gBoxes
    sprite(9 + i).member = 0
    puppetSprite 9 + i, FALSE
  end repeat
  if count(blobs) <> gBoxes then
    put "frame" && the frame & ":" && count(blobs) && "blobs" && blobs
    gBoxes = count(blobs)
  end if
end

-- Each channel has a box member of its own number, sized to its blob: a shape drawn at its own
-- size keeps its 2-pixel line, where one stretched would thicken it. Drawn by matte, so that
-- the video shows inside.
on showBox channel, area
  if member(channel).type = #empty then
    box = new(#shape, member channel)
    box.shapeType = #rect
    box.filled = FALSE
    box.lineSize = 2
    box.color = [0, 255, 0]
  end if
  member(channel).width = area.width
  member(channel).height = area.height
  puppetSprite channel, TRUE
  sprite(channel).member = member(channel)
  sprite(channel).ink = 8
  sprite(channel).loc = point(area.left, area.top)
end

-- A blob's rect counts video lines from 1 at the top, from its lower edge up: rect(left,
-- bottom line, right, top line), right being its last column. This is the stage rect around
-- those pixels, the 320 x 240 video being drawn across the whole stage.
on videoToStage blob
  top = min(blob.top, blob.bottom) - 1
  bottom = max(blob.top, blob.bottom)
  sx = the stageRight / 320
  sy = the stageBottom / 240
  return rect(blob.left * sx, top * sy, (blob.right + 1) * sx, bottom * sy)
end

-- A matte sprite takes clicks on its line only, so the box a click fell inside is looked for
-- by its rect.
on mouseDown
  p = the clickLoc
  repeat with c = 10 to 9 + gBoxes
    r = sprite(c).rect
    if inside(p, r) then
      put "frame" && the frame & ": clicked in the box of channel" && c && r
      exit
    end if
  end repeat
  put "frame" && the frame & ": clicked outside the boxes at" && p
end

on stopMovie
  CleanUp gCam
end
