// Member pictures and the stage to and from picture files. Each answers, when it fails, a
// message saying what went wrong, and then changes nothing.
#pragma once

#include <string>

#include "host/host_result.h"
#include "host/services/director_host.h"

namespace host {

// Reads a PNG or BMP file into member `number` of cast library 1 as a 24-bit packed DIB,
// replacing its picture.
Status LoadMemberPictureFile(DirectorHost& host, int number, const std::string& path);
// Writes the picture of member `number` of cast library 1 as a PNG.
Status SaveMemberPictureAsPng(const DirectorHost& host, int number, const std::string& path);
// Writes what has been drawn on the stage as a PNG.
Status SaveStageAsPng(const DirectorHost& host, const std::string& path);

}  // namespace host
