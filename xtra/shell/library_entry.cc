// The loadable library: every part of the Xtra comes from velantor_xtra_core; what the host
// can reach of it are the five exports of library_exports.h.
#include "shell/library_exports.h"
