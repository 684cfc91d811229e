#pragma once

#include <QString>

// Every preference key of the application, spelled once.
namespace kav::preference_keys {

inline const QString onboardingSeen = QStringLiteral("kavendum.onboarding.seen");
inline const QString ratingRequestedAfterFirstExport = QStringLiteral("kavendum.rating.requestedAfterFirstExport");
inline const QString editorSession = QStringLiteral("kavendum.editor.session.v1");
// An older version kept the library here; read once by the library store's migration.
inline const QString legacyExports = QStringLiteral("kavendum.exports");

}  // namespace kav::preference_keys
