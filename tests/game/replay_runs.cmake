# Shared by the multi-run checks: a fresh data folder for the game, and
# run_replay(NAME [SCENE]) that starts the game on SCENE (the loading scene
# unless named) with a replay and fails the check when a step fails.
# -DSHOTS=dir keeps screenshots.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(ENV{XDG_DATA_HOME} "${DATA}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(folder "${DATA}/com.vantor.tesk")

function(run_replay name)
  set(scene Loading)
  if(ARGC GREATER 1)
    set(scene "${ARGV1}")
  endif()
  set(shots)
  if(SHOTS)
    set(shots --screenshot-dir "${SHOTS}")
  endif()
  execute_process(COMMAND "${TESK}" --headless --content "${CONTENT}" --scene "${scene}"
                          --replay "${CONTENT}/Replays/${name}.json" ${shots}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}:\n${out}${err}")
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "replay: [0-9]+ passed, 0 failed")
    message(FATAL_ERROR "${name} failed (exit ${rc})")
  endif()
endfunction()
