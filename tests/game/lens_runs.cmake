# The Great Lens twice over one fresh data folder: the first run unlocks
# chapter 3 by the stand-in video, plays the intro and half the room (a wrong
# weight taken back into the bag, the balance, a refused prism, two prisms
# placed) and goes Home; the second finds it as left and finishes the room
# (the crank, the zoom onto the lens and back to its stage, the compass's
# flight into the bag, the compass on its bearing) up to the exit.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P lens_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(lens_leave)
run_replay(lens_resume)
