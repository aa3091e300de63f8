/*
 * Checks where message boxes and debug output go: to callbacks when these are set, otherwise to
 * standard error. The callbacks and their context are state of the system library, shared by the
 * whole process, so the capturing test clears them before its local record ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/posix/system/vlsystem.h"

namespace {

struct Captured {
  std::vector<std::string> lines;
};

// The line is stored before the nested call, so the box comes ahead of the debug line it causes.
void CaptureBox(const char* text, const char* title, void* context) {
  static_cast<Captured*>(context)->lines.push_back(std::string("box ") + title + ": " + text);
  // A sink may report through the same library without deadlocking.
  vlsystem_DebugOutput("from the box sink");
}

void CaptureDebug(const char* text, void* context) {
  static_cast<Captured*>(context)->lines.push_back(std::string("debug ") + text);
}

TEST(Messages, SinksCaptureBoxesAndDebugOutput) {
  Captured captured;
  vlsystem_SetSinks(CaptureBox, CaptureDebug, &captured);
  os::MessageBoxOk("Cannot load Sound\\SND2.wav", "cGaugeSoundClass");
  os::DebugOutput("ident written");
  // A null text must reach the sink as an empty string, since the sink appends it to a
  // std::string.
  os::DebugOutput(nullptr);
  vlsystem_SetSinks(nullptr, nullptr, nullptr);
  EXPECT_EQ(captured.lines,
            (std::vector<std::string>{"box cGaugeSoundClass: Cannot load Sound\\SND2.wav",
                                      "debug from the box sink", "debug ident written", "debug "}));
}

TEST(Messages, WithoutSinksGoToStandardError) {
  testing::internal::CaptureStderr();
  os::MessageBoxOk("text", "title");
  os::DebugOutput("line\n");
  os::DebugOutput("bare");
  // A newline is added only where the text lacks one, so \"line\\n\" and \"bare\" each end in
  // exactly one.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[title] text\n[debug] line\n[debug] bare\n");
}

TEST(Messages, NoSystemMessageTables) { EXPECT_EQ(os::SystemMessageText(0x88780078u, nullptr), ""); }

}  // namespace
