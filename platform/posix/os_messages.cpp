// Message boxes and debugger output go through the shared system stand-in,
// where a host can capture them.
#include "platform/os.h"
#include "platform/posix/system/vlsystem.h"

namespace os {

void MessageBoxOk(const char* text, const char* title) { vlsystem_MessageBox(text, title); }

void DebugOutput(const char* text) { vlsystem_DebugOutput(text); }

void ErrorOutput(const char* text) { vlsystem_ErrorOutput(text); }

// There are no system message tables here.
std::string SystemMessageText(uint32_t, const char*) { return {}; }

}  // namespace os
