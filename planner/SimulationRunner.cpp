#include "planner/SimulationRunner.h"

#include <utility>

namespace orvenly::planner {

SimulationRunner::SimulationRunner(Post post)
    : post(std::move(post)), stopped(std::make_shared<std::atomic<bool>>(true)),
      current(std::make_shared<std::atomic<std::uint64_t>>(0))
{
}

SimulationRunner::~SimulationRunner()
{
    Drop();
    Join();
}

void SimulationRunner::Join()
{
    if (worker.joinable())
        worker.join();
}

void SimulationRunner::Drop()
{
    // A new number first: whatever the old run still posts is then ignored.
    current->store(++started);
    if (cancel)
        cancel->store(true);
    running = false;
}

void SimulationRunner::Cancel()
{
    if (cancel)
        cancel->store(true);
}

void SimulationRunner::Start(const planning::ReliabilityInput& plan,
                             const planning::SimulationSettings& settings, Progress progress,
                             Done done)
{
    Drop();
    // The dropped run stops after its blocks in progress; waiting for it keeps one at a time.
    Join();
    const std::uint64_t number = ++started;
    current->store(number);
    cancel = std::make_shared<std::atomic<bool>>(false);
    stopped = std::make_shared<std::atomic<bool>>(false);
    running = true;
    worker = std::thread([this, plan, settings, number, progress = std::move(progress),
                          done = std::move(done), stop = cancel, now = current, send = post,
                          over = stopped] {
        const auto stillCurrent = [now, number] { return now->load() == number; };
        const planning::SimulationResult result = planning::Simulate(
            plan, settings, stop.get(), [&](std::uint64_t doneRuns, std::uint64_t total) {
                if (stillCurrent())
                    send([stillCurrent, progress, doneRuns, total] {
                        if (stillCurrent())
                            progress(doneRuns, total);
                    });
            });
        send([this, stillCurrent, done, result] {
            if (!stillCurrent())
                return;
            running = false;
            done(result);
        });
        over->store(true);
    });
}

} // namespace orvenly::planner
