#pragma once

// The program's commands keep their 16-bit numbers (32771 and up); the
// toolkit takes menu identifiers below 0x8000 only, so it sees each command
// as its number less 0x8000. The resources name the commands by their
// numbers.
constexpr int kCommandIdBase = 0x8000;
constexpr int ToWxId(int command) {
  return command - kCommandIdBase;
}
constexpr int FromWxId(int id) {
  return id + kCommandIdBase;
}
