// The pilot client's client-data area "SquawkBox Data": the module reads the
// client's two status bytes and writes its standby flag and IDENT request,
// one byte each. The client creates and owns the area; without it nothing
// arrives and nothing is sent.
#include "radios/transponder/transponder_rules.h"

namespace zt20 {
namespace {

constexpr char kAreaName[] = "SquawkBox Data";
constexpr uint32_t kAreaId = 0;

enum Definition : uint32_t { kPresentByte, kReadyByte, kStandbyByte, kIdentByte };
struct DefinitionRow {
  Definition definition;
  uint32_t offset;
};
constexpr DefinitionRow kDefinitions[] = {
    {kPresentByte, 0}, {kReadyByte, 1}, {kStandbyByte, 17}, {kIdentByte, 19}};

enum Request : uint32_t { kPresentRequest = 1, kReadyRequest = 2 };
constexpr uint32_t kPeriodOnSet = 3;
constexpr uint32_t kOnlyWhenChanged = 1;

// The record up to and including its first data byte.
constexpr size_t kRecordWithByte =
    sizeof(simclient::RecvClientData) - sizeof(simclient::RecvClientData::data) + 1;

void Write(ModuleState& state, Definition definition, uint8_t byte) {
  if (state.core.client == nullptr) return;
  SimConnect_SetClientData(state.core.client, kAreaId, definition, 0, 0, 1, &byte);
}

}  // namespace

void SetUpClientLink(simclient::Handle handle) {
  SimConnect_MapClientDataNameToID(handle, kAreaName, kAreaId);
  for (const DefinitionRow& row : kDefinitions) {
    SimConnect_AddToClientDataDefinition(handle, row.definition, row.offset, 1, 0.0f, 0);
  }
}

void RequestClientFlags(ModuleState& state) {
  simclient::Handle handle = state.core.client;
  if (handle == nullptr) return;
  SimConnect_RequestClientData(handle, kAreaId, kPresentRequest, kPresentByte, kPeriodOnSet, kOnlyWhenChanged,
                               0, 0, 0);
  SimConnect_RequestClientData(handle, kAreaId, kReadyRequest, kReadyByte, kPeriodOnSet, kOnlyWhenChanged, 0,
                               0, 0);
}

void ReceiveClientData(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  // A record too short to hold the byte is not read past its end.
  if (message->id != simclient::kRecvClientData || size < kRecordWithByte || message->size < kRecordWithByte)
    return;
  const auto& record = *static_cast<const simclient::RecvClientData*>(message);
  const bool set = record.data[0] != 0;
  switch (record.requestId) {
    case kPresentRequest:
      state.radio.peerPresent = set;
      break;
    case kReadyRequest:
      state.radio.peerReady = set;
      if (set) ReportMode(state, state.radio.knob);
      break;
    default:
      break;
  }
}

void ReportMode(ModuleState& state, float knob) { Write(state, kStandbyByte, knob == kHighestKnob ? 0 : 1); }

void ReportIdent(ModuleState& state) { Write(state, kIdentByte, 1); }

}  // namespace zt20
