# Compiles go through ccache when it is installed. The cache lives outside the
# clone (ccache's own default, ~/.cache/ccache), and paths are taken relative
# to the source folder so that another clone or work tree on the same machine
# reuses the same objects.
find_program(TESK_CCACHE ccache)
if(TESK_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher
      ${CMAKE_COMMAND} -E env
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
      CCACHE_NOHASHDIR=true
      "CCACHE_SLOPPINESS=pch_defines,time_macros"
      ${TESK_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
