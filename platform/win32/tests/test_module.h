// The test module's exports, looked up at run time as a host would.
#pragma once

// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

#include <cstdint>
#include <string>
#include <type_traits>

namespace testmodule {

constexpr const char* kFileName = "vl-win32-test-module.dll";
constexpr uint16_t kAnswerOrdinal = 7;
constexpr int kPngId = 100;
constexpr int kBitmapId = 4096;

struct Exports {
  HMODULE module = nullptr;
  HMODULE (*instance)() = nullptr;
  int (*answer)() = nullptr;
  int (*showBox)(const char*, const char*) = nullptr;
  void (*debugOutput)(const char*) = nullptr;
  HRESULT (*localAppData)(char*) = nullptr;
  HRESULT (*createSoundDevice)(IDirectSound8**) = nullptr;
  int (*fill)(HDC, unsigned) = nullptr;
};

// A file of the tests' data, copied beside the test program.
inline std::string DataFile(const char* name) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path = self;
  path.erase(path.find_last_of("\\/") + 1);
  return path + "win32-test-data\\" + name;
}

// Loads the module from the tests' folder (once) and finds its exports.
inline const Exports& Load() {
  static Exports e = [] {
    Exports x;
    x.module = LoadLibraryA(kFileName);
    if (x.module == nullptr) return x;
    auto find = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
          reinterpret_cast<void*>(GetProcAddress(x.module, name)));
    };
    find(x.instance, "TestModuleInstance");
    find(x.answer, "TestModuleAnswer");
    find(x.showBox, "TestModuleShowBox");
    find(x.debugOutput, "TestModuleDebugOutput");
    find(x.localAppData, "TestModuleLocalAppData");
    find(x.createSoundDevice, "TestModuleCreateSoundDevice");
    find(x.fill, "TestModuleFill");
    return x;
  }();
  return e;
}

}  // namespace testmodule
