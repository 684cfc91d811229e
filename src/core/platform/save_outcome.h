#pragma once

#include <QString>

namespace kav {

// How a save of a finished video ended; each calling screen turns it into its own message.
enum class SaveOutcome { saved, missingFile, permissionDenied, failed, cancelled };

QString saveOutcomeName(SaveOutcome outcome);

}  // namespace kav
