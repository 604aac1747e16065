#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/HidBackend.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

// Whether a failed open was for lack of permission decides between "no
// keyboard" and the message that names the udev rule.
TEST(HidapiBackend, FailedOpensSayWhy) {
  HidapiBackend backend;
  std::vector<HidDeviceEntry> devices{{"stale", 1, 2, {}, {}}};
  EXPECT_TRUE(backend.Enumerate(devices));
  for (const HidDeviceEntry& device : devices)
    EXPECT_NE(device.path, "stale");

  test::TempFolder folder;
  HidOpenError error = HidOpenError::None;
  EXPECT_EQ(backend.Open(folder / "missing", error), nullptr);
  EXPECT_EQ(error, HidOpenError::Failed);

  // A node this user may not open. (Only for a user that permissions bind:
  // hidapi must not be handed a file it can open that is not a HID device.)
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not bind this user";
  folder.Write("locked", "x");
  ASSERT_EQ(::chmod((folder / "locked").c_str(), 0), 0);
  error = HidOpenError::None;
  EXPECT_EQ(backend.Open(folder / "locked", error), nullptr);
  EXPECT_EQ(error, HidOpenError::PermissionDenied);
}

}  // namespace
}  // namespace zeph
