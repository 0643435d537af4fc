/*
 * Numbers the write, fsync, fdatasync and rename calls of a process and can kill it or fail a call
 * at a chosen point. Each wrapper asks step() first and forwards to the C library only when that
 * returns true. The counter and fault settings are shared atomics, loaded from the environment at
 * start-up and changeable later through the tesk_faults_ functions.
 */
#include "faults/tesk_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> gSteps{0};
std::atomic<long> gKillAt{0};
std::atomic<int> gFailCall{0};  // 0 none, 1 write, 2 fsync, 3 rename
std::atomic<int> gFailErr{EIO};

template <class F>
F real(const char* name) {
    // RTLD_NEXT searches past this library; a plain lookup could find the wrapper itself and
    // recurse.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
using WriteFn = ssize_t (*)(int, const void*, size_t);
using SyncFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);

int callCode(const char* call) {
    if (!call) return 0;
    if (std::strcmp(call, "write") == 0) return 1;
    if (std::strcmp(call, "fsync") == 0) return 2;
    if (std::strcmp(call, "rename") == 0) return 3;
    return 0;
}

// One step; false when the call is to fail.
bool step(int code) {
    // fetch_add returns the old count, so the first step is 1 and a kill point of 0 matches none.
    const long n = gSteps.fetch_add(1) + 1;
    if (n == gKillAt.load()) ::kill(::getpid(), SIGKILL);
    if (gFailCall.load() == code) {
        errno = gFailErr.load();
        return false;
    }
    return true;
}

bool regularFile(int fd) {
    struct stat st;
    // Descriptors 0 to 2 are left out even when redirected to a file, so console output does not
    // shift the step numbers.
    return fd > 2 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

struct FromEnvironment {
    FromEnvironment() {
        if (const char* at = std::getenv("TESK_FAULT_KILL_AT")) gKillAt = std::atol(at);
        gFailCall = callCode(std::getenv("TESK_FAULT_FAIL"));
    }
    ~FromEnvironment() {
        const char* file = std::getenv("TESK_FAULT_COUNT_FILE");
        if (!file) return;
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        char text[32];
        const int len = std::snprintf(text, sizeof text, "%ld\n", gSteps.load());
        // Bypasses the wrapper above, so writing the report is neither counted nor failed on
        // purpose.
        real<WriteFn>("write")(fd, text, static_cast<size_t>(len));
        ::close(fd);
    }
} gFromEnvironment;

}  // namespace

extern "C" {

void tesk_faults_kill_at(long n) {
    // Restarts the numbering, so n is counted from this call.
    gSteps = 0;
    gKillAt = n;
}
void tesk_faults_fail(const char* call, int err) {
    gFailErr = err;
    gFailCall = callCode(call);
}
long tesk_faults_steps(void) {
    return gSteps.load();
}

ssize_t write(int fd, const void* buf, size_t n) {
    static const WriteFn next = real<WriteFn>("write");
    if (regularFile(fd) && !step(1)) return -1;
    return next(fd, buf, n);
}

int fsync(int fd) {
    static const SyncFn next = real<SyncFn>("fsync");
    if (!step(2)) return -1;
    return next(fd);
}

int fdatasync(int fd) {
    static const SyncFn next = real<SyncFn>("fdatasync");
    // Shares code 2 with fsync, so a fault set for "fsync" fails this call too.
    if (!step(2)) return -1;
    return next(fd);
}

int rename(const char* from, const char* to) {
    static const RenameFn next = real<RenameFn>("rename");
    if (!step(3)) return -1;
    return next(from, to);
}

}  // extern "C"
