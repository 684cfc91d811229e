/*
 * Defines the database logging category, which by default passes info messages and above.
 */
#include "core/storage/storage_log.h"

Q_LOGGING_CATEGORY(kavDatabase, "kavendum.db", QtInfoMsg)
