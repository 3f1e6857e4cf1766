-- A movie that answers the mouse and the keys. Play it with the clicks and keys of input.txt:
--   velantor-player examples/input_movie --lockstep --frames 12 --input examples/input_movie/input.txt
-- or live, in a window: velantor-player examples/input_movie --window

on startMovie
  put "click on the stage, or press a key (q stops)"
end

on mouseDown
  put "frame" && the frame & ": mouseDown at" && the mouseLoc
end

on mouseUp
  put "frame" && the frame & ": mouseUp, pressed at" && the clickLoc
end

on rightMouseUp
  put "frame" && the frame & ": right click at" && the mouseH & "," && the mouseV
end

on keyDown
  set modifiers = ""
  if the shiftDown then put " shift" after modifiers
  if the controlDown then put " control" after modifiers
  put "frame" && the frame & ": keyDown" && QUOTE & the key & QUOTE && "code" && the keyCode & modifiers
  if the key = "q" then halt
end

on exitFrame
  if the stillDown then put "frame" && the frame & ": the button is still down at" && the mouseLoc
end
