#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

namespace zeph::test {

// The body of a test program whose tests open windows: the test application
// (set up by the program's wxIMPLEMENT_APP_NO_MAIN) runs on an X server of its own.
inline int RunWxTests(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();

  const TempFolder folder;
  const XvfbDisplay display(folder.Path().string());
  if (!display.Ready()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  display.UseInThisProcess();

  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wx did not start\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

}  // namespace zeph::test
