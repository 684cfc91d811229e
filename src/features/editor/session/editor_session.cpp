/*
 * Turns the editor state into an ordered JSON record and back. On the way in, small typed readers
 * tell an absent value, which gets a default, from one of the wrong type, which throws Rejected.
 * fromRecord catches that at the top, so a caller gets either a whole state or nothing. The keys
 * written by toRecord must stay the same as those read by readMedia and fromRecord.
 */
#include "editor_session.h"

#include <QFileInfo>
#include <limits>

namespace kav::editor_session {
namespace {

// Thrown inside fromRecord only, to reject the record from any depth.
struct Rejected {};

// False for a directory too. The file isn't opened, so one that exists but can't be read still
// counts.
bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int toInt(const QVariant& integer) {
  const qint64 value = integer.toLongLong();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A member that may be missing or null; any other type than expected rejects the record.
std::optional<QString> optionalString(const QVariantMap& object, const QString& key) {
  const QVariant value = object.value(key);
  if (json::isNull(value)) return std::nullopt;
  // The type is tested before converting because QVariant converts quietly: the number 5 would
  // come out as the text "5".
  if (!json::isString(value)) throw Rejected{};
  return value.toString();
}

std::optional<qint64> optionalInteger(const QVariantMap& object, const QString& key) {
  const QVariant value = object.value(key);
  if (json::isNull(value)) return std::nullopt;
  // Without this test the text "12" would pass as the integer 12.
  if (!json::isInteger(value)) throw Rejected{};
  return value.toLongLong();
}

std::optional<double> optionalNumber(const QVariantMap& object, const QString& key) {
  const QVariant value = object.value(key);
  if (json::isNull(value)) return std::nullopt;
  if (!json::isNumber(value)) throw Rejected{};
  return value.toDouble();
}

std::optional<bool> optionalBool(const QVariantMap& object, const QString& key) {
  const QVariant value = object.value(key);
  if (json::isNull(value)) return std::nullopt;
  if (!json::isBool(value)) throw Rejected{};
  return value.toBool();
}

QList<MediaItem> readMedia(const QVariantMap& record) {
  const QVariant media = record.value(QStringLiteral("media"));
  QList<MediaItem> items;
  // A record without a media list gives an empty project, not a rejection.
  if (json::isNull(media)) return items;
  // Compares the exact type, so a QStringList is rejected although it could be converted.
  if (media.typeId() != QMetaType::QVariantList) throw Rejected{};
  for (const QVariant& element : media.toList()) {
    if (element.typeId() != QMetaType::QVariantMap) throw Rejected{};
    const QVariantMap object = element.toMap();
    const QVariant path = object.value(QStringLiteral("path"));
    if (!json::isString(path)) throw Rejected{};
    // Skipped before "d" and "vol" are read, so these are type-checked only for items whose file
    // is still there.
    if (!fileExists(path.toString())) continue;
    // An item without a duration gets 10 seconds, and one without a volume gets 1.0.
    const qint64 seconds = optionalInteger(object, QStringLiteral("d")).value_or(10);
    const double volume = optionalNumber(object, QStringLiteral("vol")).value_or(1.0);
    items.append(MediaItem(path.toString(), normalizeDurationSeconds(seconds), volume));
  }
  return items;
}

}  // namespace

OrderedJsonObject toRecord(const EditorState& state) {
  QVariantList media;
  for (const MediaItem& item : state.media) {
    OrderedJsonObject object;
    object.add(QStringLiteral("path"), item.path())
        .add(QStringLiteral("d"), item.durationSeconds())
        .add(QStringLiteral("vol"), item.volume());
    // Wrapped as an OrderedJsonObject because a QVariantMap would sort the keys.
    media.append(QVariant::fromValue(object));
  }
  OrderedJsonObject record;
  // Absent audio keeps its keys, with an empty QVariant as the value, so the record has the same
  // keys for every state.
  record.add(QStringLiteral("media"), media)
      .add(QStringLiteral("audioPath"), state.audioPath ? QVariant(*state.audioPath) : QVariant())
      .add(QStringLiteral("audioDurationSeconds"),
           state.audioDurationSeconds ? QVariant(*state.audioDurationSeconds) : QVariant())
      .add(QStringLiteral("audioIsNarration"), state.audioIsNarration)
      .add(QStringLiteral("presetId"), state.preset.id)
      .add(QStringLiteral("durationSeconds"), state.durationSeconds)
      .add(QStringLiteral("resizeMode"), state.resizeMode == ResizeMode::fill ? QStringLiteral("fill") : QStringLiteral("fit"))
      .add(QStringLiteral("exportQuality"), exportQualityName(state.exportQuality))
      .add(QStringLiteral("effect"), clipEffectName(state.effect))
      .add(QStringLiteral("transition"), frameTransitionName(state.transition));
  return record;
}

std::optional<EditorState> fromRecord(const QVariantMap& record) {
  try {
    EditorState state;
    state.media = readMedia(record);

    const std::optional<QString> audioPath = optionalString(record, QStringLiteral("audioPath"));
    // The length and the narration flag belong to the audio file. When it is gone they aren't
    // read, and all three fields keep the defaults of EditorState.
    if (audioPath && fileExists(*audioPath)) {
      state.audioPath = audioPath;
      if (const auto seconds = optionalInteger(record, QStringLiteral("audioDurationSeconds")))
        state.audioDurationSeconds = toInt(QVariant(*seconds));
      state.audioIsNarration = optionalBool(record, QStringLiteral("audioIsNarration")).value_or(false);
    }

    const auto presetId = optionalString(record, QStringLiteral("presetId"));
    // An absent id selects "reels"; an unknown one is left to presetById.
    state.preset = presetById(presetId.value_or(QStringLiteral("reels")));
    state.durationSeconds = normalizeDurationSeconds(optionalInteger(record, QStringLiteral("durationSeconds")).value_or(10));
    // Never rejected: anything but exactly "fill" means fit.
    const QVariant resizeMode = record.value(QStringLiteral("resizeMode"));
    state.resizeMode = json::isString(resizeMode) && resizeMode.toString() == QLatin1String("fill") ? ResizeMode::fill
                                                                                                     : ResizeMode::fit;
    state.exportQuality = exportQualityByName(optionalString(record, QStringLiteral("exportQuality")).value_or(QStringLiteral("fhd1080")));
    // The optional is passed on as it is, so clipEffectByName decides what a missing name means.
    // The transition works the same way.
    state.effect = clipEffectByName(optionalString(record, QStringLiteral("effect")));
    state.transition = frameTransitionByName(optionalString(record, QStringLiteral("transition")));
    state.selectedIndex = 0;
    return state;
  } catch (const Rejected&) {
    // The partly filled state is lost with the try block, so nothing read before the bad value
    // gets out.
    return std::nullopt;
  }
}

std::optional<EditorState> restore(const AppPreferences& preferences) {
  const auto record = preferences.savedEditorSession();
  if (!record) return std::nullopt;
  return fromRecord(*record);
}

}  // namespace kav::editor_session
