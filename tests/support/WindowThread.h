#pragma once
// A stand-in for the main window's thread: one thread running a queue of tasks, which receives
// the link's notifications the way the main window does (the reader waits until the handler has
// run on this thread) and can be told to run anything else, the port's owner calls included.
// A task may dispatch the queue itself, as a window does while it waits for the reader.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "NotificationTarget.h"

namespace testing_support {

class WindowThread final : public INotificationTarget {
public:
    /// onNotification runs on the window thread for every notification, after it was recorded.
    explicit WindowThread(std::function<void(unsigned)> onNotification = {})
        : onNotification_(std::move(onNotification)), thread_([this] { Run(); }) {}

    ~WindowThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    /// Reader thread: queued like a window message; returns once the handler has run.
    void SendNotification(unsigned messageId) override {
        bool handled = false;
        Post([this, messageId, &handled] {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(messageId);
            }
            if (onNotification_) onNotification_(messageId);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                handled = true;
            }
            changed_.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return handled; });  // the loop drains the queue before it quits
    }

    /// Any thread: runs task on the window thread later.
    void Post(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
        }
        changed_.notify_all();
    }

    /// Not on the window thread: runs task there and returns when it has run.
    void Invoke(const std::function<void()>& task) {
        bool done = false;
        Post([&] {
            task();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done = true;
            }
            changed_.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return done; });
    }

    /// Window thread, inside a task: waits up to wait for work, then runs everything queued.
    void DispatchFor(std::chrono::milliseconds wait) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait_for(lock, wait, [&] { return !queue_.empty(); });
            batch.swap(queue_);
        }
        for (auto& task : batch) task();
    }

    /// Tasks waiting, notifications included.
    std::size_t Pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return queue_.size();
    }

    /// Every notification handled so far, in order.
    std::vector<unsigned> Received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    std::size_t CountOf(unsigned messageId) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::size_t count = 0;
        for (const unsigned id : received_) count += id == messageId ? 1 : 0;
        return count;
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return quit_ || !queue_.empty(); });
                if (queue_.empty()) return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::function<void(unsigned)> onNotification_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    std::vector<unsigned> received_;
    bool quit_ = false;
    std::thread thread_;  // last: starts after everything it uses
};

}  // namespace testing_support
