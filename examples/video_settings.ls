-- Settings dialogs: opens the format, source and compression dialogs the way a movie's
-- settings button would, prints the video format after each, then records the first second
-- into out/settings.avi. The player answers the dialogs from --dialog; a dialog without an
-- answer is cancelled and changes nothing.
--
--   velantor-player examples/video_settings.ls --frames 45 --lockstep --out out/ --every 15 \
--     --dialog format=160x120 --dialog source=2 --dialog compression=mjpeg:90

global gCam

on startMovie
  gCam = new(xtra "Velantor")
  put "started at" && InitVideo(gCam, 320, 240, 1)
  put "format dialog:" && VideoSettings(gCam, 1)
  put "source dialog:" && VideoSettings(gCam, 2)
  put "compression dialog:" && VideoSettings(gCam, 4)
  MovieCaptureStart gCam, "out/settings.avi"
end

on exitFrame
  ShowVideo gCam, rect(0, 0, 320, 240), rect(0, 0, 320, 240)
  if the frame = 30 then
    MovieCaptureStop gCam
    put "recorded out/settings.avi"
  end if
end

on stopMovie
  CleanUp gCam
end
