#include "platform/StopSignals.h"

#include <windows.h>

#include <mutex>

#include "platform/windows/UniqueHandle.h"

namespace zeph {
namespace {

// How long a closing console's handler holds the process for the write to
// end: the system ends the process itself some seconds after the close.
constexpr DWORD kCloseGraceMs = 4000;

// One holder's stops: the console's handler sets stop and, when the console
// closes, waits for finished, which the holder sets as it goes.
struct StopState {
  UniqueHandle stop{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  UniqueHandle finished{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  StopState* outer = nullptr;  // the holder that was there before
};

// The console calls its handlers on a thread of its own, which reaches the
// innermost holder only through here.
struct StopRegistry {
  std::mutex lock;
  StopState* current = nullptr;  // guarded by lock
};

StopRegistry& Registry() {
  static StopRegistry registry;
  return registry;
}

BOOL WINAPI OnConsoleStop(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
    return FALSE;
  StopRegistry& registry = Registry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.current == nullptr)
    return FALSE;
  ::SetEvent(registry.current->stop.Get());
  // The process ends as soon as this returns: the package in flight gets
  // its time first. The holder sets finished before it takes the lock.
  if (event == CTRL_CLOSE_EVENT)
    ::WaitForSingleObject(registry.current->finished.Get(), kCloseGraceMs);
  return TRUE;
}

}  // namespace

struct StopSignals::Masks {
  StopState state;
};

// A process started to ignore Ctrl+C (a background job, or one started in a
// process group of its own) is not called for it at all: the stop stays
// ignored without a look here.
StopSignals::StopSignals() : masks_(std::make_unique<Masks>()) {
  StopRegistry& registry = Registry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  masks_->state.outer = registry.current;
  registry.current = &masks_->state;
  if (masks_->state.outer == nullptr)
    ::SetConsoleCtrlHandler(&OnConsoleStop, TRUE);
}

StopSignals::~StopSignals() {
  ::SetEvent(masks_->state.finished.Get());
  StopRegistry& registry = Registry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  registry.current = masks_->state.outer;
  if (registry.current == nullptr)
    ::SetConsoleCtrlHandler(&OnConsoleStop, FALSE);
}

// Each stop is told once, as a signal is taken once on POSIX.
bool StopSignals::Arrived(int waitMs) {
  const DWORD wait = waitMs > 0 ? static_cast<DWORD>(waitMs) : 0;
  if (::WaitForSingleObject(masks_->state.stop.Get(), wait) != WAIT_OBJECT_0)
    return false;
  ::ResetEvent(masks_->state.stop.Get());
  return true;
}

}  // namespace zeph
