# Runs one scenario with a fresh output folder. A scenario with an
# "# expect-error: REGEX" line must end with status 1 (a failed check or a
# bad line, not a crash) and print a match; any other must pass.
file(REMOVE_RECURSE ${OUT})
file(STRINGS ${SCRIPT} expected REGEX "^# expect-error: ")
list(LENGTH expected count)
if(count GREATER 1)
  message(FATAL_ERROR "${SCRIPT}: more than one expect-error line")
endif()
string(REPLACE "# expect-error: " "" expected "${expected}")

execute_process(COMMAND ${RUNNER} run ${SCRIPT} --out ${OUT} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}${out}")
# A sanitizer report may end the run with status 1 as well.
if("${err}" MATCHES "(ERROR|WARNING): [A-Za-z]+Sanitizer|runtime error:")
  message(FATAL_ERROR "the run reported a sanitizer finding")
endif()
if(count EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run failed with status ${status}")
  endif()
elseif(NOT status EQUAL 1)
  message(FATAL_ERROR "expected the run to fail with status 1, got ${status}")
elseif(NOT "${err}${out}" MATCHES "${expected}")
  message(FATAL_ERROR "the run failed, but its output does not match: ${expected}")
endif()
