# The fake sound system for tests of the sound library and the radios.
if(NOT TARGET vl_fake_sound)
  add_library(vl_fake_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_sound_system.cpp)
  target_include_directories(vl_fake_sound PUBLIC ${PROJECT_SOURCE_DIR})
  vl_warnings(vl_fake_sound)
endif()
