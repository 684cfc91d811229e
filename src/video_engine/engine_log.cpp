/*
 * Defines the engine's log category, with info as its lowest default level.
 */
#include "video_engine/engine_log.h"

Q_LOGGING_CATEGORY(kavEngine, "kavendum.engine", QtInfoMsg)
