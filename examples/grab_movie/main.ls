-- Grabbing frames into the cast. A click on the stage, or the key g, grabs the video frame
-- into member 2 (GrabToCast); sprite channel 2, whose behaviour is thumbnail.ls, shows the
-- latest grab a quarter of the stage's size in its top right corner, over the live video.
--
--   velantor-player examples/grab_movie --lockstep --frames 90 \
--     --input examples/grab_movie/input.txt --out out/ --every 30 --export-cast out/cast

global gCam

on prepareMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on enterFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, the stageRight, the stageBottom)
end

on mouseDown
  grab("click at" && the mouseLoc)
end

on keyDown
  if the key = "g" then grab("key g")
end

-- The grab is member 2 from the next line on; the ball's place tells which frame it holds.
on grab why
  GrabToCast gCam, 2
  ball = TrackColor(gCam, 230, 20, 20)
  put "frame" && the frame & ":" && why & ", grabbed" && member(2).width && "x" && member(2).height && "with the ball at" && ball[1]
  sendSprite(2, #showGrab)
end

on stopMovie
  CleanUp gCam
end
