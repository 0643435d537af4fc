// A small fault library for the save probes. It stands in front of the C
// library's write, fsync, fdatasync and rename (as LD_PRELOAD for a run of
// the game, or linked into a test binary) and counts them as steps: writes
// to regular files, every sync and every rename. At a chosen step it kills
// the process with SIGKILL, or makes a chosen call fail.
//
// For a run of the game, through the environment:
//   TESK_FAULT_KILL_AT=N     SIGKILL just before the Nth step
//   TESK_FAULT_FAIL=fsync    every fsync fails with EIO (also write, rename)
//   TESK_FAULT_COUNT_FILE=F  the number of steps taken is written to F at exit
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// For tests linked with the library: 0 turns a fault off.
void tesk_faults_kill_at(long step);
// "write", "fsync" or "rename" fails with `err` from now on; null: none.
void tesk_faults_fail(const char* call, int err);
long tesk_faults_steps(void);

#ifdef __cplusplus
}
#endif
