// The link settings file as zeph-cli reads it: a line that is not applied is
// told with its place, and the command goes on with the other settings.
#include <gtest/gtest.h>

#include <string>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

class LinkConf : public test::CliLinkTest {};

TEST_F(LinkConf, ALineNotAppliedIsToldOnceAndTheRestApplies) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim("");
  folder.Write("mem.bin", image);
  const std::string file = folder / "config/zeph/link.conf";
  // Trailing comments on the lines that apply: were they part of the values,
  // the lock folder would not exist and no transfer would start.
  folder.Write("config/zeph/link.conf",
               "# the simulated keyboard\nVendorId=zzzz\nDriverSocket=" + Socket() +
                   "  # its service\nLockFolder=" + (folder / "locks") + " ; the test's own\n");
  const std::string told = file +
                           ":2: VendorId takes a hex number from 0 to ffff, not \"zzzz\"; the "
                           "line is not applied\n";

  const Result pull = Cli({"pull", folder / "back.tpl"});
  EXPECT_EQ(pull.exitCode, 0) << pull.errors;
  EXPECT_EQ(pull.errors, told);
  EXPECT_EQ(folder.Read("back.tpl"), image);

  // doctor tells it among its checks, with the fix, and nothing on standard error.
  const Result doctor = Cli({"doctor"});
  EXPECT_EQ(doctor.exitCode, 0) << doctor.errors;
  EXPECT_EQ(doctor.errors, "");
  EXPECT_NE(doctor.output.find("info  link settings from " + file +
                               ": VendorId=0d3d ProductId=0480 DriverSocket=" + Socket() +
                               " LockFolder=" + (folder / "locks") + "\n"),
            std::string::npos)
      << doctor.output;
  EXPECT_NE(doctor.output.find("FAIL  " + told.substr(0, told.size() - 1) +
                               " -- fix: correct the line or remove it"),
            std::string::npos)
      << doctor.output;

  // A command that talks to no keyboard reads no settings.
  const Result check = Cli({"check", folder / "shop.tpl"});
  EXPECT_EQ(check.exitCode, 0) << check.errors;
  EXPECT_EQ(check.errors, "");
}

}  // namespace
}  // namespace zeph
