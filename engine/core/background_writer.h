// Writes files on a thread of its own so that saving never stalls a frame.
// Each file keeps at most one version waiting: a newer one replaces it, so a
// slow disk writes fewer versions, never older ones over newer ones. Every
// write is atomic (files::writeAtomic).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng::files {

class BackgroundWriter {
public:
    // Makes the bytes of one version on the writer thread; it must own what it
    // reads (a copy taken when it was handed over).
    using MakeBytes = std::function<std::string()>;

    BackgroundWriter();
    // Writes what is still waiting, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands over the newest version of `path`.
    void submit(std::filesystem::path path, MakeBytes make);
    // Waits until every version handed over so far is written or has failed.
    // False when one of them failed since the last flush.
    bool flush();
    // Failed writes since the last call.
    int takeFailures();
    // Versions written since the writer was made (tests, benchmarks).
    std::uint64_t written() const;

private:
    struct Job {
        std::filesystem::path path;
        MakeBytes make;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stop_ = false;
    int failures_ = 0;
    bool failedSinceFlush_ = false;
    std::uint64_t written_ = 0;
    std::thread thread_;
};

}  // namespace eng::files
