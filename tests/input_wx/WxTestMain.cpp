// Runs the tests inside a wx application on an X server of its own.
#include "tests/support/WxTestMain.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

class TestApp : public wxApp {
 public:
  // No command line of its own to read.
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  return zeph::test::RunWxTests(argc, argv);
}
