#pragma once

#include <QLoggingCategory>

// The SQLite stores: opening, migrations, relocation.
// Debug lines are off unless QT_LOGGING_RULES="kavendum.db.debug=true" asks for them.
Q_DECLARE_LOGGING_CATEGORY(kavDatabase)
