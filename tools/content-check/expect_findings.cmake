# Runs content-check on a broken content folder: it must fail, and its output
# must hold every line of EXPECTED (one expected finding per line).
# PENDING, when given, is passed as the pending list; ARGS (a list) is added
# to the command line.
set(args --content "${FIXTURE}")
if(PENDING)
  list(APPEND args --pending "${PENDING}")
endif()
list(APPEND args ${ARGS})
execute_process(COMMAND "${TOOL}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "content-check passed on the broken fixture")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "content-check exited with ${status}, not 1")
endif()
file(STRINGS "${EXPECTED}" expected)
set(missing "")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "expected findings not reported:${missing}")
endif()
