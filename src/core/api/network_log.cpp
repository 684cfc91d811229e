/*
 * Defines the category with an info threshold, which silences its debug lines.
 */
#include "core/api/network_log.h"

Q_LOGGING_CATEGORY(kavNetwork, "kavendum.net", QtInfoMsg)
