/*
 * Defines the kavRender log category that the header declares, with info as its lowest default
 * level.
 */
#include "server/render/render_log.h"

Q_LOGGING_CATEGORY(kavRender, "kavendum.render", QtInfoMsg)
