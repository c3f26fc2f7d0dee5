// Checks every value from 0 to 4294967295 in both directions:
//  - its decimal text reads back to the value;
//  - its seven base-36 digits pass the character check and convert back to
//    the decimal text of the value.
// Runs on every core, shows progress on a terminal, and stops at the first
// value that fails (exit status 1).

#include "convert/base36.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kValueCount = uint64_t{1} << 32;
constexpr uint64_t kChunk = uint64_t{1} << 22;

std::atomic<uint64_t> nextChunk{0};
std::atomic<uint64_t> valuesDone{0};
std::atomic<uint64_t> firstFailure{kValueCount}; // kValueCount: none yet
std::atomic<unsigned> workersRunning{0};

bool ValueRoundTrips(uint32_t value) {
    const CString decimal = DecimalText(value);
    if (ParseDecimalText(decimal) != value)
        return false;
    const CString base36 = DecimalToBase36(value);
    return base36.GetLength() == 7 && IsBase36Text(base36, 7) &&
           ConvertBase36TextToDecimal(base36, 7) == decimal;
}

void RecordFailure(uint64_t value) {
    uint64_t known = firstFailure.load();
    while (value < known && !firstFailure.compare_exchange_weak(known, value)) {
    }
}

void CheckChunks() {
    for (;;) {
        const uint64_t start = nextChunk.fetch_add(kChunk);
        if (start >= kValueCount || firstFailure.load() < start)
            return;
        const uint64_t end = std::min(start + kChunk, kValueCount);
        for (uint64_t value = start; value < end; ++value) {
            if (!ValueRoundTrips(static_cast<uint32_t>(value))) {
                RecordFailure(value);
                return;
            }
        }
        valuesDone.fetch_add(end - start);
    }
}

void Worker() {
    CheckChunks();
    workersRunning.fetch_sub(1);
}

} // namespace

int main() {
    const auto started = std::chrono::steady_clock::now();
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    workersRunning = threadCount;
    for (unsigned i = 0; i < threadCount; ++i)
        threads.emplace_back(Worker);

    const bool terminal = isatty(STDERR_FILENO);
    while (workersRunning.load() != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (terminal)
            std::fprintf(stderr, "\r%5.1f%%", 100.0 * static_cast<double>(valuesDone.load()) /
                                                  static_cast<double>(kValueCount));
    }
    for (auto& thread : threads)
        thread.join();
    if (terminal)
        std::fputc('\n', stderr);

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (firstFailure.load() != kValueCount) {
        std::printf("FAILED at value %llu\n", static_cast<unsigned long long>(firstFailure.load()));
        return 1;
    }
    std::printf("all %llu values round-trip; %.1f s on %u threads\n",
                static_cast<unsigned long long>(kValueCount), seconds, threadCount);
    return 0;
}
