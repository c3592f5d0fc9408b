#include "tools/arena/GameScheduler.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace brain {

int playMatch(const MatchPlan& plan, const std::function<bool(const PlayedGame&)>& onGame) {
    const int workers = std::max(1, std::min(plan.jobs, plan.games));
    // Each worker has its own pair; they are made here, one after the other, not on a game's clock.
    std::vector<std::unique_ptr<Contestant>> contestants;
    for (int w = 0; w < workers; ++w)
        for (int s = 0; s < 2; ++s) contestants.push_back(makeContestant(plan.contestants[s], static_cast<unsigned>(s + 1)));

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable done;
    std::map<int, PlayedGame> finished;  // played, not yet handed over

    auto work = [&](int w) {
        while (!stop) {
            const int g = next++;
            if (g >= plan.games) return;
            PlayedGame played;
            played.index = g;
            played.opening = (g / 2) % static_cast<int>(plan.openings.size());
            played.firstSide = g % 2;
            Contestant& first = *contestants[2 * w + played.firstSide];
            Contestant& second = *contestants[2 * w + 1 - played.firstSide];
            GameSetup setup;
            setup.msPerMove[0] = plan.msPerMove[played.firstSide];
            setup.msPerMove[1] = plan.msPerMove[1 - played.firstSide];
            setup.toleranceMs = plan.toleranceMs;
            setup.seeds[0] = static_cast<unsigned>(2 * g + played.firstSide + 1);
            setup.seeds[1] = static_cast<unsigned>(2 * g + (1 - played.firstSide) + 1);
            played.result = playGame(first, second, plan.openings[played.opening], setup, &stop);
            std::lock_guard<std::mutex> lock(mutex);
            finished.emplace(g, std::move(played));
            done.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);

    int handed = 0;
    while (handed < plan.games) {
        PlayedGame played;
        {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, [&] { return finished.count(handed) != 0; });
            played = std::move(finished[handed]);
            finished.erase(handed);
        }
        ++handed;
        if (!onGame(played)) break;
    }
    stop = true;
    for (std::thread& t : threads) t.join();
    return handed;
}

}  // namespace brain
