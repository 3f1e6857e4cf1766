#include "host/cast/host_pictures.h"

#include <string>
#include <vector>

#include "host/imaging/dib_image.h"

namespace cast {

namespace {

// Copies the pictures of the slots `numbers` into the library; a slot with no picture erases
// a bitmap member there.
host::Status ImportSlots(const host::DirectorHost& host, CastLibrary& library,
                         const std::vector<int>& numbers) {
  host::Status first_failure = host::Done{};
  for (const int number : numbers) {
    const std::vector<std::uint8_t> dib = host.MemberPicture(number);
    if (dib.empty()) {
      const CastMember* held = library.Get(number);
      if (held != nullptr && held->type() == MemberType::kBitmap) library.Erase(number);
      continue;
    }
    host::Result<BitmapMember> bitmap = BitmapFromPackedDib(dib);
    if (!bitmap.ok()) {
      if (first_failure.ok()) {
        first_failure = host::HostError{"member " + std::to_string(number) + ": " + bitmap.error()};
      }
      continue;
    }
    const CastMember* held = library.Get(number);
    std::string name = held != nullptr ? held->name : std::string();
    // Numbers come from the host's slots, 1..32000 as the library's, so Set cannot refuse.
    (void)library.Set(number, BitmapCastMember(std::move(name), std::move(bitmap.value())));
  }
  return first_failure;
}

}  // namespace

host::Status ImportHostPictures(const host::DirectorHost& host, CastLibrary& library) {
  return ImportSlots(host, library, host.MemberNumbers());
}

host::Status ImportHostPicturesChangedSince(const host::DirectorHost& host, CastLibrary& library,
                                            std::uint64_t since) {
  return ImportSlots(host, library, host.MemberPicturesChangedSince(since));
}

host::Status ExportBitmapToHost(const CastLibrary& library, int number, host::DirectorHost& host) {
  const CastMember* member = library.Get(number);
  const BitmapMember* bitmap =
      member != nullptr ? std::get_if<BitmapMember>(&member->data) : nullptr;
  if (bitmap == nullptr) {
    return host::HostError{"member " + std::to_string(number) + ": no bitmap member there"};
  }
  return host.SetMemberPicture(number, host::PackedDibFromImage(bitmap->picture));
}

}  // namespace cast
