#include "host/services/director_host.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "host/services/app_info_service.h"
#include "host/services/bare_interfaces.h"
#include "host/services/callback_service.h"
#include "host/services/calloc_service.h"
#include "host/services/cast_service.h"
#include "host/services/counted_object.h"
#include "host/services/dr_utils_service.h"
#include "host/services/global_blocks.h"
#include "host/services/member_pictures.h"
#include "host/services/movie_service.h"
#include "host/services/packed_dib.h"
#include "host/services/player_service.h"
#include "host/services/stage_service.h"
#include "host/services/withheld_ids.h"
#include "win/win_surface.h"

namespace host {

// Members are declared so that everything a service refers to is made before it and
// destroyed after it: the pictures outlive the cast, the stage outlives the movie.
struct DirectorHost::Impl {
  explicit Impl(const DirectorHostOptions& options)
      : app_info(options.product, options.version),
        stage(options.stage_width, options.stage_height),
        cast(live, pictures, PictureMediaSymbols{symbols.Intern("Image"), symbols.Intern("winDIB")},
             alerts),
        movie(symbols, alerts, cast, stage, withheld, live),
        player(movie),
        callback(withheld, live) {
    callback.Offer<IMoaHandle>(IID_IMoaHandle, &handle);
    callback.Offer<IMoaAppInfo>(IID_IMoaAppInfo, &app_info);
    callback.Offer<IMoaMmValue>(IID_IMoaMmValue, &values);
    callback.Offer<IMoaMmUtils2>(IID_IMoaMmUtils2, &mm_utils2);
    callback.Offer<IMoaMmList>(IID_IMoaMmList, &lists);
    callback.Offer<IMoaMmWndWin>(IID_IMoaMmWndWin, &mm_wnd_win);
    callback.Offer<IMoaDrPlayer>(IID_IMoaDrPlayer, &player);
    callback.Offer<IMoaDrUtils>(IID_IMoaDrUtils, &dr_utils);
    callback.Offer<IMoaCalloc>(IID_IMoaCalloc, &allocator);
  }

  MoaUlong OutstandingReferences() const {
    return callback.outstanding() + allocator.outstanding() + app_info.outstanding() +
           handle.outstanding() + mm_utils2.outstanding() + mm_wnd_win.outstanding() +
           values.outstanding() + lists.outstanding() + player.outstanding() + movie.outstanding() +
           stage.outstanding() + cast.outstanding() + dr_utils.outstanding() + live.count();
  }

  SymbolTable symbols;
  ValueService values{symbols};
  ListService lists;
  AlertSink alerts;
  WithheldIds withheld;
  LiveObjects live;
  MemberPictures pictures;

  CallocService allocator;
  AppInfoService app_info;
  HandleService handle;
  MmUtils2Service mm_utils2;
  MmWndWinService mm_wnd_win;
  DrUtilsService dr_utils;
  StageService stage;
  CastService cast;
  MovieService movie;
  PlayerService player;
  CallbackService callback;
};

DirectorHost::DirectorHost(DirectorHostOptions options) : impl_(std::make_unique<Impl>(options)) {}

DirectorHost::~DirectorHost() = default;

IMoaCallback* DirectorHost::callback() { return &impl_->callback; }
IMoaCalloc* DirectorHost::calloc() { return &impl_->allocator; }
SymbolTable& DirectorHost::symbols() { return impl_->symbols; }
ValueService& DirectorHost::values() { return impl_->values; }
ListService& DirectorHost::lists() { return impl_->lists; }
AlertSink& DirectorHost::alerts() { return impl_->alerts; }

void DirectorHost::Withhold(const MoaInterfaceID& iid) { impl_->withheld.Withhold(iid); }
void DirectorHost::Restore(const MoaInterfaceID& iid) { impl_->withheld.Restore(iid); }

void DirectorHost::SetMovieActive(bool active) { impl_->player.set_movie_active(active); }
void DirectorHost::SetVersionText(std::string version) {
  impl_->app_info.set_version(std::move(version));
}
void DirectorHost::SetProductName(std::string product) {
  impl_->app_info.set_product(std::move(product));
}

HWND DirectorHost::stage_window() const { return impl_->stage.window(); }

std::vector<std::uint8_t> DirectorHost::MemberPicture(int number) const {
  if (!MemberPictures::IsMemberNumber(number)) return {};
  return ReadGlobalBlock(impl_->pictures.Block(number));
}

Status DirectorHost::SetMemberPicture(int number, const std::vector<std::uint8_t>& packed_dib) {
  if (!MemberPictures::IsMemberNumber(number)) {
    return HostError{"no such member in cast library 1"};
  }
  if (packed_dib.empty()) {
    impl_->pictures.Replace(number, 0);
    return Done{};
  }
  if (!IsPackedDib(packed_dib)) return HostError{"not a packed DIB"};
  const HGLOBAL block = NewGlobalBlock(packed_dib);
  if (block == 0) return HostError{"out of memory"};
  impl_->pictures.Replace(number, block);
  return Done{};
}

std::vector<int> DirectorHost::MemberNumbers() const {
  const std::vector<MoaLong> held = impl_->pictures.Numbers();
  return {held.begin(), held.end()};
}

std::uint64_t DirectorHost::MemberPictureChanges() const { return impl_->pictures.changes(); }

std::vector<int> DirectorHost::MemberPicturesChangedSince(std::uint64_t since) const {
  const std::vector<MoaLong> changed = impl_->pictures.ChangedSince(since);
  return {changed.begin(), changed.end()};
}

Image DirectorHost::StageImage() const {
  Image image;
  LONG width = 0;
  LONG height = 0;
  if (!VelGetWindowSurfaceSize(stage_window(), &width, &height) || width <= 0 || height <= 0) {
    return image;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                3);
  if (!VelReadWindowSurface(stage_window(), rgb.data(), rgb.size())) return image;
  image.width = width;
  image.height = height;
  image.rgb = std::move(rgb);
  return image;
}

MoaUlong DirectorHost::OutstandingReferences() const { return impl_->OutstandingReferences(); }

}  // namespace host
