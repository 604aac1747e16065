#pragma once

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <thread>

namespace zeph::test {

// Lets the toolkit deliver its events until the condition holds or time runs out.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zeph::test
