# Opens the bench's window on a virtual display, runs some frames and checks
# the screenshot the bench took of its own window.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("xvfb-run is not installed (Debian package xvfb): skipping the window check")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# The display's own libraries keep memory to the end on purpose: under the
# sanitizers only real faults count here.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${XVFB_RUN} -a -s "-screen 0 1920x1200x24"
                        ${BENCH} --window --silent --frames 60 --screenshot ${OUT}/window.png --out ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the bench window failed with status ${status}")
endif()
if("${err}" MATCHES "(ERROR|WARNING): [A-Za-z]+Sanitizer|runtime error:")
  message(FATAL_ERROR "the run reported a sanitizer finding")
endif()
if(NOT EXISTS ${OUT}/window.png)
  message(FATAL_ERROR "the bench wrote no screenshot")
endif()
file(SIZE ${OUT}/window.png size)
# A window of faces and text, not a blank one, compresses to well over 40 KB.
if(size LESS 40000)
  message(FATAL_ERROR "the screenshot is ${size} bytes: the window looks empty")
endif()
