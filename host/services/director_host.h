// The host that stands in for Director: one object owning every MOA service an Xtra asks
// for, the active movie with its stage and cast, and the alert sink. Host thread only.
//
// Tests steer it: withhold any interface, take the active movie away, set the application's
// version text, and read the alerts, halts and outstanding references.
//
// The host must outlive every reference it hands out: the objects behind them, service or
// member, point back into it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/imaging/image.h"
#include "host/values/symbol_table.h"
#include "host/values/value_services.h"
#include "moa/moa_app.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"
#include "moa/moa_unknown.h"
#include "win/win_types.h"

namespace host {

// What the movie's `alert` and `halt` handlers received, and the author's mistakes the host
// noticed on the way. Printing never blocks.
class AlertSink {
 public:
  // Records the alert and, when echo is on, prints "alert: <text>" on standard error.
  void Alert(std::string text);
  void Halt() { ++halts_; }
  // An Xtra asked for the picture of a member that holds none, which is mostly a picture the
  // author forgot to load. Recorded the first time for each member only; when echo is on,
  // prints "warning: member N has no picture" on standard error.
  void MissingPicture(int member);

  const std::vector<std::string>& alerts() const { return alerts_; }
  int halts() const { return halts_; }
  // The members newly found without a picture since the last Clear.
  const std::vector<int>& missing_pictures() const { return missing_pictures_; }
  void set_echo(bool echo) { echo_ = echo; }
  // Forgets what was recorded; a member already reported stays reported.
  void Clear() {
    alerts_.clear();
    halts_ = 0;
    missing_pictures_.clear();
  }

 private:
  std::vector<std::string> alerts_;
  int halts_ = 0;
  std::vector<int> missing_pictures_;
  std::set<int> reported_members_;
  bool echo_ = true;
};

struct DirectorHostOptions {
  std::string product = "Director";
  std::string version = "8.5";
  int stage_width = 640;
  int stage_height = 480;
};

class DirectorHost {
 public:
  explicit DirectorHost(DirectorHostOptions options = {});
  ~DirectorHost();
  DirectorHost(const DirectorHost&) = delete;
  DirectorHost& operator=(const DirectorHost&) = delete;

  // The callback and allocator that go into every instance record's header.
  IMoaCallback* callback();
  IMoaCalloc* calloc();

  SymbolTable& symbols();
  ValueService& values();
  ListService& lists();
  AlertSink& alerts();

  // Any interface id the callback answers (and CLSID_CMoaFile2 for MoaCreateInstance) can be
  // withheld: asking for it then fails with kMoaErr_Withheld. The movie's context interface
  // (IID_IMoaDrMovieContext) and stage (IID_IMoaDrStage) can be withheld the same way.
  void Withhold(const MoaInterfaceID& iid);
  void Restore(const MoaInterfaceID& iid);

  // With no active movie the player answers kMoaDrErr_NoActiveMovie.
  void SetMovieActive(bool active);
  void SetVersionText(std::string version);
  void SetProductName(std::string product);

  // The stage window, created on the constructing thread.
  HWND stage_window() const;

  // The picture of member `number` of cast library 1 as a packed DIB ("winDIB": a 40-byte
  // BITMAPINFOHEADER, then the pixels); empty when the slot holds no picture.
  std::vector<std::uint8_t> MemberPicture(int number) const;
  // Stores a packed DIB as the picture of member `number` of cast library 1; an empty vector
  // empties the slot. Answers why not, changing nothing, for a number outside 1..32000, for
  // bytes that are no packed DIB, or when there is no memory for them.
  Status SetMemberPicture(int number, const std::vector<std::uint8_t>& packed_dib);

  // The numbers of the members of cast library 1 that hold a picture, ascending.
  std::vector<int> MemberNumbers() const;
  // How many times a member's picture has changed, through SetMemberPicture or the Xtra's
  // grabs; and the members whose picture changed (or went) after the count was `since`,
  // ascending. The player copies grabs into its cast with these, after each Xtra call.
  std::uint64_t MemberPictureChanges() const;
  std::vector<int> MemberPicturesChangedSince(std::uint64_t since) const;

  // What has been drawn on the stage, its whole client area, as a top-down RGB picture; black
  // where nothing was drawn.
  Image StageImage() const;

  // References handed out by the host's service objects and not yet released, summed, plus
  // the file, cast member and movie context objects still alive.
  // Zero once every Xtra instance is gone and every call has returned.
  MoaUlong OutstandingReferences() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace host
