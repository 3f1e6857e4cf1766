// The host's answers to the capture window's settings dialogs. Private to the platform library.
#pragma once

#include "vfw/capture_drivers.h"

namespace vfwsys {

// Asks the host's responder on the calling thread, outside every lock; false, changing
// nothing, when it cancels or when the host set none.
bool AskDialogResponder(vfw::DialogRequest& request);

}  // namespace vfwsys
