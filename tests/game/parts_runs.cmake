# The level parts' test room twice over one fresh data folder: the first run
# uses every part and leaves some half done; the second finds the saved ones
# (counter, pane, flags) as left and finishes them.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P parts_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

foreach(name parts_play parts_again)
  set(shots)
  if(SHOTS)
    set(shots --screenshot-dir "${SHOTS}")
  endif()
  execute_process(COMMAND "${TESK}" --headless --content "${CONTENT}" --scene PartsTest
                          --replay "${CONTENT}/Replays/${name}.json" ${shots}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}:\n${out}${err}")
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "replay: [0-9]+ passed, 0 failed")
    message(FATAL_ERROR "${name} failed (exit ${rc})")
  endif()
endforeach()
