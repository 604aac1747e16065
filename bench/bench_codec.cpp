// The codec runs on every save, every keyboard transfer and every paint (the space count): a
// full template should cost microseconds. Each benchmark processes one full key area; compare
// them with the reference pass, a plain scan over the same 1968 bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "template/KeyCodec.h"
#include "template/TemplateImage.h"

namespace {

constexpr int kTypeCode = 2013;

// Key contents as a shop would program them: typed text with function codes, or scan code
// sequences. The texts repeat until the key area is full.
const char* const kAsciiTexts[] = {
    "Coffee[CR]", "[Caps]Tea[Separator]Large[CR]", "[[Total]][Delay5]", "PLU 1234[CR]", "x",
};
const char* const kScanTexts[] = {
    "[F1][Delay5][Separator][A]",   "[Ctrl][C][PrintScreen]", "[Home][End][PageUp][PageDown]",
    "[VolumeUp][Mute][PauseBreak]", "[Q][W][E][Enter]",
};

template <std::size_t N>
zeph::KeyTexts FullTemplate(const char* const (&pattern)[N]) {
  zeph::KeyTexts texts{};
  for (int round = 0;; ++round) {
    for (int key = 0; key < zeph::kKeyCount; ++key) {
      const std::string before = texts[key];
      texts[key] += pattern[(key + round) % N];
      if (zeph::SpaceLeft(texts) < 0) {
        texts[key] = before;
        return texts;
      }
    }
  }
}

zeph::KeyTexts TemplateFor(const benchmark::State& state) {
  return state.range(0) == 0 ? FullTemplate(kAsciiTexts) : FullTemplate(kScanTexts);
}

void SetLabels(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "ascii" : "scan");
  state.SetBytesProcessed(state.iterations() * zeph::kKeyAreaSize);
}

void BM_ReferenceScan(benchmark::State& state) {
  zeph::KeyTexts texts = TemplateFor(state);
  zeph::TemplateImage image;
  zeph::ResetImage(image, kTypeCode);
  zeph::BuildImage(texts, image, kTypeCode);
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.bytes.data());
    benchmark::DoNotOptimize(
        std::count(image.bytes.begin(), image.bytes.begin() + zeph::kKeyAreaSize, 0x00));
  }
  SetLabels(state);
}

void BM_BuildImage(benchmark::State& state) {
  zeph::KeyTexts texts = TemplateFor(state);
  zeph::TemplateImage image;
  zeph::ResetImage(image, kTypeCode);
  for (auto _ : state) {
    zeph::BuildImage(texts, image, kTypeCode);
    benchmark::DoNotOptimize(image.bytes.data());
  }
  SetLabels(state);
}

void BM_DecodeImage(benchmark::State& state) {
  zeph::KeyTexts texts = TemplateFor(state);
  zeph::TemplateImage image;
  zeph::ResetImage(image, kTypeCode);
  zeph::BuildImage(texts, image, kTypeCode);
  zeph::KeyTexts decoded;
  for (auto _ : state) {
    zeph::DecodeImage(image, decoded, kTypeCode);
    benchmark::DoNotOptimize(decoded.data());
  }
  if (decoded != texts)
    state.SkipWithError("the template did not read back");
  SetLabels(state);
}

void BM_SpaceLeft(benchmark::State& state) {
  const zeph::KeyTexts texts = TemplateFor(state);
  zeph::KeyFlags blank;
  for (auto _ : state)
    benchmark::DoNotOptimize(zeph::SpaceLeft(texts, blank));
  SetLabels(state);
}

BENCHMARK(BM_ReferenceScan)->Arg(0)->Arg(1);
BENCHMARK(BM_BuildImage)->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeImage)->Arg(0)->Arg(1);
BENCHMARK(BM_SpaceLeft)->Arg(0)->Arg(1);

}  // namespace
