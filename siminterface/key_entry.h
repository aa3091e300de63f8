// Keyboard entry through the simulator client: while Tab is held, the 57 keys
// of input group 1 reach the module instead of the simulator's own bindings.
#pragma once

#include <array>
#include <cstdint>

#include "platform/simclient.h"
#include "siminterface/sim_client_state.h"

namespace siminterface {

enum class KeyRole : uint8_t { kDelete, kTab, kCharacter, kSignToggle };

struct EntryKey {
  const char* inputName;
  KeyRole role;
  char character;  // for kCharacter
};

inline constexpr uint32_t kKeyPressedEvent = 1000;   // + k
inline constexpr uint32_t kKeyReleasedEvent = 1100;  // + k
inline constexpr uint32_t kTabGroup = 0;             // notification and input group of Tab
inline constexpr uint32_t kEntryGroup = 1;           // all other keys
inline constexpr int32_t kTabKey = 1;

inline constexpr std::array<EntryKey, 58> kEntryKeys = {{
    {"Backspace", KeyRole::kDelete, 0},       {"Tab", KeyRole::kTab, 0},
    {"Space", KeyRole::kCharacter, ' '},      {"Num_Del", KeyRole::kDelete, 0},
    {"0", KeyRole::kCharacter, '0'},          {"1", KeyRole::kCharacter, '1'},
    {"2", KeyRole::kCharacter, '2'},          {"3", KeyRole::kCharacter, '3'},
    {"4", KeyRole::kCharacter, '4'},          {"5", KeyRole::kCharacter, '5'},
    {"6", KeyRole::kCharacter, '6'},          {"7", KeyRole::kCharacter, '7'},
    {"8", KeyRole::kCharacter, '8'},          {"9", KeyRole::kCharacter, '9'},
    {"A", KeyRole::kCharacter, 'A'},          {"B", KeyRole::kCharacter, 'B'},
    {"C", KeyRole::kCharacter, 'C'},          {"D", KeyRole::kCharacter, 'D'},
    {"E", KeyRole::kCharacter, 'E'},          {"F", KeyRole::kCharacter, 'F'},
    {"G", KeyRole::kCharacter, 'G'},          {"H", KeyRole::kCharacter, 'H'},
    {"I", KeyRole::kCharacter, 'I'},          {"J", KeyRole::kCharacter, 'J'},
    {"K", KeyRole::kCharacter, 'K'},          {"L", KeyRole::kCharacter, 'L'},
    {"M", KeyRole::kCharacter, 'M'},          {"N", KeyRole::kCharacter, 'N'},
    {"O", KeyRole::kCharacter, 'O'},          {"P", KeyRole::kCharacter, 'P'},
    {"Q", KeyRole::kCharacter, 'Q'},          {"R", KeyRole::kCharacter, 'R'},
    {"S", KeyRole::kCharacter, 'S'},          {"T", KeyRole::kCharacter, 'T'},
    {"U", KeyRole::kCharacter, 'U'},          {"V", KeyRole::kCharacter, 'V'},
    {"W", KeyRole::kCharacter, 'W'},          {"X", KeyRole::kCharacter, 'X'},
    {"Y", KeyRole::kCharacter, 'Y'},          {"Z", KeyRole::kCharacter, 'Z'},
    {"VK_NUMPAD0", KeyRole::kCharacter, '0'}, {"VK_NUMPAD1", KeyRole::kCharacter, '1'},
    {"VK_NUMPAD2", KeyRole::kCharacter, '2'}, {"VK_NUMPAD3", KeyRole::kCharacter, '3'},
    {"VK_NUMPAD4", KeyRole::kCharacter, '4'}, {"VK_NUMPAD5", KeyRole::kCharacter, '5'},
    {"VK_NUMPAD6", KeyRole::kCharacter, '6'}, {"VK_NUMPAD7", KeyRole::kCharacter, '7'},
    {"VK_NUMPAD8", KeyRole::kCharacter, '8'}, {"VK_NUMPAD9", KeyRole::kCharacter, '9'},
    {"VK_ADD", KeyRole::kSignToggle, 0},      {"VK_SUBTRACT", KeyRole::kSignToggle, 0},
    {"VK_DECIMAL", KeyRole::kCharacter, '.'}, {"VK_DIVIDE", KeyRole::kCharacter, '/'},
    {"VK_PLUS", KeyRole::kSignToggle, 0},     {"VK_MINUS", KeyRole::kSignToggle, 0},
    {"VK_PERIOD", KeyRole::kCharacter, '.'},  {"VK_SLASH", KeyRole::kCharacter, '/'},
}};

// Clears the entry buffer (not the cursor), maps the 58 keys' press and
// release events into their notification and input groups at the highest
// maskable priority, and switches Tab's group on and the entry group off.
// [panel thread]
void SetUpKeyEntry(simclient::Handle handle, SimClientState* state);

// One key of the entry group: `key` is the client event id minus 1000, so a
// release (k + 100) does nothing. [panel thread]
void KeyEntry(SimClientState* state, int32_t key);

}  // namespace siminterface
