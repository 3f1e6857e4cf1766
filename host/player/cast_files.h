// Bitmap members of cast library 1 to and from picture files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/player/player_options.h"
#include "host/services/director_host.h"

namespace player {

// Loads each picture (PNG or BMP) into its member. Answers "" or what failed, naming the file.
std::string LoadCastPictures(host::DirectorHost& director, const std::vector<CastPicture>& cast);

// Writes every member that holds a picture as DIR/member-N.png, making DIR when needed.
// Answers "" or what failed.
std::string ExportCast(const host::DirectorHost& director, const std::filesystem::path& folder);

}  // namespace player
