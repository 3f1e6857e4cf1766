-- Recording: shows the live video and records two seconds of it to an AVI file, starting at
-- the second second of the movie; the live video goes on after the recording stops. Ctrl-C
-- during the recording still finishes the file with every frame recorded so far.
--
--   mkdir -p out && velantor-player examples/recording.ls --frames 120

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, 320, 240)
  if the frame = 30 then
    MovieCaptureStart gCam, "out/recording.avi"
    put "recording started"
  end if
  if the frame = 90 then
    MovieCaptureStop gCam
    put "recording stopped"
  end if
end

on stopMovie
  CleanUp gCam
end
