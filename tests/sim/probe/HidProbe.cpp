// hidsim_probe list | write IMAGE [--close] | read OUT
// Talks to keyboards through the plain hidapi calls: lists every device,
// writes a 2048-byte image into the first keyboard (leaving it open, as a
// program that ends without closing would; or with --close closing it and
// ending without any cleanup at exit), or reads the keyboard's memory into a
// file.

#include <hidapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "link/CUSBport.h"
#include "link/HidReport.h"

namespace {

// Keeps the low 8 bits of each character, so U+00E9 becomes the single byte 0xE9, and anything
// above U+00FF loses its upper part. A null pointer, which hidapi may give for a missing string,
// becomes an empty string.
std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; text != nullptr && *text != L'\0'; ++text)
    narrow.push_back(static_cast<char>(*text & 0xFF));
  return narrow;
}

int List() {
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* info = list; info != nullptr; info = info->next) {
    std::printf("%s %04x:%04x listed=\"%s\"", info->path, info->vendor_id, info->product_id,
                Narrow(info->product_string).c_str());
    hid_device* device = hid_open_path(info->path);
    if (device == nullptr) {
      // The error number is read directly after the failed open. A call placed between the two
      // could overwrite it and turn "denied" into "failed".
      std::printf(" %s\n", errno == EACCES ? "denied" : "failed");
      continue;
    }
    wchar_t product[256] = {};
    wchar_t manufacturer[256] = {};
    const hid_device_info* own = hid_get_device_info(device);
    // One failing query is enough to report the device as mute, and it is still closed below.
    if (hid_get_product_string(device, product, 256) != 0 ||
        hid_get_manufacturer_string(device, manufacturer, 256) != 0 || own == nullptr) {
      std::printf(" mute\n");
    } else {
      std::printf(" product=\"%s\" manufacturer=\"%s\" ids=%04x:%04x release=%04x\n",
                  Narrow(product).c_str(), Narrow(manufacturer).c_str(), own->vendor_id,
                  own->product_id, own->release_number);
    }
    hid_close(device);
  }
  hid_free_enumeration(list);
  std::printf("end\n");
  return 0;
}

// Opens the first device whose product starts with the prefix and which lets itself be opened;
// when an open fails, the search goes on with the next match. The caller owns the handle, and on
// null the reason has already been printed.
hid_device* OpenKeyboard() {
  hid_device_info* list = hid_enumerate(0, 0);
  hid_device* device = nullptr;
  for (const hid_device_info* info = list; info != nullptr && device == nullptr;
       info = info->next) {
    if (Narrow(info->product_string).rfind(zeph::kProductPrefix, 0) == 0)
      device = hid_open_path(info->path);
  }
  // The paths belong to the list, so it may be freed only after the last open.
  hid_free_enumeration(list);
  if (device == nullptr)
    std::fprintf(stderr, "no keyboard: %s\n", Narrow(hid_error(nullptr)).c_str());
  return device;
}

// A send counts only when hidapi reports the full length, so a shortened transfer is a failure
// too.
bool Send(hid_device* device, const zeph::HidReport& report) {
  return hid_send_feature_report(device, report.data(), report.size()) ==
         static_cast<int>(report.size());
}

int Fail(hid_device* device, int package) {
  std::fprintf(stderr, "package %d failed: %s\n", package, Narrow(hid_error(device)).c_str());
  return 1;
}

// Returns the exit code: 2 for an unusable image, 1 for trouble with the keyboard. The size is
// checked before a device is opened, so a wrong file changes nothing. A file that cannot be opened
// reads as empty and ends in the same message.
int Write(const char* imagePath, bool close) {
  std::ifstream in(imagePath, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (image.size() != 2048) {
    std::fprintf(stderr, "%s: not a 2048-byte image\n", imagePath);
    return 2;
  }
  hid_device* device = OpenKeyboard();
  if (device == nullptr)
    return 1;
  for (int n = 0; n < zeph::kPackageCount; ++n) {
    const auto* package = reinterpret_cast<const std::uint8_t*>(image.data()) + n * 32;
    if (!Send(device,
              zeph::CommandReport(zeph::kWritePackageCommand, static_cast<std::uint8_t>(n))))
      return Fail(device, n);
    for (const zeph::HidReport& report : zeph::EncodeWriteReports(package)) {
      if (!Send(device, report))
        return Fail(device, n);
    }
    // One answer is fetched after each package, and only the success of the call matters; its
    // content is ignored.
    zeph::HidReport poll{};
    if (hid_get_feature_report(device, poll.data(), poll.size()) < 0)
      return Fail(device, n);
  }
  std::printf("wrote 64\n");
  if (close) {
    hid_close(device);
    // Ends at once, with no cleanup at exit: only what the close did remains.
    std::fflush(stdout);
    // This exit does not flush the output buffers, so without the flush before it the line "wrote
    // 64" could be lost when the output goes to a pipe or file.
    std::_Exit(0);
  }
  return 0;
}

int Read(const char* outPath) {
  hid_device* device = OpenKeyboard();
  if (device == nullptr)
    return 1;
  std::string image;
  for (int n = 0; n < zeph::kPackageCount; ++n) {
    if (!Send(device, zeph::CommandReport(zeph::kReadPackageCommand, static_cast<std::uint8_t>(n))))
      return Fail(device, n);
    zeph::DataReports reports{};
    for (zeph::HidReport& report : reports) {
      if (hid_get_feature_report(device, report.data(), report.size()) !=
          static_cast<int>(report.size()))
        return Fail(device, n);
    }
    // One byte longer than a package, as DecodeReadReports expects; only the first 32 bytes go
    // into the image.
    std::uint8_t values[33];
    if (!zeph::DecodeReadReports(reports, values))
      return Fail(device, n);
    image.append(reinterpret_cast<const char*>(values), 32);
  }
  hid_close(device);
  hid_exit();
  // Written only after all 64 packages were read, so a failed read leaves an existing file as it
  // was. The unnamed stream closes at the end of this statement, before success is printed.
  std::ofstream(outPath, std::ios::binary) << image;
  std::printf("read 64\n");
  return 0;
}

}  // namespace

// Exit codes are 0 for success, 1 when hidapi or the keyboard fails and 2 for wrong arguments or
// an unusable image.
int main(int argc, char** argv) {
  if (hid_init() != 0)
    return 1;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "list" && argc == 2)
    return List();
  // A fourth argument is accepted only if it is exactly --close, so the count alone tells Write
  // whether to close.
  if (command == "write" && (argc == 3 || (argc == 4 && std::strcmp(argv[3], "--close") == 0)))
    return Write(argv[2], argc == 4);
  if (command == "read" && argc == 3)
    return Read(argv[2]);
  std::fprintf(stderr, "usage: hidsim_probe list | write IMAGE [--close] | read OUT\n");
  return 2;
}
