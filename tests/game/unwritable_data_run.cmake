# The launch replay with a data folder that cannot be made (a file stands
# where it would go, so this holds even for root): the game plays on, says so
# once, and writes no save or preference anywhere, least of all into the
# folder it was started from.
#   cmake -DTESK=... -DCONTENT=... -DWORK=... -P unwritable_data_run.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/start")
file(WRITE "${WORK}/not-a-folder" "x")
set(ENV{XDG_DATA_HOME} "${WORK}/not-a-folder")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND "${TESK}" --headless --content "${CONTENT}" --scene Loading
                        --replay "${CONTENT}/Replays/flow_launch.json"
                WORKING_DIRECTORY "${WORK}/start"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc EQUAL 0 OR NOT all MATCHES "replay: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "the game did not play on without a data folder (exit ${rc})\n${all}")
endif()
string(REGEX MATCHALL "No writable data folder" said "${all}")
list(LENGTH said times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "the missing data folder was reported ${times} times, not once\n${all}")
endif()
if(all MATCHES "using the working folder")
  message(FATAL_ERROR "saves were sent to the working folder\n${all}")
endif()
file(GLOB_RECURSE left RELATIVE "${WORK}" "${WORK}/*")
list(REMOVE_ITEM left "not-a-folder")
if(left)
  message(FATAL_ERROR "files were written without a data folder: ${left}")
endif()
