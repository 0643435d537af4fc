# The level parts' test room twice over one fresh data folder: the first run
# uses every part and leaves some half done; the second finds the saved ones
# (counter, pane, flags) as left and finishes them.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P parts_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

foreach(name parts_play parts_again)
  run_replay(${name} PartsTest)
endforeach()
