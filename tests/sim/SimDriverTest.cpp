/*
 * Runs the simulated driver connector against a KeyboardSim, first alone and then beneath the
 * CKBIO link, which must open the driver before it moves packages. Test and connector share the
 * keyboard, so faults set on it change the link's answers and written bytes show in its memory.
 */
#include <gtest/gtest.h>

#include "link/CKBIO.h"
#include "sim/SimDriver.h"

namespace zeph::sim {
namespace {

std::optional<OsVersion> NtVersion() {
  return OsVersion{kPlatformNt, 10, 0};
}

TEST(SimDriverConnector, AnUnreachableDriverGivesNoChannel) {
  KeyboardSim keyboard;
  SimDriverConnector connector(keyboard);
  EXPECT_NE(connector.Open(), nullptr);
  keyboard.Faults().driverStatus = 2;
  EXPECT_EQ(connector.Open(), nullptr);
  // The refused attempt counts too.
  EXPECT_EQ(connector.Opens(), 2);
}

TEST(SimDriverConnector, GivesThePortDriverLinkItsThreeStatusAnswers) {
  for (int status : {0, 1, 2}) {
    auto keyboard = std::make_shared<KeyboardSim>();
    keyboard->Faults().driverStatus = status;
    SimDriverConnector connector(keyboard);
    CKBIO link(connector, &NtVersion);
    ASSERT_TRUE(link.OpenDriver());
    EXPECT_EQ(link.QueryStatus(), status);
  }
}

TEST(SimDriverConnector, CarriesPackagesForThePortDriverLink) {
  auto keyboard = std::make_shared<KeyboardSim>();
  SimDriverConnector connector(keyboard);
  CKBIO link(connector, &NtVersion);
  ASSERT_TRUE(link.OpenDriver());
  for (int n = 0; n < kPackageCount; ++n) {
    std::array<std::uint8_t, kDriverPackageSize> package;
    package.fill(static_cast<std::uint8_t>(n + 1));
    ASSERT_TRUE(link.WriteBlock(static_cast<std::uint8_t>(n), package.data())) << n;
  }
  link.EndWrite();
  // Package n is filled with n + 1, so package 40 holds 41 and package 63 reads back as 64; a
  // mixed-up package number would show.
  EXPECT_EQ(keyboard->Memory()[40 * kPackageSize + 9], 41);
  EXPECT_EQ(keyboard->EndWriteCalls(), 1);
  std::array<std::uint8_t, kDriverPackageSize> package{};
  ASSERT_TRUE(link.ReadBlock(63, package.data()));
  EXPECT_EQ(package[31], 64);
}

}  // namespace
}  // namespace zeph::sim
