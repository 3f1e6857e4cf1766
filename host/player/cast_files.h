// The movie's cast library 1 and picture files: the pictures of `--cast N=IMAGE` loaded into
// it, its bitmap members handed to the host's member slots where the Xtra reads them, and
// `--export-cast DIR` written as a movie folder's `cast/` pictures are named, so that an export
// plays back as a cast.
#pragma once

#include <filesystem>
#include <vector>

#include "host/cast/cast_library.h"
#include "host/host_result.h"
#include "host/player/player_options.h"
#include "host/services/director_host.h"

namespace player {

// Loads each picture (PNG or BMP) as bitmap member N, named after its file without the
// extension as Director names an imported picture, replacing what was in the slot. Answers
// what failed, naming the option and the file, before anything changes.
host::Status LoadCastPictures(const std::vector<CastPicture>& pictures, cast::CastLibrary& cast);

// Stores every bitmap member that has pixels as the picture of its slot in the host, where
// the Xtra's GetMedia finds it. Answers the first failure.
host::Status HandBitmapsToHost(const cast::CastLibrary& cast, host::DirectorHost& director);

// Writes every bitmap member that has pixels as DIR/N.png, or DIR/N_name.png when it has a name
// (cast_folder.h's CastPngFileName), making DIR when needed. Answers what failed, if anything
// did.
host::Status ExportCast(const cast::CastLibrary& cast, const std::filesystem::path& folder);

}  // namespace player
