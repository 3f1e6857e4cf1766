-- parent script
-- Finds one color in the live video through the Xtra instance it is given. The follow
-- behaviour makes one when its sprite begins and asks it once a frame.
property pCam, pColor

on new me, cam, rgb
  pCam = cam
  pColor = rgb
  return me
end

on find me
  return TrackColor(pCam, pColor[1], pColor[2], pColor[3])
end
