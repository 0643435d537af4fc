# The chapter-2 card over the desktop's stand-in ads: a video closed early
# unlocks nothing, one watched to the end unlocks the chapter, a restart keeps
# it; then a copy of the content without the ad configuration, where the card
# answers with the no-permission box. Level analytics land in the data folder.
#   cmake -DTESK=... -DCONTENT=... -DDATA=... [-DSHOTS=dir] -P ads_runs.cmake
include("${CMAKE_CURRENT_LIST_DIR}/replay_runs.cmake")

run_replay(ads_unlock)
run_replay(ads_unlock_restart)

# The same game without "VTADSCfg", in a fresh data folder.
set(full "${CONTENT}")
set(CONTENT "${DATA}/content-without-ads")
file(COPY "${full}/" DESTINATION "${CONTENT}")
file(REMOVE "${CONTENT}/VTADSCfg.bytes")
set(ENV{XDG_DATA_HOME} "${DATA}/second")
run_replay(ads_no_permission)
