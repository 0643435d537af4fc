# A room played over one data folder in several runs, from a save seeded as a
# player arrives there: SEED names tests/game/SEED.save.json (sealed with the
# game's key) and PREFS the preferences; RUNS lists the replays in order.
#   cmake -DTESK=... -DSEAL=plugin-cfg -DCONTENT=... -DDATA=... -DSEED=name -DPREFS=file
#         "-DRUNS=a;b" [-DSHOTS=dir] -P room_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

file(MAKE_DIRECTORY "${folder}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/${PREFS}" "${folder}/prefs.json" COPYONLY)
execute_process(COMMAND "${SEAL}" com.vantor.tesk "${CMAKE_CURRENT_LIST_DIR}/${SEED}.save.json"
                        "${folder}/UserData.Tesk" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not seal the seeded save")
endif()
foreach(run ${RUNS})
  run_replay(${run})
endforeach()
