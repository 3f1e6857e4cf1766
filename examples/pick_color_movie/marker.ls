-- behaviour
-- A marker that waits, hidden, for a color to follow (the message followColor), then sits on
-- the pixel of the video closest to that color before every frame, and puts where it is every
-- 30 frames.
global gCam
property pColor

on beginSprite me
  pColor = VOID
  sprite(the spriteNum of me).visible = FALSE
end

on followColor me, rgb
  pColor = rgb
  sprite(the spriteNum of me).visible = TRUE
end

on prepareFrame me
  if voidP(pColor) then exit
  found = TrackColor(gCam, pColor[1], pColor[2], pColor[3])
  sprite(the spriteNum of me).loc = videoToStage(found[1])
  if the frame mod 30 = 0 then
    put "frame" && the frame & ": marker at" && sprite(the spriteNum of me).loc && "on" && found
  end if
end
