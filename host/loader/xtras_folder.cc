#include "host/loader/xtras_folder.h"

#include <algorithm>
#include <cstdlib>

namespace host {

std::filesystem::path XtrasFolder(const std::optional<std::filesystem::path>& given) {
  if (given) return *given;
  const char* fromEnvironment = std::getenv("VELANTOR_XTRAS");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return program.parent_path() / "Xtras";
}

std::vector<std::filesystem::path> XtraFilesIn(const std::filesystem::path& folder,
                                               std::error_code* error) {
  std::vector<std::filesystem::path> files;
  // The error-code forms throughout: a folder that cannot be read is a report, not an exception.
  for (std::filesystem::directory_iterator it(folder, *error), end; !*error && it != end;
       it.increment(*error)) {
    std::error_code notRegular;
    if (it->path().extension() == ".xtra" && it->is_regular_file(notRegular)) {
      files.push_back(it->path());
    }
  }
  if (*error) files.clear();
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace host
