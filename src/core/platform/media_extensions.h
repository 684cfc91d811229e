#pragma once

#include <QString>
#include <QStringList>

// The one list of file kinds the app takes in, by extension (lower case, no dot). Pickers, the
// media-kind rule and the engine all read these, so a file one of them takes the others know.
namespace kav::media_extensions {

// Videos the editor, the tools and the engine read.
const QStringList& videos();
// Photos a project or an overlay can hold.
const QStringList& photos();
// Photos, then videos: what the Create flow and the watermark overlays pick.
const QStringList& photosAndVideos();
// Soundtracks the tools take.
const QStringList& audio();
// By its extension, in any case.
bool isVideoPath(const QString& path);

}  // namespace kav::media_extensions
