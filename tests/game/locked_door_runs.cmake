# A locked door tapped once tells so once: the first run taps the study's
# locked door (its banner shows), the second start enters the study and no
# banner shows (the door's machine came back shut, not in its telling state).
#   cmake -DTESK=... -DCONTENT=... -DDATA=... -P locked_door_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(slice_locked_door)
run_replay(slice_locked_door_again)
