# The hints, coins and settings twice over one fresh data folder: the first run
# buys an answer, solves its step, is offered a video and sets the sound; the
# second must find the step, the volume and the mute as left.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P hint_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(hint_play)
run_replay(hint_second_run)
