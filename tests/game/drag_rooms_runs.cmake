# The drag puzzles' rooms, each played in two starts over one data folder: the
# first leaves its puzzles half done, the second must find them as left and
# finishes the room. The data folder is seeded with preferences (chapters 2
# and 3 open, consent given) and a progress save (a plain SAVE.json of the
# save's own format, sealed with the game's key) that resumes the chapter at
# the room, so the room plays without the rooms before it.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... -DSEAL=plugin-cfg -DPREFS=file -DSAVE=file
#         -DREPLAYS="first;second" [-DSHOTS=dir] -P drag_rooms_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

file(MAKE_DIRECTORY "${folder}")
configure_file("${PREFS}" "${folder}/prefs.json" COPYONLY)
execute_process(COMMAND "${SEAL}" com.vantor.tesk "${SAVE}" "${folder}/UserData.Tesk" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not seal ${SAVE}")
endif()
foreach(replay IN LISTS REPLAYS)
  run_replay(${replay})
endforeach()
