-- The start-up measure: one frame of 640x480 synthetic video drawn on the stage, no window.
-- bench/startup/measure_startup.py plays it with --frames 1 and times the whole process.
global gCam

on startMovie
  set gCam = new(xtra "Velantor")
  InitVideo(gCam, 640, 480, 1)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 640, 480), rect(0, 0, the stageRight, the stageBottom)
end

on stopMovie
  CleanUp gCam
end
