/*
 * Maps results of the template core to exit codes, one case for each named value.
 */
#include "cli/StatusExit.h"

#include "cli/ExitCode.h"

namespace zeph::cli {

int StatusExit(DocumentStatus status) {
  switch (status) {
    case DocumentStatus::Ok:
      return kSuccess;
    case DocumentStatus::CannotOpen:
      return kCannotRead;
    case DocumentStatus::UnexpectedFormat:
      return kUnexpectedFormat;
    case DocumentStatus::WrongWord:
      return kWrongWord;
    case DocumentStatus::DoesNotFit:
      return kDoesNotFit;
    case DocumentStatus::CannotWrite:
      return kCannotWrite;
  }
  // Reached only by a status that no case above names; it still ends as a failure.
  return kUsage;
}

int CheckExit(ImageCheck check) {
  switch (check) {
    case ImageCheck::Ok:
      return kSuccess;
    case ImageCheck::Corrupted:
      return kCorrupted;
    case ImageCheck::WrongKeyNumber:
      return kKeyNumberWrong;
  }
  // An unnamed check result counts as corrupted, never as success.
  return kCorrupted;
}

}  // namespace zeph::cli
