# Opens the bench's window on a virtual display at two sizes, runs some
# frames and checks the screenshots the bench took of its own window: as
# large as the window, not blank, and the sound probe of the second run
# (live sound on a display without a sound device) says only our own note.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("xvfb-run is not installed (Debian package xvfb): skipping the window check")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# NAME: the screenshot; SIZE: "" for the size that fits the screen; ARGS more.
function(check_window name size expected_width expected_height)
  set(size_args)
  if(size)
    set(size_args --size ${size})
  endif()
  # The display's own libraries keep memory to the end on purpose: under the
  # sanitizers only real faults count here.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                          ${XVFB_RUN} -a -s "-screen 0 1920x1200x24"
                          ${BENCH} --window ${ARGN} ${size_args} --frames 60 --screenshot ${OUT}/${name}.png
                          --out ${OUT}/${name}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the bench window (${name}) failed with status ${status}")
  endif()
  if("${err}" MATCHES "(ERROR|WARNING): [A-Za-z]+Sanitizer|runtime error:")
    message(FATAL_ERROR "the run reported a sanitizer finding")
  endif()
  if("${err}" MATCHES "ALSA lib|AL lib")
    message(FATAL_ERROR "the sound libraries' own noise reached the error stream")
  endif()
  if(NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "the bench wrote no screenshot ${name}.png")
  endif()
  if(NOT EXISTS ${OUT}/${name}/log.txt)
    message(FATAL_ERROR "the window run wrote no log")
  endif()
  file(SIZE ${OUT}/${name}.png bytes)
  # A window of faces and text, not a blank one, compresses to well over 40 KB.
  if(bytes LESS 40000)
    message(FATAL_ERROR "the screenshot ${name}.png is ${bytes} bytes: the window looks empty")
  endif()
  # The PNG header's width and height: the canvas is the window, pixel for pixel.
  file(READ ${OUT}/${name}.png header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL expected_width OR NOT height EQUAL expected_height)
    message(FATAL_ERROR "${name}.png is ${width}x${height}, not ${expected_width}x${expected_height}")
  endif()
endfunction()

# On a 1920 x 1200 screen the window takes 1680 x 1050.
check_window(window "" 1680 1050 --silent)
check_window(window-small 1024x700 1024 700)
