/*
 * Reads the simulator's client-data areas afresh on each call and turns them into text, keeping
 * nothing in between. One function gives a line of leading bytes per area, followed by a line for
 * each of its known bytes; the other joins just the known bytes into a single line. Both match
 * areas to the table by name.
 */
#include "apps/bench/client_data.h"

#include <cstdint>
#include <cstdio>

#include "simhost/client/simclient_host.h"

namespace bench {
namespace {

constexpr uint32_t kShownBytes = 20;

struct KnownByte {
  const char* area;
  uint32_t offset;
  const char* name;     // in the summary
  const char* meaning;  // in the window
};
constexpr KnownByte kKnownBytes[] = {
    {"SquawkBox Data", 0, "present", "pilot client present"},
    {"SquawkBox Data", 1, "ready", "pilot client ready"},
    {"SquawkBox Data", 17, "standby", "standby flag, from the transponder"},
    {"SquawkBox Data", 19, "IDENT", "IDENT request, from the transponder"},
};

std::string Hex(const uint8_t* bytes, uint32_t count) {
  std::string text;
  char cell[4];
  for (uint32_t i = 0; i < count; ++i) {
    std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
    text += (i == 0 ? "" : " ") + std::string(cell);
  }
  return text;
}

std::string ByteAt(const char* area, uint32_t offset) {
  uint8_t byte = 0;
  // A nonzero result becomes "--", which keeps a byte that could not be read apart from one that
  // reads 00.
  if (simclient_ReadClientData(area, offset, &byte, 1) != 0) return "--";
  return Hex(&byte, 1);
}

}  // namespace

std::vector<ClientDataLine> ClientDataLines() {
  std::vector<ClientDataLine> lines;
  for (int32_t i = 0; i < simclient_ClientDataCount(); ++i) {
    const char* name = simclient_ClientDataName(i);
    const uint32_t size = simclient_ClientDataSize(name);
    uint8_t bytes[kShownBytes] = {};
    // Limits the read to the buffer: a 256-byte area shows 20 bytes, offsets 0 to 19, and an
    // 8-byte area shows 8.
    const uint32_t shown = size < kShownBytes ? size : kShownBytes;
    simclient_ReadClientData(name, 0, bytes, shown);
    lines.push_back({std::string(name) + " (" + std::to_string(size) + " bytes)", Hex(bytes, shown)});
    for (const KnownByte& known : kKnownBytes) {
      // The std::string makes this compare characters; two plain pointers would compare addresses.
      if (std::string(known.area) != name) continue;
      lines.push_back(
          {"  +" + std::to_string(known.offset) + " " + known.meaning, ByteAt(name, known.offset)});
    }
  }
  return lines;
}

std::string ClientDataSummary() {
  std::string summary;
  for (int32_t i = 0; i < simclient_ClientDataCount(); ++i) {
    const char* name = simclient_ClientDataName(i);
    std::string known;
    for (const KnownByte& byte : kKnownBytes) {
      if (std::string(byte.area) != name) continue;
      known += (known.empty() ? "" : ", ") + std::string(byte.name) + " " + ByteAt(name, byte.offset);
    }
    // Areas without a known byte add nothing, not even a separator.
    if (known.empty()) continue;
    summary += (summary.empty() ? "" : "; ") + std::string(name) + ": " + known;
  }
  return summary;
}

}  // namespace bench
