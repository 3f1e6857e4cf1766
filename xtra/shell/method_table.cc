#include "shell/method_table.h"

namespace velantor {

// Director reads this text to learn the Xtra's name and methods; the order of the lines fixes
// the selectors, and the spacing and comments are part of what authors see. Byte for byte.
// clang-format off
const char kMethodTable[] =
    "xtra Velantor -- Video tracking and video masking Xtra for Windows\n"
    "new object me\n"
    "InitVideo object me, int width,int height,int videoSource -- starts the video\n"
    "GetColors  object me, any listofpoints -- get the RGB value for the specified points\n"
    "GetGrays  object me, any listofpoints -- get the brightness (gray level 0-255)) value for the specified points\n"
    "GetAllColors  object me, Rect InterestRect -- get the RGB value for all pixels in the specified rect\n"
    "GetAllGrays  object me, Rect InterestRect -- get the brightness (gray level 0-255)) value for all pixels in the specified rect\n"
    "ShowVideo  object me, any sourceRect,any destinationRect -- put the video to the screen\n"
    "maskShowMask  object me, any sourceRect,any destinationRect -- put the masked video to the screen\n"
    "CleanUp object me -- stop the video capture and clean up\n"
    "MovieCaptureStart  object me ,string pathname -- starts recording an AVI file with the supplied name\n"
    "MovieCaptureStop  object me -- stops recording an AVI file\n"
    "TrackColor  object me ,int red,int green, int blue -- returns the point closest to the specified color\n"
    "VideoSettings  object me ,int WhichSettings-- opens one of the settings dialog boxes\n"
    "StartPreview object me  -- starts the preview\n"
    "StopPreview object me -- stops the preview\n"
    "Remember object me -- dump list of cmtypes\n"
    "TrackChangeBlobs object me, int error, int fromreference,int padding -- tracks blobs of change\n"
    "TrackColorBlobs object me, int R,int G,int B,int error,int padding -- tracks blobs of color\n"
    "GrabToCast object me, any srcCMem --Grabs video frame to cast member ( cast 1)\n"
    "maskGrabToCast object me, any srcCMem --Grabs masked video to cast member ( cast 1)\n"
    "TrackPattern object me, rect findRect,rect lookRect --tracks a pattern\n"
    "Flip object me, int horizontal, int vertical --flips the video horizontally and or vertically\n"
    "maskRemoveBackground object me, int tolerance --masks background, fills mask and foreground as specified\n"
    "maskRemoveColor object me, int tolerance,int R,int G  ,int B --masks specified color,fills mask and foreground as specified\n"
    "maskSetBackground object me --sets the background refrence to the current frame\n"
    "maskEditCloseHoles object me , int howBig-- closes small holes and dust in the mask specify the size of holes to close\n"
    "maskEditGrowShrink object me , int howMuch-- enlarges or shrinks the masked area bu the amount of pixels specified, negative = shrink\n"
    "maskEditMakeOutline object me , int howWide-- makes an outline around the mask with the specified width\n"
    "maskEditSoftEdge object me , int yesOrNo-- softens the edges around the mask 1 or 0 \n"
    "maskSetMaskFill object me, list fill --defines the fill of the masked areas, takes list with parameters default - black\n"
    "maskSetForegroundFill object me, list fill --defines the fill of the foreground areas, takes list with parametersdefailt - live video\n";
// clang-format on

}  // namespace velantor
