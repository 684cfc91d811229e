#include "video_tool_selection.h"

#include "video_tool_support.h"

namespace kav {

QSize VideoToolSelection::outputResolution() const {
  return videoToolOutputResolution(sourceWidth, sourceHeight, quality);
}

int VideoToolSelection::qualityIndex() const { return static_cast<int>(allExportQualities().indexOf(quality)); }

}  // namespace kav
