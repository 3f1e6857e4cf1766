// Member pictures and the stage to and from picture files. Each answers an empty string on
// success, else a message saying what went wrong, and then changes nothing.
#pragma once

#include <string>

#include "host/services/director_host.h"

namespace host {

// Reads a PNG or BMP file into member `number` of cast library 1 as a 24-bit packed DIB,
// replacing its picture.
std::string LoadMemberPictureFile(DirectorHost& host, int number, const std::string& path);
// Writes the picture of member `number` of cast library 1 as a PNG.
std::string SaveMemberPictureAsPng(const DirectorHost& host, int number, const std::string& path);
// Writes what has been drawn on the stage as a PNG.
std::string SaveStageAsPng(const DirectorHost& host, const std::string& path);

}  // namespace host
