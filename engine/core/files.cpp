/*
 * Reads whole files, replaces them through a temporary file and a rename, and guards a folder with
 * a lock file. writeAtomic leaves its temporaries beside the target under names from tempPathFor,
 * and removeStaleTemps recognises that same pattern, so the two must change together. A caller
 * takes a FolderLock first, then clears stale temporaries, then reads and writes. Failures come
 * back as return values or a stored error text.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng::files {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempMark = ".tmp.";

// "NAME.tmp.<pid>.<n>": unique within the process by the counter and across
// processes by the pid, so two writes never share a temporary file.
fs::path tempPathFor(const fs::path& path) {
    // Atomic, so threads writing at the same time still draw different numbers.
    static std::atomic<unsigned long> counter{0};
    return path.string() + std::string(kTempMark) + std::to_string(::getpid()) + "." +
           std::to_string(counter.fetch_add(1));
}

// write may take only part of the bytes, so the loop advances by what was taken until nothing is
// left. On false, errno still holds the reason.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written; the same call is simply repeated.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file sets the fail bit on s, not on in, so it comes back as an empty string and not
    // as nothing.
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

bool writeAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // An error here is not checked: if the folder is really absent, the open below fails and
    // reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = tempPathFor(path);
    // O_EXCL refuses a name that already exists, so a leftover of an earlier process with the same
    // pid is not overwritten.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error(path.generic_string(), ": cannot write: ", std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* what, int err) {
        log::error(path.generic_string(), ": ", what, ": ", std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes)) {
        // Saved before close, which may change errno.
        const int err = errno;
        ::close(fd);
        return fail("write failed", err);
    }
    // Both run whatever the first gives: the descriptor is closed either way.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced || closed) return fail("could not be flushed", synced ? synced : closed);
    // The temporary file sits in the same folder, hence normally on the same file system, which
    // rename needs to replace in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("could not be replaced", errno);
    // Make the rename itself durable.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void removeStaleTemps(const fs::path& folder) {
    // "NAME.tmp.<pid>.<n>", as tempPathFor makes them.
    auto isTemp = [](const std::string& name) {
        // The last mark counts: "a.json.tmp.412.0" gives the tail "412.0", two runs of digits
        // around one dot. "a.json.tmp.412" has no dot in its tail and is kept.
        const size_t at = name.rfind(kTempMark);
        if (at == std::string::npos || at == 0) return false;
        const std::string tail = name.substr(at + kTempMark.size());
        const size_t dot = tail.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == tail.size()) return false;
        for (size_t i = 0; i < tail.size(); ++i)
            if (i != dot && (tail[i] < '0' || tail[i] > '9')) return false;
        return true;
    };
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (isTemp(it->path().filename().string())) {
            // A separate error code, so that one file that cannot be removed does not end the
            // walk.
            std::error_code rec;
            fs::remove(it->path(), rec);
        }
}

fs::path setAside(const fs::path& path) {
    std::error_code ec;
    fs::path target = path.string() + ".damaged";
    // With "a.json.damaged" present the first free name is "a.json.damaged.1".
    for (int i = 1; fs::exists(target, ec); ++i)
        target = path.string() + ".damaged." + std::to_string(i);
    fs::rename(path, target, ec);
    if (ec) {
        log::error(path.generic_string(), ": could not be set aside: ", ec.message());
        return {};
    }
    return target;
}

FolderLock::FolderLock(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this open
    // descriptor, so a second FolderLock on the folder in the same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? "held by another process" : std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    // Closing releases the lock; the lock file itself stays in the folder.
    if (fd_ >= 0) ::close(fd_);
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace eng::files
