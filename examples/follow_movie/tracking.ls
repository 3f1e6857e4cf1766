-- behaviour
-- The frame script of the tracking section: at its last frame it goes back to the section's
-- label (`go loop`), so the movie stays in the section instead of playing on to frame 1.
on beginSprite me
  put "tracking from frame" && the frame && "to" && the lastFrame
end

on exitFrame me
  if the frame = the lastFrame then go loop
end
