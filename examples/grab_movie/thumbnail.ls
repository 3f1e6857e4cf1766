-- behaviour
-- Shows the latest grab in the stage's top right corner, at `scale` of the stage's size. The
-- sprite is empty until the first grab: its member, 2, has no picture before.
property scale

on getPropertyDescriptionList me
  return [#scale: [#default: 0.25, #format: #float, #comment: "The thumbnail's size, of the stage's"]]
end

-- Stretched to the corner: the grab is the video's size, 320 x 240, whatever the stage's.
on showGrab me
  w = integer(the stageRight * scale)
  h = integer(the stageBottom * scale)
  sprite(the spriteNum of me).rect = rect(the stageRight - w, 0, the stageRight, h)
end
