# vl_version_resource(<target> DESCRIPTION <text>)
#
# Gives a Windows module a version resource with the project's version (the
# one place it is set is project() in the top CMakeLists.txt), so Explorer's
# file properties show which release a DLL belongs to. Nothing elsewhere.

set(VL_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../resources/version.rc.in)

function(vl_version_resource target)
  cmake_parse_arguments(V "" "DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  # Four numbers; the parts project() leaves out are empty and drop out here.
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "," VL_RC_VERSION)
  get_target_property(VL_RC_NAME ${target} OUTPUT_NAME)
  if(NOT VL_RC_NAME)
    set(VL_RC_NAME ${target})
  endif()
  set(VL_RC_DESCRIPTION "${V_DESCRIPTION}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${VL_VERSION_RESOURCE_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
