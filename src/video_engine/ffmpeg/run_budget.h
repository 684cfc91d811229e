#pragma once

#include <QStringList>

// What one tool run costs the machine, so that runs of every operation can share it without
// swapping or oversubscribing the cores.
namespace kav::engine {

struct RunDemand {
  // Pixels of one output frame of each encoder in the run; 0 for a run that encodes no picture
  // (a stream-copy join, an analysis, a sound-only pass).
  qint64 outputPixels = 0;
  // Encoders in the run (a photo batch writes several segments at once).
  int outputs = 1;
  // Runs of the same operation meant to go side by side: the cores are shared out among them.
  int siblings = 1;

  static RunDemand encoding(int width, int height, int outputs = 1, int siblings = 1);
};

// Peak resident memory of one run whose encoders each use `threads` threads. Upper bounds
// fitted to libx264 (preset medium, yuv420p, 30 fps) measured at 540x960, 1080x1920 and
// 2160x3840, one clip or photo per run and photo batches: an encoder's frame buffers grow with
// the picture and with every thread's frames in flight.
qint64 estimatedPeakBytes(const RunDemand& demand, int threads);

// The arguments with every decoder, filter graph and encoder held to `threads` threads: without
// it each of them takes one thread per core (x264 one and a half), whatever else runs.
QStringList withThreadLimit(QStringList arguments, int threads);

}  // namespace kav::engine
