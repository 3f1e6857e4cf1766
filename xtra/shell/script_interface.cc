/*
 * Builds the script class's interface object for an instance through the shared template.
 */
#include "shell/script_interface.h"

MoaError Build_CKorvaneScript_IMoaMmXScript(CKorvaneScript* This, IMoaMmXScript** ppv) {
  return BuildInterfaceObject<CKorvaneScript_IMoaMmXScript>(This, ppv);
}
