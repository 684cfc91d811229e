#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kav {
// The enumerations live in their own namespace so its meta-object (for QML) cannot clash with
// another library's; they are used everywhere through the aliases below.
namespace editor_options {
Q_NAMESPACE

enum class MediaKind { image, video };
Q_ENUM_NS(MediaKind)

enum class ExportQuality { hd720, fhd1080, qhd1440, uhd2160 };
Q_ENUM_NS(ExportQuality)

enum class ClipEffect { none, glow, kenBurns, float_, shake };
Q_ENUM_NS(ClipEffect)

enum class FrameTransition { none, fade, swipe, zoom, slideUp, slideDown, glitch, flash, pulse };
Q_ENUM_NS(FrameTransition)

}  // namespace editor_options

using editor_options::ClipEffect;
using editor_options::ExportQuality;
using editor_options::FrameTransition;
using editor_options::MediaKind;

// Display order of each enumeration.
const QList<ExportQuality>& allExportQualities();
const QList<ClipEffect>& allClipEffects();
const QList<FrameTransition>& allFrameTransitions();

// The value name is what the session record stores ("fhd1080", "kenBurns", "float", …).
QString exportQualityName(ExportQuality quality);
QString exportQualityLabel(ExportQuality quality);
QString exportQualityCaption(ExportQuality quality);
int exportQualityShortSide(ExportQuality quality);

QString clipEffectName(ClipEffect effect);
QString clipEffectLabel(ClipEffect effect);
// Material icon name, rounded style.
QString clipEffectIcon(ClipEffect effect);

QString frameTransitionName(FrameTransition transition);
QString frameTransitionLabel(FrameTransition transition);
QString frameTransitionIcon(FrameTransition transition);

// Lookups by stored name never fail: exact matches only, otherwise the documented fallback.
ExportQuality exportQualityByName(const QString& name);                          // fhd1080
ClipEffect clipEffectByName(const std::optional<QString>& name);                 // none
FrameTransition frameTransitionByName(const std::optional<QString>& name);       // none

}  // namespace kav
