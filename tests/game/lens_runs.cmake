# The Great Lens three times over one fresh data folder: the first run unlocks
# chapter 3 by the stand-in video, plays the intro, the letter, the weights (a
# wrong one taken back into the bag) and goes Home with a weight on a pan; the
# second finds that weight back in the bag, balances the scale, has a prism
# refused, places two and goes Home; the third finds the tray as left and
# finishes the room (the crank, the zoom onto the lens and back to its stage,
# the compass's flight into the bag, the compass on its bearing) up to the exit.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P lens_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(lens_leave)
run_replay(lens_mid)
run_replay(lens_resume)
