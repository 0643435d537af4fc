# The playable slice twice over one fresh data folder: the first run plays it
# from the title to the opened stair door and back at the chapters; the
# second must land in the saved level (the landing) with the bag as left.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P slice_runs.cmake
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(ENV{XDG_DATA_HOME} "${DATA}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(folder "${DATA}/com.vantor.tesk")

function(run_replay name)
  set(shots)
  if(SHOTS)
    set(shots --screenshot-dir "${SHOTS}")
  endif()
  execute_process(COMMAND "${TESK}" --headless --content "${CONTENT}" --scene Loading
                          --replay "${CONTENT}/Replays/${name}.json" ${shots}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}:\n${out}${err}")
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "replay: [0-9]+ passed, 0 failed")
    message(FATAL_ERROR "${name} failed (exit ${rc})")
  endif()
endfunction()

run_replay(slice_play)
foreach(f UserData.Tesk PmData.Tesk)
  if(NOT EXISTS "${folder}/${f}")
    message(FATAL_ERROR "the slice left no ${f}")
  endif()
endforeach()
run_replay(slice_second_run)
