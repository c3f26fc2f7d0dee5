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
//
// `exhaustive_check FIRST COUNT` checks only COUNT values from FIRST, for
// profiling the chain on a part of the range (callgrind, perf); the test
// runs it without arguments, over every value.

#include "convert/base36.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kValueCount = uint64_t{1} << 32;
constexpr uint64_t kChunk = uint64_t{1} << 22;

// The values to check: [firstValue, endValue).
uint64_t firstValue = 0;
uint64_t endValue = kValueCount;

// The digits of a number as a text, stepped by one in place with a carry
// from the right, so that no text is copied per value.
class Counter {
public:
    Counter(uint64_t value, int base, int minimumLength) {
        char bytes[16];
        const auto end = std::to_chars(bytes, bytes + sizeof bytes, value, base).ptr;
        const int written = static_cast<int>(end - bytes);
        m_length = std::max(written, minimumLength);
        m_units = m_text.GetBufferSetLength(m_length);
        std::fill(m_units, m_units + m_length - written, u'0');
        for (int k = 0; k < written; ++k) // to_chars writes lower-case letters
            m_units[m_length - written + k] =
                static_cast<char16_t>(bytes[k] >= 'a' ? bytes[k] - 'a' + 'A' : bytes[k]);
    }
    Counter(const Counter&) = delete; // m_units points into m_text
    Counter& operator=(const Counter&) = delete;

    const CString& Text() const { return m_text; }

    // Decimal: 0-9, growing by one unit when all digits carry.
    void StepDecimal() {
        char16_t& last = m_units[m_length - 1];
        if (last != u'9') { // nine values in ten
            ++last;
            return;
        }
        int k = m_length - 1;
        while (k >= 0 && m_units[k] == u'9') {
            m_units[k] = u'0';
            --k;
        }
        if (k >= 0) {
            ++m_units[k];
            return;
        }
        m_units = m_text.GetBufferSetLength(++m_length); // "99" -> "100"
        m_units[0] = u'1';
        m_units[m_length - 1] = u'0';
    }

    // Base 36: 0-9 then A-Z, a fixed number of digits.
    void StepBase36() {
        char16_t& last = m_units[m_length - 1];
        if (last != u'9' && last != u'Z') { // 34 values in 36
            ++last;
            return;
        }
        int k = m_length - 1;
        while (m_units[k] == u'Z') {
            m_units[k] = u'0';
            --k;
        }
        m_units[k] = m_units[k] == u'9' ? u'A' : static_cast<char16_t>(m_units[k] + 1);
    }

private:
    CString m_text;
    char16_t* m_units;
    int m_length;
};

std::atomic<uint64_t> nextChunk{0};
std::atomic<uint64_t> valuesDone{0};
std::atomic<uint64_t> firstFailure{kValueCount}; // kValueCount: none yet
std::atomic<unsigned> workersRunning{0};

// The dialog's two directions for one value; false when either text differs
// from the counters'.
bool ChainHolds(const CString& decimalText, const CString& base36) {
    const CString digits = ConvertDecimalTextToBase36(decimalText);
    return digits == base36 &&
           ConvertBase36TextToDecimal(digits, digits.GetLength()) == decimalText;
}

void RecordFailure(uint64_t value) {
    uint64_t known = firstFailure.load();
    while (value < known && !firstFailure.compare_exchange_weak(known, value)) {
    }
}

// The counters of the values being checked. The decimal text is counted
// twice: `decimal` for the value whose decimal text goes in, `decimalBack`
// for the one whose decimal text comes back, which trails it by one within a
// pair of values.
struct Counters {
    explicit Counters(uint64_t value)
        : decimal(value, 10, 1), base36(value, 36, 7), decimalBack(value, 10, 1) {}

    Counter decimal;
    Counter base36;
    Counter decimalBack;
};

// ChainHolds for the values `value` and `value` + 1, every step of it for
// each, but both values' first directions run before either's second. Each
// value's chain is one long line of dependent steps; this way the processor
// works on the next value's first direction while the digits of this one
// are still being made, instead of waiting for them (about 12 % less CPU
// time per value). Reports the smaller value that fails, if any; moves the
// counters on by two.
bool PairHolds(Counters& counters, uint64_t value) {
    const CString digits = ConvertDecimalTextToBase36(counters.decimal.Text());
    const bool forwardHolds = digits == counters.base36.Text();
    counters.decimal.StepDecimal();
    counters.base36.StepBase36();
    const CString nextDigits = ConvertDecimalTextToBase36(counters.decimal.Text());
    if (!forwardHolds ||
        !(ConvertBase36TextToDecimal(digits, digits.GetLength()) == counters.decimalBack.Text())) {
        RecordFailure(value);
        return false;
    }
    counters.decimalBack.StepDecimal();
    if (!(nextDigits == counters.base36.Text()) ||
        !(ConvertBase36TextToDecimal(nextDigits, nextDigits.GetLength()) ==
          counters.decimalBack.Text())) {
        RecordFailure(value + 1);
        return false;
    }
    counters.decimal.StepDecimal();
    counters.base36.StepBase36();
    counters.decimalBack.StepDecimal();
    return true;
}

void CheckChunks() {
    for (;;) {
        const uint64_t start = firstValue + nextChunk.fetch_add(kChunk);
        if (start >= endValue || firstFailure.load() < start)
            return;
        const uint64_t end = std::min(start + kChunk, endValue);
        Counters counters(start);
        uint64_t value = start;
        for (; end - value >= 2; value += 2)
            if (!PairHolds(counters, value))
                return;
        if (value < end && !ChainHolds(counters.decimal.Text(), counters.base36.Text())) {
            RecordFailure(value);
            return;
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
    const Counter decimal(value, 10, 1);
    const Counter base36(value, 36, 7);
    const CString digits = ConvertDecimalTextToBase36(decimal.Text());
    const CString back = ConvertBase36TextToDecimal(digits, digits.GetLength());
    std::printf("FAILED at value %llu: \"%s\" -> \"%s\" (expected \"%s\") -> \"%s\"\n",
                static_cast<unsigned long long>(value), Narrow(decimal.Text().View()).c_str(),
                Narrow(digits.View()).c_str(), Narrow(base36.Text().View()).c_str(),
                Narrow(back.View()).c_str());
}

// Reads FIRST and COUNT, when given; false when they are no range of values.
bool ReadRange(int argc, char** argv) {
    if (argc == 1)
        return true;
    if (argc != 3)
        return false;
    uint64_t count = 0;
    const std::string_view first(argv[1]);
    const std::string_view length(argv[2]);
    const auto firstRead = std::from_chars(first.data(), first.data() + first.size(), firstValue);
    const auto countRead = std::from_chars(length.data(), length.data() + length.size(), count);
    if (firstRead.ptr != first.data() + first.size() ||
        countRead.ptr != length.data() + length.size() || firstValue >= kValueCount ||
        count > kValueCount - firstValue)
        return false;
    endValue = firstValue + count;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!ReadRange(argc, argv)) {
        std::fprintf(stderr, "usage: exhaustive_check [FIRST COUNT]\n");
        return 2;
    }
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
            std::fprintf(stderr, "\r%5.1f%%",
                         100.0 * static_cast<double>(valuesDone.load()) /
                             static_cast<double>(endValue - firstValue));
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
    if (endValue - firstValue == kValueCount)
        std::printf("all %llu values hold in both directions",
                    static_cast<unsigned long long>(kValueCount));
    else
        std::printf("the %llu values from %llu hold in both directions",
                    static_cast<unsigned long long>(endValue - firstValue),
                    static_cast<unsigned long long>(firstValue));
    std::printf("; %.1f s wall, %.1f s CPU on %u threads\n", seconds, cpuSeconds, threadCount);
    return 0;
}
