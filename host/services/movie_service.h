// The movie that plays on the host: its Lingo handlers, its one cast library, its stage, and
// the playback context an Xtra asks of it around every Lingo call.
#pragma once

#include "host/services/cast_service.h"
#include "host/services/counted_object.h"
#include "host/services/director_host.h"
#include "host/services/host_interface.h"
#include "host/services/stage_service.h"
#include "host/services/withheld_ids.h"
#include "host/values/symbol_table.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

class MovieService final : public HostInterface<IMoaDrMovie, IID_IMoaDrMovie> {
 public:
  MovieService(SymbolTable& symbols, AlertSink& alerts, CastService& cast, StageService& stage,
               const WithheldIds& withheld, LiveObjects& live);

  // Besides IMoaDrMovie and IMoaUnknown, answers IID_IMoaDrMovieContext with a new context
  // object each time, or kMoaErr_Withheld while that id is withheld.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override;

  // The movie's script defines two handlers, matched by symbol and so case-insensitively:
  //   alert(text)  records text, or how a non-string argument prints in the message window;
  //   halt()       records a halt.
  // Neither waits for anyone. Any other name answers kMoaDrErr_HandlerNotDefined; alert without
  // an argument answers kMoaErr_BadParam. A non-null result is set VOID whatever the outcome.
  MoaError CallHandler(MoaMmSymbol name, MoaLong nargs, MoaMmValue* args,
                       MoaMmValue* result) override;
  // Index 1 is the only cast library; any other answers kMoaDrErr_CastNotFound.
  MoaError GetCastFromIndex(MoaLong index, IMoaDrCast** cast) override;
  // kMoaErr_Withheld while IID_IMoaDrStage is withheld.
  MoaError GetStage(IMoaDrStage** stage) override;

 private:
  using Base = HostInterface<IMoaDrMovie, IID_IMoaDrMovie>;

  MoaError Alert(MoaLong nargs, const MoaMmValue* args);

  SymbolTable& symbols_;
  AlertSink& alerts_;
  CastService& cast_;
  StageService& stage_;
  const WithheldIds& withheld_;
  LiveObjects& live_;
  MoaMmSymbol alert_symbol_;
  MoaMmSymbol halt_symbol_;
};

}  // namespace host
