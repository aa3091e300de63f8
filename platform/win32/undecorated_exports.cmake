# vl_undecorated_stdcall_exports(<shared library target>)
#
# A Windows DLL whose stdcall exports go by their plain names, as the
# system's own libraries do ("SimConnect_Open", not "SimConnect_Open@24"):
# the DLL drops the decoration, and its import library is remade so that
# callers, whose objects still name "SimConnect_Open@24", import the plain
# name. Without the second step nothing could link against the DLL.
#
# Run with `cmake -P`, this file is the step that remakes the import library
# from the export list the linker wrote (VL_DEF_IN, VL_DEF_OUT, VL_DLLTOOL,
# VL_DLL_NAME, VL_IMPLIB).

if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${VL_DEF_IN}" lines)
  set(def "LIBRARY ${VL_DLL_NAME}\nEXPORTS\n")
  foreach(line IN LISTS lines)
    # "    Name = Name@8 @1": the decorated name is the one callers know.
    if(line MATCHES "^[ \t]+[^ \t=]+[ \t]*=[ \t]*([^ \t]+)")
      string(APPEND def "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^[ \t]+([^ \t=@]+)[ \t]+@")
      string(APPEND def "  ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  file(WRITE "${VL_DEF_OUT}" "${def}")
  execute_process(
    COMMAND "${VL_DLLTOOL}" --kill-at --input-def "${VL_DEF_OUT}" --dllname "${VL_DLL_NAME}"
            --output-lib "${VL_IMPLIB}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dlltool could not remake ${VL_IMPLIB}")
  endif()
  return()
endif()

function(vl_undecorated_stdcall_exports target)
  if(NOT CMAKE_DLLTOOL)
    find_program(CMAKE_DLLTOOL NAMES ${VL_MINGW_PREFIX}-dlltool dlltool REQUIRED)
  endif()
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}_exports.def)
  target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--output-def,${exports})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DVL_DEF_IN=${exports} -DVL_DEF_OUT=${CMAKE_CURRENT_BINARY_DIR}/${target}_imports.def
            -DVL_DLLTOOL=${CMAKE_DLLTOOL} -DVL_DLL_NAME=$<TARGET_FILE_NAME:${target}>
            -DVL_IMPLIB=$<TARGET_LINKER_FILE:${target}> -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    VERBATIM)
endfunction()
