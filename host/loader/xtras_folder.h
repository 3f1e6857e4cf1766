// Where the host looks for Xtras and which files there it takes for Xtra libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace host {

// The folder given, else the one named by VELANTOR_XTRAS when set and not empty, else
// "Xtras" next to the running program, as Director keeps its Xtras folder beside itself.
std::filesystem::path XtrasFolder(const std::optional<std::filesystem::path>& given = {});

// The "*.xtra" files in the folder (not its subfolders), by name; empty when the folder cannot
// be read, with *error saying why.
std::vector<std::filesystem::path> XtraFilesIn(const std::filesystem::path& folder,
                                               std::error_code* error);

}  // namespace host
