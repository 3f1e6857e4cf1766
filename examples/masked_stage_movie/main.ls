-- Background removal under a title. The movie shows the live video until the space key takes
-- the background (maskSetBackground); from then on it shows the masked video: what differs
-- from that background stays live, the rest is filled with flat blue. The title, a text member
-- in sprite channel 1, is drawn over the video and says which of the two the stage shows.
--
--   velantor-player examples/masked_stage_movie --lockstep --frames 60 \
--     --input examples/masked_stage_movie/input.txt --out out/ --every 30

global gCam, gMasking

on prepareMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  -- Fills: [0] live video where the picture differs, [1, R, G, B] a color where it does not.
  maskSetForegroundFill gCam, [0]
  maskSetMaskFill gCam, [1, 0, 60, 200]
  -- Close holes up to 3 pixels and grow the kept area by 1 to keep the edges whole.
  maskEditCloseHoles gCam, 3
  maskEditGrowShrink gCam, 1
  gMasking = FALSE
  -- The title, member 2, which the score's channel 1 shows.
  title = new(#text, member 2)
  title.name = "title"
  title.font = "Arial"
  title.fontSize = 20
  title.color = [255, 255, 0]
  -- A text member is as wide as the box its text wraps in; a new one has none.
  title.width = 608
  title.text = "Live video: press space to take the background"
end

on exitFrame
  if gMasking then
    maskRemoveBackground gCam, 40
    maskShowMask gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
  else
    ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
  end if
end

-- Space takes the picture of this frame as the background; the ball and the figure, which
-- move, are then told from it wherever they go. Where they stood when it was taken differs
-- from it too once they have left, and shows live: take it with nothing in front of the
-- camera. Space again takes it anew.
on keyDown
  if the key = SPACE then
    maskSetBackground gCam
    gMasking = TRUE
    member("title").text = "Background removed"
    put "frame" && the frame & ": background taken"
  end if
end

on stopMovie
  CleanUp gCam
end
