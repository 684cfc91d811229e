#pragma once

#include <QLoggingCategory>

// Requests to the backend and how they ended.
// Debug lines are off unless QT_LOGGING_RULES="kavendum.net.debug=true" asks for them.
Q_DECLARE_LOGGING_CATEGORY(kavNetwork)
