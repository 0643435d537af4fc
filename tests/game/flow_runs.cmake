# Three starts of the game over one data folder: the first plays from launch
# through consent and chapters into a level and back; the second must find
# what the first saved; the third starts over damaged saves, which are set
# aside, and must begin fresh.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... -P flow_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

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
