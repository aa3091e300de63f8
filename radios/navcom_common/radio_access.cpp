/*
 * Reads a standby frequency from the host in megahertz, by receiver index 1 or 2.
 */
#include "radios/navcom_common/radio_access.h"

namespace navcom {

double ReadStandby(const panel::HostFunctionTable& host, const char* name, bool second) {
  return siminterface::ReadAircraftVar(host, name, siminterface::Units::kMegahertz, second ? 2 : 1);
}

}  // namespace navcom
