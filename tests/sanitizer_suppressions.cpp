// Suppressions the sanitizers read from the test program itself, for system
// libraries that are not built with them.
// - fontconfig keeps its configuration for the life of the process (FcFini
//   is unsafe while anything else may still use fonts): not a leak.
// - glib, fontconfig, harfbuzz and cairo synchronise their caches and memory
//   pools with atomics ThreadSanitizer cannot see in uninstrumented code;
//   what it reports there are hand-overs, not races. So do the PulseAudio
//   client libraries OpenAL Soft opens when it looks for a sound device.
// - Mesa's software renderer behind the bench window stops its worker threads
//   at exit in ways ThreadSanitizer sees as races (seen now and then).

#if !defined(_WIN32)

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
  return "print_suppressions=0";
}

extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libglib-2.0.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n"
         "race:libfontconfig.so\n"
         "race:libharfbuzz.so\n"
         "race:libcairo.so\n"
         "race:swrast_dri.so\n"
         "race:libpulsecommon-*.so\n"
         "race:libpulse.so\n";
}

extern "C" __attribute__((visibility("default"))) const char* __tsan_default_options() {
  return "print_suppressions=0";
}

#endif
