// The editor's speed, each figure a ratio to its budget or to a reference run
// by the same program:
//   FullRepaint        the view's whole picture of the largest map into a
//                      memory bitmap; median_ms and x_budget (of 1 ms);
//   WindowRepaint      the same through the view's window, invalidated and
//                      painted at once; median_ms and x_budget (of 1 ms);
//   KeystrokeToRepaint a key press on the selected key through the window's
//                      key handling and the repaint it asks for; median_ms and
//                      x_budget (of a quarter of a frame, 4.2 ms);
//   StartToFirstPaint  the editor from its application objects to its first
//                      paint against a plain frame with the same menu, toolbar
//                      and status bar: ratio and x_budget (of 1.10), and the
//                      peak memory's peak_ratio and peak_x_budget (of 1.15).
// The editor runs in this process on an X server of its own; the start-up
// runs are separate processes of this program (bench/editor/FirstPaint.h).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/editor/AssertEnds.h"
#include "bench/editor/FirstPaint.h"
#include "bench/editor/Median.h"
#include "bench/editor/PaintWatch.h"
#include "editor/view/KeyState.h"
#include "editor/view/wx/ViewCanvas.h"
#include "models/KeyboardModel.h"
#include "tests/editor/EditorHome.h"
#include "tests/editor/EditorParts.h"
#include "tests/support/RecordingSink.h"

namespace {

using zeph::test::CloseEditor;
using zeph::test::Doc;
using zeph::test::Frame;
using zeph::test::Template;
using zeph::test::View;

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using zeph::bench::Median;

constexpr double kRepaintBudgetSeconds = 0.001;
constexpr double kKeystrokeBudgetSeconds = 1.0 / 60 / 4;
constexpr double kStartBudgetRatio = 1.10;
constexpr double kPeakMemoryBudgetRatio = 1.15;
// MT0230 has the most positions of the catalogue: 176.
constexpr int kLargestMapModel = zeph::kMt0230;

// X11 hardware codes (the Linux input code plus 8) of the keys pressed.
constexpr std::uint32_t kHardwareA = 38;
constexpr std::uint32_t kHardwareBackspace = 22;

// Lets the editor handle what is waiting.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

// Paints what the window has invalidated and waits until a paint of it has
// run; false when none came.
bool RepaintNow(wxWindow& window, const zeph::bench::PaintWatch& watch) {
  const long before = watch.Count();
  window.Update();
  const auto end = Clock::now() + std::chrono::seconds(1);
  while (watch.Count() == before && Clock::now() < end)
    wxTheApp->Yield(true);
  return watch.Count() != before;
}

zeph::bench::PaintWatch CanvasPaints() {
  return zeph::bench::PaintWatch(
      [](const wxObject* object) { return object == &Frame().Canvas(); });
}

// MT0230's map with its keys in turn blank, as loaded and edited, and a key
// in the middle of the map selected by a click on it. Empty when the map is
// not so.
std::string ShowLargestMap() {
  Doc().Modify(false);
  if (Template().TypeCode() != kLargestMapModel)
    View().SwitchModel(kLargestMapModel);
  zeph::TemplateDocument& document = Template();
  const zeph::KeyLayout& layout = document.Layout();
  // Every third key as loaded, every third one edited after, the rest blank.
  const auto keyAt = [&layout](int position) {
    return layout.keyNumber[static_cast<std::size_t>(position)];
  };
  zeph::KeyTexts loaded{};
  for (int position = 1; position < document.KeyCount(); position += 3)
    loaded[static_cast<std::size_t>(keyAt(position))] = "k" + std::to_string(position);
  zeph::TemplateImage image = document.Image();
  zeph::BuildImage(loaded, image, document.TypeCode());
  zeph::test::RecordingSink ignored;
  document.Open(image, ignored);
  for (int position = 2; position < document.KeyCount(); position += 3)
    document.SetKeyText(keyAt(position), "k" + std::to_string(position));
  int states[3] = {0, 0, 0};
  for (int position = 0; position < document.KeyCount(); ++position)
    ++states[static_cast<int>(zeph::KeyStateOf(document, keyAt(position)))];
  const int selected = document.KeyCount() / 2 + 1;
  const zeph::KeyRect& r = layout.rect[static_cast<std::size_t>(selected)];
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(wxPoint(r.left + r.width / 2, r.top + r.height / 2));
  click.SetEventObject(&Frame().Canvas());
  Frame().Canvas().ProcessWindowEvent(click);
  Frame().Canvas().Refresh();
  Pump();
  if (document.KeyCount() != 176)
    return "the largest map has " + std::to_string(document.KeyCount()) + " keys";
  if (states[0] == 0 || states[1] == 0 || states[2] == 0)
    return "the map's keys are not in all three states";
  if (View().Editor().Fields().selectedPosition != selected)
    return "the click did not select the key";
  return {};
}

void ReportRepaint(benchmark::State& state, const std::vector<double>& samples,
                   double budgetSeconds) {
  const double median = Median(samples);
  state.counters["median_ms"] = median * 1000;
  state.counters["x_budget"] = median / budgetSeconds;
}

void FullRepaint(benchmark::State& state) {
  if (const std::string why = ShowLargestMap(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const wxSize size = ViewCanvas::PictureSize();
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    View().OnDraw(&dc);
    const Seconds took = Clock::now() - start;
    state.SetIterationTime(took.count());
    samples.push_back(took.count());
  }
  ReportRepaint(state, samples, kRepaintBudgetSeconds);
}
BENCHMARK(FullRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void WindowRepaint(benchmark::State& state) {
  if (const std::string why = ShowLargestMap(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const zeph::bench::PaintWatch paints = CanvasPaints();
  ViewCanvas& canvas = Frame().Canvas();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    canvas.Refresh();
    const bool painted = RepaintNow(canvas, paints);
    const Seconds took = Clock::now() - start;
    if (!painted) {
      state.SkipWithError("the window was not painted");
      return;
    }
    state.SetIterationTime(took.count());
    samples.push_back(took.count());
  }
  ReportRepaint(state, samples, kRepaintBudgetSeconds);
}
BENCHMARK(WindowRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A key event as the toolkit delivers it to the view's window.
wxKeyEvent KeyEvent(wxEventType type, int keyCode, wxChar character, std::uint32_t hardwareCode) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.m_uniChar = character;
  event.m_rawFlags = hardwareCode;
  event.SetEventObject(&Frame().Canvas());
  return event;
}

// Presses in turn "a" and Backspace on the selected key, so its text stays
// short; each press is timed to the end of the repaint it asked for.
void KeystrokeToRepaint(benchmark::State& state) {
  if (const std::string why = ShowLargestMap(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const zeph::bench::PaintWatch paints = CanvasPaints();
  ViewCanvas& canvas = Frame().Canvas();
  canvas.SetFocus();
  Pump();
  std::vector<double> samples;
  bool typing = true;
  for (auto _ : state) {
    const int keyCode = typing ? int{'A'} : int{WXK_BACK};
    const wxChar character = typing ? wxChar('a') : wxChar(WXK_BACK);
    const std::uint32_t hardwareCode = typing ? kHardwareA : kHardwareBackspace;
    const std::size_t length = View().Editor().SelectedText().size();
    wxKeyEvent down = KeyEvent(wxEVT_KEY_DOWN, keyCode, character, hardwareCode);
    const auto start = Clock::now();
    canvas.ProcessWindowEvent(down);
    const bool painted = RepaintNow(canvas, paints);
    const Seconds took = Clock::now() - start;
    wxKeyEvent up = KeyEvent(wxEVT_KEY_UP, keyCode, character, hardwareCode);
    canvas.ProcessWindowEvent(up);
    const std::size_t expected = typing ? length + 1 : length - 1;
    if (!painted || View().Editor().SelectedText().size() != expected) {
      state.SkipWithError(painted ? "the key press did not edit the selected key"
                                  : "the key press asked for no repaint");
      return;
    }
    state.SetIterationTime(took.count());
    samples.push_back(took.count());
    typing = !typing;
  }
  ReportRepaint(state, samples, kKeystrokeBudgetSeconds);
}
BENCHMARK(KeystrokeToRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::string BenchProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Each round starts both programs, in alternating order, so neither always
// meets the warmer caches.
void StartToFirstPaint(benchmark::State& state) {
  const std::string program = BenchProgram();
  const std::string folder = std::filesystem::current_path().string();
  std::vector<double> editorSeconds, frameSeconds, editorPeak, framePeak;
  bool editorFirst = true;
  for (auto _ : state) {
    std::string error;
    std::optional<zeph::bench::FirstPaint> editor, frame;
    if (!editorFirst)
      frame = zeph::bench::MeasureFirstPaint(program, zeph::bench::kMinimalFrame, folder, error);
    editor = zeph::bench::MeasureFirstPaint(program, zeph::bench::kEditor, folder, error);
    if (editorFirst)
      frame = zeph::bench::MeasureFirstPaint(program, zeph::bench::kMinimalFrame, folder, error);
    if (!editor || !frame) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(editor->seconds);
    editorSeconds.push_back(editor->seconds);
    frameSeconds.push_back(frame->seconds);
    editorPeak.push_back(editor->peakKilobytes);
    framePeak.push_back(frame->peakKilobytes);
    editorFirst = !editorFirst;
  }
  const double ratio = Median(editorSeconds) / Median(frameSeconds);
  const double peakRatio = Median(editorPeak) / Median(framePeak);
  state.counters["editor_ms"] = Median(editorSeconds) * 1000;
  state.counters["frame_ms"] = Median(frameSeconds) * 1000;
  state.counters["ratio"] = ratio;
  state.counters["x_budget"] = ratio / kStartBudgetRatio;
  state.counters["editor_peak_MiB"] = Median(editorPeak) / 1024;
  state.counters["frame_peak_MiB"] = Median(framePeak) / 1024;
  state.counters["peak_ratio"] = peakRatio;
  state.counters["peak_x_budget"] = peakRatio / kPeakMemoryBudgetRatio;
}
BENCHMARK(StartToFirstPaint)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]).rfind(zeph::bench::kFirstPaintOption, 0) == 0)
    return zeph::bench::RunFirstPaint(
        std::string_view(argv[1]).substr(zeph::bench::kFirstPaintOption.size()));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;

  zeph::test::EditorHome home;
  if (!home.Ready()) {
    std::fprintf(stderr, "no X server could be started\n");
    return 1;
  }
  wxSetAssertHandler(zeph::bench::EndOnAssert);
  if (!zeph::test::StartEditorInProcess(argv[0])) {
    std::fprintf(stderr, "the editor did not start\n");
    return 1;
  }
  {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    Pump();
    benchmark::RunSpecifiedBenchmarks();
    CloseEditor();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  benchmark::Shutdown();
  return 0;
}
