/*
 * Feeds a queue of pending files to one worker thread, with a single mutex guarding the queue,
 * flags and counters. submit() only queues; run() takes a job, builds and writes its bytes without
 * the lock, then records the result.
 */
#include "engine/core/background_writer.h"

#include <utility>

#include "engine/core/files.h"

namespace eng::files {

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWriter::submit(std::filesystem::path path, MakeBytes make) {
    {
        std::lock_guard lock(mutex_);
        bool replaced = false;
        for (auto& job : queue_)
            if (job.path == path) {
                // The newer version keeps the old one's place in the queue. A job already being
                // written has left the queue, so its successor waits behind it.
                job.make = std::move(make);
                replaced = true;
                break;
            }
        if (!replaced) queue_.push_back({std::move(path), std::move(make)});
    }
    wake_.notify_one();
}

bool BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    // busy_ covers the job that has left the queue but is not written yet.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return !std::exchange(failedSinceFlush_, false);
}

int BackgroundWriter::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, 0);
}

std::uint64_t BackgroundWriter::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            // Reached only with an empty queue, so stopping still writes everything that waits.
            if (stop_) return;
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool ok = writeAtomic(job.path, job.make());
        lock.lock();
        busy_ = false;
        if (ok) {
            ++written_;
        } else {
            // Counted twice because takeFailures() and flush() each reset their own record.
            ++failures_;
            failedSinceFlush_ = true;
        }
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace eng::files
