/*
 * Times a program's start up to its first client-area paint, with the work split between two
 * processes. MeasureFirstPaint starts the bench program again as a child, where RunFirstPaint
 * performs the toolkit's start-up steps by hand so that it can run its own event loop and stop it
 * at the paint. The child's two numbers come back through a file in the given folder, and its
 * error output through a second one. Closing the window and cleaning up the toolkit come after the
 * measurement.
 */
#include "bench/editor/FirstPaint.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/editor/AssertEnds.h"
#include "bench/editor/MinimalFrame.h"
#include "bench/editor/PaintWatch.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/SingleDocManager.h"
#include "editor/view/wx/ViewCanvas.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingSink.h"

namespace zeph::bench {
namespace {

// Limits the child's event loop. The parent waits twice as long, 40 s, so the child can report a
// missing paint itself first.
constexpr int kGiveUpMilliseconds = 20000;

// The peak resident memory of this process so far, in kilobytes; 0 if unknown.
double PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number is followed by its unit, where stod stops: "VmHWM:   51200 kB" gives 51200.
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stod(line.substr(6));
  }
  return 0;
}

// Closes the started program without a question.
void Close(bool editor) {
  if (editor)
    wxGetApp().DocManager().CloseDocuments(true);
  if (wxWindow* frame = wxTheApp->GetTopWindow())
    frame->Destroy();
  // Destroy only queues a top-level window for deletion, and no event loop runs any more, so the
  // queue is emptied here.
  wxTheApp->ProcessPendingEvents();
}

}  // namespace

int RunFirstPaint(std::string_view program) {
  const bool editor = program == kEditor;
  if (!editor && program != kMinimalFrame) {
    std::fprintf(stderr, "unknown program for %.*s: %.*s\n",
                 static_cast<int>(kFirstPaintOption.size()), kFirstPaintOption.data(),
                 static_cast<int>(program.size()), program.data());
    return 2;
  }

  wxSetAssertHandler(EndOnAssert);
  const auto start = std::chrono::steady_clock::now();
  // The toolkit owns the application object and deletes it in wxEntryCleanup.
  // The editor's messages (no keyboard here) are kept instead of shown.
  if (editor)
    wxApp::SetInstance(new CZEPHApp(std::make_unique<test::RecordingSink>()));
  else
    wxApp::SetInstance(new MinimalFrameApp());
  int argc = 1;
  char name[] = "first-paint";
  char* argv[] = {name, nullptr};
  // The application object must be set by now, or the toolkit would create one of its own.
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "the toolkit did not start\n");
    return 1;
  }

  int result = 0;
  {
    // This scope ends the loop, the event filter and the timer before wxEntryCleanup.
    wxEventLoop loop;
    bool painted = false;
    const PaintWatch::Matches clientArea = [editor](const wxObject* object) {
      return editor ? dynamic_cast<const ViewCanvas*>(object) != nullptr
                    : dynamic_cast<const MinimalClientArea*>(object) != nullptr;
    };
    // The loop ends once the paint's handlers have run.
    PaintWatch watch(clientArea, [&painted, &loop] {
      painted = true;
      // A paint may already arrive inside CallOnInit, before the loop runs; painted then keeps the
      // loop from being started at all.
      if (loop.IsRunning())
        loop.ScheduleExit();
    });
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });

    if (!wxTheApp->CallOnInit()) {
      std::fprintf(stderr, "the program did not start\n");
      result = 1;
    } else {
      if (!painted) {
        giveUp.StartOnce(kGiveUpMilliseconds);
        loop.Run();
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      // Read before Close, whose own work could still raise the peak.
      const double peak = PeakKilobytes();
      if (painted) {
        std::printf("%.6f %.0f\n", took.count(), peak);
        std::fflush(stdout);
      } else {
        std::fprintf(stderr, "no paint within %d ms\n", kGiveUpMilliseconds);
        result = 1;
      }
      Close(editor);
    }
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

std::optional<FirstPaint> MeasureFirstPaint(const std::string& benchProgram,
                                            std::string_view program, const std::string& folder,
                                            std::string& error) {
  const std::string output = folder + "/first-paint.out";
  const std::string errors = folder + "/first-paint.err";
  test::ChildProcess child({{benchProgram, std::string(kFirstPaintOption) + std::string(program)},
                            {},
                            folder,
                            output,
                            errors});
  const std::optional<int> code = child.Wait(std::chrono::milliseconds(2 * kGiveUpMilliseconds));
  std::ifstream in(output);
  FirstPaint measured;
  // A killed child has no code, which never equals 0. Output "0.412345 51200" gives 0.412345 s and
  // 51200 kB.
  if (code == 0 && (in >> measured.seconds >> measured.peakKilobytes))
    return measured;
  std::ifstream why(errors);
  std::ostringstream text;
  text << why.rdbuf();
  // Exit code 1 means a failed start or no paint, 2 an unknown program, 3 a toolkit assertion.
  error = std::string(program) + " did not report a first paint (exit " +
          (code ? std::to_string(*code) : std::string("none, killed")) + "): " + text.str();
  return std::nullopt;
}

}  // namespace zeph::bench
