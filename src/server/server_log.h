#pragma once

#include <QLoggingCategory>

// The server's HTTP side: listening, refused requests.
// Debug lines are off unless QT_LOGGING_RULES="kavendum.server.debug=true" asks for them.
Q_DECLARE_LOGGING_CATEGORY(kavServer)
