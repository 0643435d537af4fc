# The shipped game is whole: its pending list holds nothing but comments.
#   cmake -DPENDING=content/check-pending.txt -P nothing_pending.cmake
file(STRINGS "${PENDING}" lines)
set(left)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
    list(APPEND left "${line}")
  endif()
endforeach()
if(left)
  list(JOIN left "\n  " shown)
  message(FATAL_ERROR "${PENDING} still lists what is not built:\n  ${shown}")
endif()
