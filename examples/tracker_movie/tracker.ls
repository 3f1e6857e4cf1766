-- parent script
-- Follows one color in the live video. The actorList sends it stepFrame once a frame, before
-- the frame's exitFrame; it asks the Xtra where the color is, and every `every` frames puts
-- what it found: the closest pixel and its color, [point(41, 85), 230, 20, 20].
property pCam, pColor, pEvery, pFound

on new me, cam, rgb, every
  pCam = cam
  pColor = rgb
  pEvery = every
  return me
end

on stepFrame me
  pFound = TrackColor(pCam, pColor[1], pColor[2], pColor[3])
  if the frame mod pEvery = 1 then put pFound
end
