-- behaviour
-- The frame script of the opening section: it holds the playhead on its frame for `wait`
-- frames while the camera settles, then goes to the tracking section.
property pWaited

on beginSprite me
  pWaited = 0
  put "opening at frame" && the frame && "labelled" && the frameLabel
end

on exitFrame me
  pWaited = pWaited + 1
  if pWaited < 10 then
    go to the frame
  else
    go "tracking"
  end if
end
