-- behaviour
-- Puts its sprite on the pixel of the video closest to `color` before every frame. TrackColor
-- answers the lowest such pixel, leftmost first, so on the ball the crosshair sits at its
-- bottom edge. Every `every` frames it puts where it is.
global gCam
property color, every

on getPropertyDescriptionList me
  return [#color: [#default: [255, 0, 0], #format: #list, #comment: "The color to follow"], ¬
    #every: [#default: 30, #format: #integer, #comment: "Frames between two reports"]]
end

on prepareFrame me
  found = TrackColor(gCam, color[1], color[2], color[3])
  sprite(the spriteNum of me).loc = videoToStage(found[1])
  if the frame mod every = 0 then
    put "frame" && the frame & ": ball at" && found[1] & ", crosshair at" && sprite(the spriteNum of me).loc
  end if
end
