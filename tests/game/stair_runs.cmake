# The spiral stair (chapter 2, level 1) twice over one fresh data folder: the
# first run unlocks chapter 2 with the stand-in video, takes the note, leaves
# the dials wrong at 3-0-1 and buys the answer; the second must find the room
# as left (the dials, the note, the bought answer) and finish it through a
# wrong code with delete and a wrong bell that starts over, up to the hatch.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P stair_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(stair_play)
run_replay(stair_second_run)
