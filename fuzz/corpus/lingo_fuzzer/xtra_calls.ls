global gCam
on startMovie
  gCam = new(xtra "Velantor")
  put InitVideo(gCam, 160, 120, 1)
  gCam.StartPreview()
  ShowVideo gCam, rect(0, 0, 160, 120), rect(0, 0, 160, 120)
  put TrackColor(gCam, 230, 20, 20)
  put GetColors(gCam, [point(1, 1)])
  maskSetMaskFill gCam, [1, 0, 255, 0]
  maskRemoveColor gCam, 30, 230, 20, 20
  put maskGrabToCast(gCam, 2)
end
on stopMovie
  CleanUp gCam
  halt
end
