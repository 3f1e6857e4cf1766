// Bitmap members of cast library 1 to and from picture files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/player/player_options.h"
#include "host/services/director_host.h"

namespace player {

// Loads each picture (PNG or BMP) into its member. Answers what failed, naming the file.
host::Status LoadCastPictures(host::DirectorHost& director, const std::vector<CastPicture>& cast);

// Writes every member that holds a picture as DIR/member-N.png, making DIR when needed.
// Answers what failed, if anything did.
host::Status ExportCast(const host::DirectorHost& director, const std::filesystem::path& folder);

}  // namespace player
