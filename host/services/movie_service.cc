/*
 * Serves the movie to an Xtra. CallHandler dispatches on the two symbols interned at construction.
 * GetCastFromIndex and GetStage hand out the shared cast and stage services with an added
 * reference, while QueryInterface makes a fresh context object per request. WithheldIds is checked
 * before the context or the stage is given, so a test can refuse either.
 */
#include "host/services/movie_service.h"

#include <new>
#include <string>

#include "host/services/bare_interfaces.h"
#include "host/values/value.h"
#include "host/values/value_format.h"

namespace host {

// Interning both names once here lets CallHandler match a handler by comparing symbols.
MovieService::MovieService(SymbolTable& symbols, AlertSink& alerts, CastService& cast,
                           StageService& stage, const WithheldIds& withheld, LiveObjects& live)
    : symbols_(symbols),
      alerts_(alerts),
      cast_(cast),
      stage_(stage),
      withheld_(withheld),
      live_(live),
      alert_symbol_(symbols.Intern("alert")),
      halt_symbol_(symbols.Intern("halt")) {}

MoaError MovieService::QueryInterface(const MoaInterfaceID* iid, void** ppv) {
  if (ppv == nullptr) return kMoaErr_BadParam;
  *ppv = nullptr;
  // ppv is already null here, so every failure below returns with it cleared.
  if (iid == nullptr) return kMoaErr_BadParam;
  if (!MoaEqualID(iid, &IID_IMoaDrMovieContext)) return Base::QueryInterface(iid, ppv);
  if (withheld_.Contains(IID_IMoaDrMovieContext)) return kMoaErr_Withheld;
  // The context is tied to live_; nothrow turns a failed allocation into kMoaErr_OutOfMem instead
  // of an exception.
  MovieContextObject* context = new (std::nothrow) MovieContextObject(live_);
  if (context == nullptr) return kMoaErr_OutOfMem;
  *ppv = static_cast<IMoaDrMovieContext*>(context);
  return kMoaErr_NoErr;
}

MoaError MovieService::CallHandler(MoaMmSymbol name, MoaLong nargs, MoaMmValue* args,
                                   MoaMmValue* result) {
  // Set before anything can fail, so a caller can always release what it got back.
  if (result != nullptr) *result = MakeVoid();
  if (nargs < 0 || (nargs > 0 && args == nullptr)) return kMoaErr_BadParam;
  if (name == alert_symbol_) return Alert(nargs, args);
  if (name == halt_symbol_) {
    alerts_.Halt();
    return kMoaErr_NoErr;
  }
  return kMoaDrErr_HandlerNotDefined;
}

MoaError MovieService::Alert(MoaLong nargs, const MoaMmValue* args) {
  if (nargs < 1) return kMoaErr_BadParam;
  const MoaMmValue& message = args[0];
  // A string is recorded as its own text; any other kind is recorded as FormatValue renders it
  // with the symbol table.
  if (KindOf(message) == ValueKind::kString) {
    alerts_.Alert(std::string(StringOf(message)));
  } else {
    alerts_.Alert(FormatValue(message, symbols_));
  }
  return kMoaErr_NoErr;
}

MoaError MovieService::GetCastFromIndex(MoaLong index, IMoaDrCast** cast) {
  if (cast == nullptr) return kMoaErr_BadParam;
  *cast = nullptr;
  if (index != 1) return kMoaDrErr_CastNotFound;
  cast_.AddRef();
  *cast = &cast_;
  return kMoaErr_NoErr;
}

MoaError MovieService::GetStage(IMoaDrStage** stage) {
  if (stage == nullptr) return kMoaErr_BadParam;
  *stage = nullptr;
  if (withheld_.Contains(IID_IMoaDrStage)) return kMoaErr_Withheld;
  stage_.AddRef();
  *stage = &stage_;
  return kMoaErr_NoErr;
}

}  // namespace host
