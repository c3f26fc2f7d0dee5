// The conversion core against std::to_chars / std::from_chars on the same
// inputs: 1024 values spread over the 32-bit range, as decimal text and as
// seven base-36 digits.

#include "convert/base36.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

struct Inputs {
    std::vector<uint32_t> values;
    std::vector<CString> decimalTexts;
    std::vector<std::string> decimalBytes;
    std::vector<CString> base36Texts;
    std::vector<std::string> base36Bytes;
};

const Inputs& GetInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(36);
        for (int i = 0; i < 1024; ++i) {
            const uint32_t value = static_cast<uint32_t>(random());
            in.values.push_back(value);
            in.decimalTexts.push_back(DecimalText(value));
            in.decimalBytes.push_back(std::to_string(value));
            in.base36Texts.push_back(DecimalToBase36(value));
            const auto view = in.base36Texts.back().View();
            in.base36Bytes.emplace_back(view.begin(), view.end());
        }
        return in;
    }();
    return inputs;
}

template <typename Operation> void RunOverInputs(benchmark::State& state, Operation operation) {
    const size_t count = GetInputs().values.size();
    size_t i = 0;
    for (auto _ : state) {
        operation(i);
        if (++i == count)
            i = 0;
    }
}

void BM_DecimalToBase36(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) { benchmark::DoNotOptimize(DecimalToBase36(in.values[i])); });
}

void BM_ToChars_Base36(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        char buffer[16];
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 16, in.values[i], 36));
        benchmark::DoNotOptimize(buffer);
    });
}

void BM_Base36ToDecimal(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        benchmark::DoNotOptimize(Base36ToDecimal(in.base36Texts[i], 7));
    });
}

void BM_FromChars_Base36(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        const std::string& text = in.base36Bytes[i];
        int64_t value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value, 36));
        benchmark::DoNotOptimize(value);
    });
}

void BM_ParseDecimalText(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        benchmark::DoNotOptimize(ParseDecimalText(in.decimalTexts[i]));
    });
}

void BM_FromChars_Base10(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        const std::string& text = in.decimalBytes[i];
        uint32_t value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    });
}

void BM_IsBase36Text(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        benchmark::DoNotOptimize(IsBase36Text(in.base36Texts[i], 7));
    });
}

void BM_DecimalText(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) { benchmark::DoNotOptimize(DecimalText(in.values[i])); });
}

// The two directions as the dialog runs them, text in and text out.
void BM_Direction_DecimalToBase36(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        benchmark::DoNotOptimize(ConvertDecimalTextToBase36(in.decimalTexts[i]));
    });
}

void BM_Direction_Base36ToDecimal(benchmark::State& state) {
    const auto& in = GetInputs();
    RunOverInputs(state, [&](size_t i) {
        benchmark::DoNotOptimize(ConvertBase36TextToDecimal(in.base36Texts[i], 7));
    });
}

BENCHMARK(BM_DecimalToBase36);
BENCHMARK(BM_ToChars_Base36);
BENCHMARK(BM_Base36ToDecimal);
BENCHMARK(BM_FromChars_Base36);
BENCHMARK(BM_ParseDecimalText);
BENCHMARK(BM_FromChars_Base10);
BENCHMARK(BM_IsBase36Text);
BENCHMARK(BM_DecimalText);
BENCHMARK(BM_Direction_DecimalToBase36);
BENCHMARK(BM_Direction_Base36ToDecimal);

} // namespace

BENCHMARK_MAIN();
