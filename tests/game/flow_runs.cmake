# Three starts of the game over one data folder: the first plays from launch
# through consent and chapters into a level and back; the second must find
# what the first saved; the third starts over damaged saves, which are set
# aside, and must begin fresh.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... -P flow_runs.cmake
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(ENV{XDG_DATA_HOME} "${DATA}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(folder "${DATA}/com.vantor.tesk")

function(run_replay name)
  execute_process(COMMAND "${TESK}" --headless --content "${CONTENT}" --scene Loading
                          --replay "${CONTENT}/Replays/${name}.json"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}:\n${out}${err}")
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "replay: [0-9]+ passed, 0 failed")
    message(FATAL_ERROR "${name} failed (exit ${rc})")
  endif()
endfunction()

run_replay(flow_launch)
foreach(f UserData.Tesk PmData.Tesk prefs.json)
  if(NOT EXISTS "${folder}/${f}")
    message(FATAL_ERROR "the first run left no ${f}")
  endif()
endforeach()

run_replay(flow_second_run)

file(WRITE "${folder}/UserData.Tesk" "not a save at all")
file(WRITE "${folder}/PmData.Tesk" "{{{{")
run_replay(flow_damaged_save)
foreach(f UserData.Tesk PmData.Tesk)
  if(NOT EXISTS "${folder}/${f}.damaged")
    message(FATAL_ERROR "the damaged ${f} was not set aside")
  endif()
  file(READ "${folder}/${f}.damaged" kept)
  if(kept STREQUAL "")
    message(FATAL_ERROR "${f}.damaged is empty")
  endif()
endforeach()
