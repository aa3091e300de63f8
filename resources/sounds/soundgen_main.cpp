// vl-soundgen FOLDER: writes the gauges' standard sounds into FOLDER.
#include <cstdio>
#include <string>

#include "resources/sounds/sound_generator.h"

// Exit status 2 means a wrong argument count, 1 a failed write and 0 success, so a calling script
// can tell misuse from a disk problem.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: vl-soundgen FOLDER\n  writes the gauges' sounds (SND2.wav, ...) into FOLDER\n");
    return 2;
  }
  std::string error;
  if (!soundgen::WriteStandardSounds(argv[1], &error)) {
    std::fprintf(stderr, "vl-soundgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
