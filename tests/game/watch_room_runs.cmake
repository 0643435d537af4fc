# The watch room over one data folder, seeded as a player arrives from the oil
# store (chapter 2 open, the filled can in the bag, the walkthrough at step 11):
# the first run leaves the cards and the tide tray half done, the second finds
# the tray as left and leaves the valves half turned, the third ends the chapter.
#   cmake -DTESK=... -DSEAL=plugin-cfg -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P watch_room_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

file(MAKE_DIRECTORY "${folder}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/prefs_chapter2_open.json" "${folder}/prefs.json" COPYONLY)
execute_process(COMMAND "${SEAL}" com.vantor.tesk "${CMAKE_CURRENT_LIST_DIR}/watch_room.save.json"
                        "${folder}/UserData.Tesk" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not seal the seeded save")
endif()
foreach(run ${RUNS})
  run_replay(${run})
endforeach()
