# One replay from the loading scene over a fresh data folder, optionally
# seeded with preferences (a prefs.json of the game's own format):
#   cmake -DTESK=... -DCONTENT=... -DDATA=... -DREPLAY=name [-DPREFS=file] -P replay_fresh.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

if(PREFS)
  file(MAKE_DIRECTORY "${folder}")
  configure_file("${PREFS}" "${folder}/prefs.json" COPYONLY)
endif()
run_replay(${REPLAY})
