# vl_radio_module(MODEL LIBS shared-radio-libraries... SOURCES files...
#                 [MODULE_SOURCES files...]): a
# radio folder's code as the library vl_<model> (lower case, linked to the
# shared radio libraries it uses) and its gauge module VL_<MODEL> from module.cpp
# (the module's records and its one instance of the module-wide state), with
# the face images drawn for it embedded; MODULE_SOURCES are the module's own
# further files (exports, a .def on Windows). The unit tests compile module.cpp
# in with the library to run the radio against a fake host.
function(vl_radio_module model)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;SOURCES;MODULE_SOURCES")
  string(TOLOWER ${model} folder)
  set(lib vl_${folder})
  add_library(${lib} STATIC ${arg_SOURCES})
  target_link_libraries(${lib} PUBLIC ${arg_LIBS} gaugecore)
  vl_warnings(${lib})

  set(module VL_${model})
  add_library(${module} MODULE module.cpp ${arg_MODULE_SOURCES})
  set_target_properties(${module} PROPERTIES PREFIX "")
  target_link_libraries(${module} PRIVATE ${lib} gaugecore simclient)
  vl_warnings(${module})
  if(NOT WIN32 AND NOT VL_SANITIZE)
    target_link_options(${module} PRIVATE -Wl,--no-undefined)
  endif()

  vl_embed_module_art(${module} ${model})
endfunction()
