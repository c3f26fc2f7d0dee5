// Checks every value from 0 to 4294967295 through the chain the dialog runs:
//   decimal text -> ParseDecimalText -> DecimalToBase36 -> seven digits,
//   those digits -> IsBase36Text / Base36ToDecimal -> decimal text,
// comparing the seven digits and the decimal text at the end with texts of
// the check's own. Those come from two counters (a decimal one, and a
// seven-digit base-36 one) stepped by one per value, so no expected text
// comes from the code under test.
//
// Runs on every core, shows progress on a terminal, prints its own wall and
// CPU time, and stops at the first value that fails (exit status 1).

#include "convert/base36.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kValueCount = uint64_t{1} << 32;
constexpr uint64_t kChunk = uint64_t{1} << 22;

// The digits of a number as UTF-16 text, stepped by one with a carry from
// the right. `Width` units are kept; the text is the last `length` of them.
template <int Width> class Counter {
public:
    Counter(uint64_t value, int base, int minimumLength) {
        char bytes[Width];
        const auto end = std::to_chars(bytes, bytes + Width, value, base).ptr;
        const int written = static_cast<int>(end - bytes);
        m_length = std::max(written, minimumLength);
        for (int k = 0; k < written; ++k) // to_chars writes lower-case letters
            m_units[Width - written + k] =
                static_cast<char16_t>(bytes[k] >= 'a' ? bytes[k] - 'a' + 'A' : bytes[k]);
    }

    std::u16string_view View() const {
        return std::u16string_view(m_units).substr(static_cast<size_t>(Width - m_length));
    }

    // Decimal: 0-9, growing by one unit when all digits carry.
    void StepDecimal() {
        int k = Width - 1;
        while (m_units[k] == u'9') {
            m_units[k] = u'0';
            --k;
        }
        ++m_units[k];
        m_length = std::max(m_length, Width - k);
    }

    // Base 36: 0-9 then A-Z, a fixed number of digits.
    void StepBase36() {
        int k = Width - 1;
        while (m_units[k] == u'Z') {
            m_units[k] = u'0';
            --k;
        }
        m_units[k] = m_units[k] == u'9' ? u'A' : static_cast<char16_t>(m_units[k] + 1);
    }

private:
    // A string rather than an array: GCC cannot relate the text's length to
    // the array's and warns of reads past it where CString copies the text.
    std::u16string m_units = std::u16string(Width, u'0');
    int m_length;
};

std::atomic<uint64_t> nextChunk{0};
std::atomic<uint64_t> valuesDone{0};
std::atomic<uint64_t> firstFailure{kValueCount}; // kValueCount: none yet
std::atomic<unsigned> workersRunning{0};

// The dialog's two directions for one value; false when either text differs
// from the counters'.
bool ChainHolds(std::u16string_view decimal, std::u16string_view base36) {
    const CString decimalText(decimal);
    const CString digits = ConvertDecimalTextToBase36(decimalText);
    return digits.View() == base36 &&
           ConvertBase36TextToDecimal(digits, digits.GetLength()) == decimalText;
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
        Counter<10> decimal(start, 10, 1); // 4294967295 has ten digits
        Counter<7> base36(start, 36, 7);
        for (uint64_t value = start; value < end; ++value) {
            if (!ChainHolds(decimal.View(), base36.View())) {
                RecordFailure(value);
                return;
            }
            if (value + 1 < end) {
                decimal.StepDecimal();
                base36.StepBase36();
            }
        }
        valuesDone.fetch_add(end - start);
    }
}

void Worker() {
    CheckChunks();
    workersRunning.fetch_sub(1);
}

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

void ReportFailure(uint64_t value) {
    const Counter<10> decimal(value, 10, 1);
    const Counter<7> base36(value, 36, 7);
    const CString digits = ConvertDecimalTextToBase36(CString(decimal.View()));
    const CString back = ConvertBase36TextToDecimal(digits, digits.GetLength());
    std::printf("FAILED at value %llu: \"%s\" -> \"%s\" (expected \"%s\") -> \"%s\"\n",
                static_cast<unsigned long long>(value), Narrow(decimal.View()).c_str(),
                Narrow(digits.View()).c_str(), Narrow(base36.View()).c_str(),
                Narrow(back.View()).c_str());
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
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
        ReportFailure(firstFailure.load());
        return 1;
    }
    // CPU time of all threads: well below threads × wall when others share the cores.
    const double cpuSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    std::printf("all %llu values hold in both directions; %.1f s wall, %.1f s CPU on %u threads\n",
                static_cast<unsigned long long>(kValueCount), seconds, cpuSeconds, threadCount);
    return 0;
}
