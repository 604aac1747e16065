/*
 * Packs and unpacks the two fixed-size messages of a driver call: a 52-byte request and a 53-byte
 * answer. Each decoder reads the same offsets its encoder wrote, so a change to one must be made
 * in the other. Numbers go byte by byte, which keeps the format the same on machines of either
 * byte order.
 */
#include "link/DriverChannel.h"

#include <algorithm>

namespace zeph {

namespace {

// Least significant byte first: 0x100 becomes 00 01 00 00.
void PutLittleEndian(std::uint32_t value, std::uint8_t* out) {
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLittleEndian(const std::uint8_t* in) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

DriverRequest EncodeDriverRequest(std::uint32_t controlCode, const DriverBuffer& input) {
  DriverRequest request{};
  PutLittleEndian(controlCode, request.data());
  std::copy(input.begin(), input.end(), request.begin() + 4);
  return request;
}

void DecodeDriverRequest(const DriverRequest& request, std::uint32_t& controlCode,
                         DriverBuffer& input) {
  controlCode = GetLittleEndian(request.data());
  std::copy(request.begin() + 4, request.end(), input.begin());
}

DriverAnswer EncodeDriverAnswer(bool success, std::uint32_t bytesReturned,
                                const DriverBuffer& output) {
  DriverAnswer answer{};
  answer[0] = success ? 1 : 0;
  PutLittleEndian(bytesReturned, answer.data() + 1);
  std::copy(output.begin(), output.end(), answer.begin() + 5);
  return answer;
}

void DecodeDriverAnswer(const DriverAnswer& answer, bool& success, std::uint32_t& bytesReturned,
                        DriverBuffer& output) {
  // Any nonzero flag counts as success, though the encoder writes only 1.
  success = answer[0] != 0;
  bytesReturned = GetLittleEndian(answer.data() + 1);
  std::copy(answer.begin() + 5, answer.end(), output.begin());
}

}  // namespace zeph
