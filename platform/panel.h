// Records and the host function table of the simulator's panel (gauge) system,
// declared from what the gauges call. Only plain records and function pointers
// cross the module boundary.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define PANEL_API __stdcall
#else
#define PANEL_API
#endif

#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace panel {

struct GaugeHeader;
struct ElementHeader;

struct PixPoint {
  int32_t x;
  int32_t y;
};

struct PixBox {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// Panel services delivered to a gauge callback.
enum Service : uint32_t {
  kServiceQuery = 0,
  kServiceInstall = 1,
  kServiceInitialize = 2,
  kServicePostInstall = 3,
  kServicePreInitialize = 4,
  kServicePostInitialize = 5,
  kServicePreUpdate = 6,
  kServicePostUpdate = 7,
  kServicePreGenerate = 8,
  kServicePostGenerate = 9,
  kServicePreDraw = 10,
  kServicePostDraw = 11,
  kServicePreKill = 12,
  kServicePostKill = 13,
  kServiceConnectToWindow = 14,
  kServiceDisconnect = 15,
};

// A drawing surface as the host hands it to a gauge in place of a device
// context: premultiplied 32-bit ARGB pixels in native byte order.
struct DrawingSurface {
  uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;  // bytes per row
  // Bumped (atomically, release) by the painter's Flush after each finished
  // draw, so a host can wait for a requested draw without guessing.
  uint32_t flushCount;
  // When set, called by that Flush after the bump, so a host can sleep until
  // a draw is done rather than poll the count. [render thread]
  void (*flushed)(void* context);
  void* flushedContext;
};

// The element's image: its size and the device context the gauge draws on.
struct ElementImage {
  uint32_t flags;
  PixPoint dim;
  void* deviceContext;  // DrawingSurface* on the stand-in; HDC on Windows
};

constexpr uint32_t kElementStaticImage = 0;
constexpr uint32_t kImageOnScreen = 0x80000000u;  // cleared by a gauge to present
constexpr uint32_t kStaticImageFlags = 0x16027u;
constexpr uint32_t kStaticBitmapId = 4096;

struct ElementHeader {
  uint32_t elementType;
  uint32_t resourceId;
  PixPoint position;
  PixPoint previousPosition;
  PixPoint offset;
  ElementImage* image;  // filled by the host when it installs the element
  uint32_t imageFlags;
  GaugeHeader* gauge;
  ElementHeader* previousElement;
  ElementHeader** nextElement;
  void* failureRecords;
};

// Mouse flags of the events a mouse rectangle registers for.
enum MouseFlag : uint32_t {
  kMouseRightSingle = 0x80000000u,
  kMouseMiddleSingle = 0x40000000u,
  kMouseLeftSingle = 0x20000000u,
  kMouseRightDrag = 0x02000000u,
  kMouseLeftDrag = 0x00800000u,
  kMouseRightRelease = 0x00080000u,
  kMouseLeftRelease = 0x00020000u,
  kMouseWheelUp = 0x00004000u,
  kMouseWheelDown = 0x00002000u,
};

enum MouseRectType : int32_t {
  kMouseRectEnd = 0,
  kMouseRectParent = 1,
  kMouseRectChild = 2,
  kMouseRectEndParent = 3,
};

enum Cursor : int32_t {
  kCursorNone = -1,
  kCursorHand = 5,
  kCursorGrab = 7,
};

// Returns non-zero when the event was handled.
using MouseFunction = int32_t(PANEL_API*)(PixPoint* relativePoint, uint32_t mouseFlags);

struct MouseRect {
  int32_t rectType;
  PixBox relativeBox;
  int32_t cursor;
  int32_t helpId;
  uint32_t mouseFlags;
  uint32_t eventId;
  MouseFunction mouseFunction;
  void* apiData;
};

using QueryRoutine = void(PANEL_API*)();
using InstallRoutine = void(PANEL_API*)(intptr_t id, void* parameters);
using InitializeRoutine = void(PANEL_API*)();
using UpdateRoutine = void(PANEL_API*)();
using GenerateRoutine = void(PANEL_API*)(uint32_t phase);
using DrawRoutine = void(PANEL_API*)();
using KillRoutine = void(PANEL_API*)();
using GaugeCallback = void(PANEL_API*)(GaugeHeader* gauge, int32_t serviceId, uintptr_t extraData);

constexpr uint32_t kGaugeHeaderVersion = 1000;

struct GaugeHeader {
  uint32_t headerVersion;
  const char* gaugeName;
  ElementHeader** elementsList;
  QueryRoutine queryRoutine;
  InstallRoutine installRoutine;
  InitializeRoutine initializeRoutine;
  UpdateRoutine updateRoutine;
  GenerateRoutine generateRoutine;
  DrawRoutine drawRoutine;
  KillRoutine killRoutine;
  void* reserved1;
  uint32_t sizeXmm;
  uint32_t sizeYmm;
  float xAdjust;
  float yAdjust;
  void* reserved2;
  void* reserved3;
  PixPoint position;
  void* reserved4;
  MouseRect* mouseRect;
  GaugeCallback gaugeCallback;
  uintptr_t userData;      // the gauge's radio object while it exists
  const char* parameters;  // the panel configuration's parameters string, or null
  const char* usage;
  int32_t reserved5;
  void* reserved6;
  PixPoint size;
  float userAreas[10];
  uint32_t flags;
  int32_t reserved7;
};

using ModuleInitRoutine = void(PANEL_API*)();
using ModuleDeinitRoutine = void(PANEL_API*)();

struct Linkage {
  uint32_t moduleId;
  ModuleInitRoutine moduleInit;
  ModuleDeinitRoutine moduleDeinit;
  uint32_t flags;
  uint32_t modulePriority;
  uint32_t moduleVersion;
  GaugeHeader* gaugeHeaders[3];  // virtual cockpit, 2D, null
};

constexpr uint32_t kLinkageModuleId = 0x13;
constexpr uint32_t kLinkageModuleVersion = 0x900;
constexpr uint32_t kPanelsTableId = 0x0000000F;

struct ImportEntry {
  uint32_t id;
  void* pointer;
};

struct ImportTableRecord {
  ImportEntry panels;  // the host writes its function table's address here
  ImportEntry end;
};

// Host function table. Each member sits at the slot of its 32-bit byte offset
// divided by 4, so a 32-bit build has exactly the host's byte offsets.
using ElementListQuery = void*(PANEL_API*)(ElementHeader* element);
using ElementListInstall = void(PANEL_API*)(ElementHeader* element, GaugeHeader* gauge);
using ElementListInitialize = void(PANEL_API*)(ElementHeader* element);
using ElementListUpdate = void(PANEL_API*)(ElementHeader* element);
using ElementListGenerate = void(PANEL_API*)(ElementHeader* element, uint32_t phase);
using ElementListDraw = void(PANEL_API*)(ElementHeader* element);
using ElementListKill = void(PANEL_API*)(ElementHeader* element);
using TriggerKeyEvent = int32_t(PANEL_API*)(uint32_t eventId, uint32_t value);
using CheckNamedVariable = int32_t(PANEL_API*)(const char* name);
using RegisterNamedVariable = int32_t(PANEL_API*)(const char* name);
using GetNamedVariableValue = double(PANEL_API*)(int32_t id);
using SetNamedVariableValue = void(PANEL_API*)(int32_t id, double value);
using SetNamedVariableTypedValue = void(PANEL_API*)(int32_t id, double value, int32_t units);
using ExecuteCalculatorCode = int32_t(PANEL_API*)(const char* code, double* floatOut, int32_t* intOut,
                                                  const char** stringOut);
using GetUnitsEnum = int32_t(PANEL_API*)(const char* unitsName);
using GetAircraftVarEnum = int32_t(PANEL_API*)(const char* varName);
using AircraftVarget = double(PANEL_API*)(int32_t varId, int32_t unitsId, int32_t index);

struct HostFunctionTable {
  void* unused00[0x60 / 4];
  ElementListQuery elementListQuery;            // 0x60
  ElementListInstall elementListInstall;        // 0x64
  ElementListInitialize elementListInitialize;  // 0x68
  ElementListUpdate elementListUpdate;          // 0x6c
  ElementListGenerate elementListGenerate;      // 0x70
  ElementListDraw elementListDraw;              // 0x74
  void* unused78;
  ElementListKill elementListKill;  // 0x7c
  void* unused80[(0x90 - 0x80) / 4];
  TriggerKeyEvent triggerKeyEvent;  // 0x90
  void* unused94[(0xcc - 0x94) / 4];
  CheckNamedVariable checkNamedVariable;        // 0xcc
  RegisterNamedVariable registerNamedVariable;  // 0xd0
  GetNamedVariableValue getNamedVariableValue;  // 0xd4
  void* unusedD8;
  SetNamedVariableValue setNamedVariableValue;            // 0xdc
  SetNamedVariableTypedValue setNamedVariableTypedValue;  // 0xe0
  void* unusedE4[(0x114 - 0xe4) / 4];
  ExecuteCalculatorCode executeCalculatorCode;  // 0x114
  void* unused118[(0x124 - 0x118) / 4];
  GetUnitsEnum getUnitsEnum;              // 0x124
  GetAircraftVarEnum getAircraftVarEnum;  // 0x128
  AircraftVarget aircraftVarget;          // 0x12c
};

#define PANEL_SLOT_AT(member, offset) \
  static_assert(offsetof(HostFunctionTable, member) == (offset) / 4 * sizeof(void*), #member)
PANEL_SLOT_AT(elementListQuery, 0x60);
PANEL_SLOT_AT(elementListInstall, 0x64);
PANEL_SLOT_AT(elementListInitialize, 0x68);
PANEL_SLOT_AT(elementListUpdate, 0x6c);
PANEL_SLOT_AT(elementListGenerate, 0x70);
PANEL_SLOT_AT(elementListDraw, 0x74);
PANEL_SLOT_AT(elementListKill, 0x7c);
PANEL_SLOT_AT(triggerKeyEvent, 0x90);
PANEL_SLOT_AT(checkNamedVariable, 0xcc);
PANEL_SLOT_AT(registerNamedVariable, 0xd0);
PANEL_SLOT_AT(getNamedVariableValue, 0xd4);
PANEL_SLOT_AT(setNamedVariableValue, 0xdc);
PANEL_SLOT_AT(setNamedVariableTypedValue, 0xe0);
PANEL_SLOT_AT(executeCalculatorCode, 0x114);
PANEL_SLOT_AT(getUnitsEnum, 0x124);
PANEL_SLOT_AT(getAircraftVarEnum, 0x128);
PANEL_SLOT_AT(aircraftVarget, 0x12c);
#undef PANEL_SLOT_AT

#if UINTPTR_MAX == 0xFFFFFFFFu
// On a 32-bit build the byte offsets are the host's own.
static_assert(offsetof(HostFunctionTable, elementListQuery) == 0x60);
static_assert(offsetof(HostFunctionTable, elementListDraw) == 0x74);
static_assert(offsetof(HostFunctionTable, elementListKill) == 0x7c);
static_assert(offsetof(HostFunctionTable, triggerKeyEvent) == 0x90);
static_assert(offsetof(HostFunctionTable, checkNamedVariable) == 0xcc);
static_assert(offsetof(HostFunctionTable, registerNamedVariable) == 0xd0);
static_assert(offsetof(HostFunctionTable, getNamedVariableValue) == 0xd4);
static_assert(offsetof(HostFunctionTable, setNamedVariableValue) == 0xdc);
static_assert(offsetof(HostFunctionTable, setNamedVariableTypedValue) == 0xe0);
static_assert(offsetof(HostFunctionTable, executeCalculatorCode) == 0x114);
static_assert(offsetof(HostFunctionTable, getUnitsEnum) == 0x124);
static_assert(offsetof(HostFunctionTable, getAircraftVarEnum) == 0x128);
static_assert(offsetof(HostFunctionTable, aircraftVarget) == 0x12c);
static_assert(sizeof(ImportEntry) == 8);
#endif

}  // namespace panel
