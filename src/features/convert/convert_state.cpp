/*
 * Makes changed copies of the state; a field absent from the patch keeps its value.
 */
#include "convert_state.h"

namespace kav {

ConvertState ConvertState::copyWith(const Patch& patch) const {
  ConvertState next = *this;
  if (patch.paths) next.paths = *patch.paths;
  if (patch.format) next.format = *patch.format;
  // Clearing wins over a folder given in the same patch.
  if (patch.clearOutputDir) {
    next.outputDir.reset();
    next.outputDirName.reset();
  } else {
    if (patch.outputDir) next.outputDir = *patch.outputDir;
    if (patch.outputDirName) next.outputDirName = *patch.outputDirName;
  }
  return next;
}

}  // namespace kav

#include "moc_convert_state.cpp"
