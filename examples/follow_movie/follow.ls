-- behaviour
-- Follows one color in the live video while its sprite is on the stage: before each frame its
-- finder (an instance of the parent script finder.ls) asks the Xtra where the color is, and
-- every `every` frames the behaviour puts what it found, the closest pixel and its color,
-- [point(161, 175), 230, 20, 20]. The score gives the color.
global gCam
property color, every, pFrames, pFinder

on getPropertyDescriptionList me
  return [#color: [#default: [255, 0, 0], #format: #list, #comment: "The color to follow"], ¬
    #every: [#default: 30, #format: #integer, #comment: "Frames between two reports"]]
end

on beginSprite me
  pFrames = 0
  pFinder = new(script "finder", gCam, color)
  put "sprite" && the spriteNum of me && "follows" && string(color) && "from frame" && the frame
end

on prepareFrame me
  found = pFinder.find()
  if pFrames mod every = 0 then put found
  pFrames = pFrames + 1
end
