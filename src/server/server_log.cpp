/*
 * Defines the kavServer log category, which the render queue writes its failures to.
 */
#include "server/server_log.h"

Q_LOGGING_CATEGORY(kavServer, "kavendum.server", QtInfoMsg)
