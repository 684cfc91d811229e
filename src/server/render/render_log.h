#pragma once

#include <QLoggingCategory>

// HTML rendering: the browser's start and each render's outcome.
// Debug lines are off unless QT_LOGGING_RULES="kavendum.render.debug=true" asks for them.
Q_DECLARE_LOGGING_CATEGORY(kavRender)
