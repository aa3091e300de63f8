# The font build refuses outline data it cannot make a usable font from, and
# says which family and glyph: cmake -DPYTHON=... -DGENERATOR=... -DDATA=...
# -DOUT=... -P check_bad_outline_data.cmake
file(READ ${DATA} good)
file(MAKE_DIRECTORY ${OUT})

function(expect_refused name text expected)
  file(WRITE ${OUT}/${name}.json "${text}")
  execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUT}/${name}.json ${OUT}/fonts-${name}
                  RESULT_VARIABLE status ERROR_VARIABLE message OUTPUT_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "${name}: the font build accepted the data")
  endif()
  string(FIND "${message}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name}: expected \"${expected}\" in the message, got: ${message}")
  endif()
endfunction()

# A glyph whose ink leaves the line: the bar reaching above the ascent.
string(REPLACE "[[322,184],[392,184],[392,740],[322,740]]" "[[322,184],[392,184],[392,800],[322,800]]"
       tall "${good}")
if(tall STREQUAL good)
  message(FATAL_ERROR "the bar's outline is not where this test expects it")
endif()
expect_refused(tall "${tall}" "LCD714QV155: glyph uni007C reaches 184..800, outside the line -50..790")

# A glyph lighting a segment its family lacks.
string(REPLACE "\"1\": {\"segments\": \"b c\"}" "\"1\": {\"segments\": \"b c x\"}" unknown "${good}")
expect_refused(unknown "${unknown}" "glyph '1' lights unknown segment 'x'")

expect_refused(broken "{ \"families\": [" "cannot read ${OUT}/broken.json")
