// The simulator's client-data areas as the bench shows them: each area's
// first bytes, and the bytes whose meaning the bench knows (the pilot
// client's status and what the transponder writes for it).
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ClientDataLine {
  std::string label;  // "SquawkBox Data (256 bytes)", "  +17 standby flag, from the transponder"
  std::string value;  // hex bytes
};

// Every area, then its known bytes. Empty when no program created an area.
// [panel thread]
std::vector<ClientDataLine> ClientDataLines();

// The known bytes on one line, for a moment of the flight: "SquawkBox Data:
// present 01, ready 01, standby 00, IDENT 01"; "" without areas. [panel thread]
std::string ClientDataSummary();

}  // namespace bench
