# The playable slice twice over one fresh data folder: the first run plays it
# from the title to the opened stair door and back at the chapters; the
# second must land in the saved level (the landing) with the bag as left.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P slice_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(slice_play)
foreach(f UserData.Tesk PmData.Tesk)
  if(NOT EXISTS "${folder}/${f}")
    message(FATAL_ERROR "the slice left no ${f}")
  endif()
endforeach()
# The rooms report themselves to analytics: the study begun, and completed
# when the player went on to the landing.
file(READ "${folder}/analytics.jsonl" analytics)
foreach(kind onBegin onCompleted)
  string(FIND "${analytics}" "\"kind\":\"${kind}\",\"mission\":\"Level: 0_0\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${kind} line for the study in analytics.jsonl:\n${analytics}")
  endif()
endforeach()
run_replay(slice_second_run)
