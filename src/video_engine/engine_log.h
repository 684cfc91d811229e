#pragma once

#include <QLoggingCategory>

// The engine's runs of ffmpeg and ffprobe: what ran and how it ended.
// Debug lines are off unless QT_LOGGING_RULES="kavendum.engine.debug=true" asks for them.
Q_DECLARE_LOGGING_CATEGORY(kavEngine)
