#pragma once
// One simulation at a time on a worker thread, so that typing never waits for it. The worker
// touches no window: what it has to say goes through `post`, which the owner makes run on the
// window's thread (CallAfter), and anything a superseded run posts after it was dropped is
// recognised by its number and ignored.

#include "planning/simulation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace orvenly::planner {

class SimulationRunner
{
public:
    using Post = std::function<void(std::function<void()>)>;
    using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;
    using Done = std::function<void(const planning::SimulationResult& result)>;

    explicit SimulationRunner(Post post);
    ~SimulationRunner();
    SimulationRunner(const SimulationRunner&) = delete;
    SimulationRunner& operator=(const SimulationRunner&) = delete;

    // Drops any run in progress, then starts one; `progress` and `done` are called through
    // `post`, and only while this run is the current one.
    void Start(const planning::ReliabilityInput& plan, const planning::SimulationSettings& settings,
               Progress progress, Done done);
    // Stops the run in progress; its result, if it still comes, is not reported.
    void Drop();
    // Stops the run after its blocks in progress and reports what it got, marked cancelled.
    void Cancel();
    bool Running() const { return running; }
    // The worker has posted all it will: a dropped run's last words are then in the window's
    // queue, not still to come.
    bool WorkerStopped() const { return !worker.joinable() || stopped->load(); }

private:
    void Join();

    Post post;
    std::thread worker;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<std::atomic<bool>> stopped;
    // Which run is current; a run's posts carry its own number.
    std::shared_ptr<std::atomic<std::uint64_t>> current;
    std::uint64_t started = 0;
    bool running = false;
};

} // namespace orvenly::planner
