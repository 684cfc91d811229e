#pragma once

// Rough cost of one second of output for each kind of tool run, relative to a clip segment.
// Only the ratios matter: they spread the measured progress over an operation's runs.
namespace kav::engine::work {

// Decode, scale and encode moving pictures.
inline constexpr double clipSecond = 1.0;
// One decoded still, cloned: the encoder does most of the work, on a picture that never changes.
inline constexpr double photoSecond = 0.35;
// Several inputs scaled and overlaid per frame.
inline constexpr double compositeSecond = 1.4;
// The picture copied and only the sound encoded.
inline constexpr double soundSecond = 0.06;
// Stream copy and plain file copies.
inline constexpr double joinSecond = 0.02;
inline constexpr double copySecond = 0.01;

}  // namespace kav::engine::work
