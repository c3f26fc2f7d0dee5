// The conversion core against std::to_chars / std::from_chars on the same
// inputs: 32-bit values as decimal text and as seven base-36 digits.
//
// Each row runs twice. "random" walks through 65,536 random values once per
// 65,536 iterations, so the branch predictor cannot learn them; "cyclic"
// repeats 16 of them, which it can, for contrast.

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
    std::vector<std::string> decimalBytes; // the same digits as 8-bit text
    std::vector<CString> base36Texts;
    std::vector<std::string> base36Bytes;
};

Inputs MakeInputs(size_t count) {
    Inputs in;
    std::mt19937 random(36);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t value = static_cast<uint32_t>(random());
        in.values.push_back(value);
        in.decimalTexts.push_back(DecimalText(value));
        in.decimalBytes.push_back(std::to_string(value));
        in.base36Texts.push_back(DecimalToBase36(value));
        const auto view = in.base36Texts.back().View();
        in.base36Bytes.emplace_back(view.begin(), view.end());
    }
    return in;
}

const Inputs& RandomInputs() {
    static const Inputs inputs = MakeInputs(65536);
    return inputs;
}

const Inputs& CyclicInputs() {
    static const Inputs inputs = MakeInputs(16);
    return inputs;
}

// Runs Operation(inputs, i) once per iteration, stepping i through the inputs.
template <void (*Operation)(const Inputs&, size_t)>
void RunOverInputs(benchmark::State& state, const Inputs& in) {
    const size_t count = in.values.size();
    size_t i = 0;
    for (auto _ : state) {
        Operation(in, i);
        if (++i == count)
            i = 0;
    }
}

void DecimalToBase36Row(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(DecimalToBase36(in.values[i]));
}

void ToCharsBase36Row(const Inputs& in, size_t i) {
    char buffer[16];
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 16, in.values[i], 36));
    benchmark::DoNotOptimize(buffer);
}

void Base36ToDecimalRow(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(Base36ToDecimal(in.base36Texts[i], 7));
}

void FromCharsBase36Row(const Inputs& in, size_t i) {
    const std::string& text = in.base36Bytes[i];
    int64_t value = 0;
    benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value, 36));
    benchmark::DoNotOptimize(value);
}

void ParseDecimalTextRow(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(ParseDecimalText(in.decimalTexts[i]));
}

void FromCharsBase10Row(const Inputs& in, size_t i) {
    const std::string& text = in.decimalBytes[i];
    uint32_t value = 0;
    benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
    benchmark::DoNotOptimize(value);
}

void IsBase36TextRow(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(IsBase36Text(in.base36Texts[i], 7));
}

void DecimalTextRow(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(DecimalText(in.values[i]));
}

// The two directions as the dialog runs them, text in and text out.
void DirectionDecimalToBase36Row(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(ConvertDecimalTextToBase36(in.decimalTexts[i]));
}

void DirectionBase36ToDecimalRow(const Inputs& in, size_t i) {
    benchmark::DoNotOptimize(ConvertBase36TextToDecimal(in.base36Texts[i], 7));
}

// Registers NAME/random and NAME/cyclic.
template <void (*Operation)(const Inputs&, size_t)> void Register(const std::string& name) {
    benchmark::RegisterBenchmark((name + "/random").c_str(), [](benchmark::State& state) {
        RunOverInputs<Operation>(state, RandomInputs());
    });
    benchmark::RegisterBenchmark((name + "/cyclic").c_str(), [](benchmark::State& state) {
        RunOverInputs<Operation>(state, CyclicInputs());
    });
}

// Each of ours next to the standard library's, so that a ratio compares
// neighbours of one run.
const bool kRegistered = [] {
    Register<DecimalToBase36Row>("BM_DecimalToBase36");
    Register<ToCharsBase36Row>("BM_ToChars_Base36");
    Register<Base36ToDecimalRow>("BM_Base36ToDecimal");
    Register<FromCharsBase36Row>("BM_FromChars_Base36");
    Register<ParseDecimalTextRow>("BM_ParseDecimalText");
    Register<FromCharsBase10Row>("BM_FromChars_Base10");
    Register<IsBase36TextRow>("BM_IsBase36Text");
    Register<DecimalTextRow>("BM_DecimalText");
    Register<DirectionDecimalToBase36Row>("BM_Direction_DecimalToBase36");
    Register<DirectionBase36ToDecimalRow>("BM_Direction_Base36ToDecimal");
    return true;
}();

} // namespace

BENCHMARK_MAIN();
