/*
 * Gives ffmpeg a still it can open. readablePhoto hands back other photos as they are and sends
 * HEIF ones to decodeHeifToPng on a thread pool, where libheif decodes the primary image to RGBA
 * and Qt writes it as PNG. Each step that fails returns a text at once; readablePhoto looks only
 * at whether that text is empty.
 */
#include "heif_decoder.h"

#include "slideshow_plan.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QImage>
#include <libheif/heif.h>
#include <memory>

namespace kav::engine {

namespace {

// unique_ptr does not call its deleter on null, so a libheif call that left its pointer unset
// needs no special case.
struct HeifDeleter {
  void operator()(heif_context* context) const { heif_context_free(context); }
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
  void operator()(heif_image* image) const { heif_image_release(image); }
};

QString describe(const heif_error& error) { return QString::fromUtf8(error.message ? error.message : "HEIF decoding failed"); }

}  // namespace

QString decodeHeifToPng(const QString& heifPath, const QString& pngPath) {
  std::unique_ptr<heif_context, HeifDeleter> context(heif_context_alloc());
  if (!context) return QStringLiteral("HEIF decoder unavailable");
  const QByteArray nativePath = QFile::encodeName(heifPath);
  heif_error error = heif_context_read_from_file(context.get(), nativePath.constData(), nullptr);
  if (error.code != heif_error_Ok) return describe(error);

  heif_image_handle* rawHandle = nullptr;
  error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
  // Owned before the error check, so the early return releases whatever the call did set. Locals
  // die in reverse order: image, then handle, then context.
  std::unique_ptr<heif_image_handle, HeifDeleter> handle(rawHandle);
  if (error.code != heif_error_Ok) return describe(error);

  heif_image* rawImage = nullptr;
  error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
  std::unique_ptr<heif_image, HeifDeleter> image(rawImage);
  if (error.code != heif_error_Ok) return describe(error);

  int stride = 0;
  // Rows may be padded, so the stride can exceed width * 4 and has to go to QImage with the
  // pixels.
  const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (!pixels || width <= 0 || height <= 0) return QStringLiteral("HEIF image has no pixels");

  // The QImage only borrows the plane; saving copies it out before the plane is released.
  const QImage view(pixels, width, height, stride, QImage::Format_RGBA8888);
  if (!view.save(pngPath, "PNG")) return QStringLiteral("Could not write %1").arg(pngPath);
  return {};
}

QCoro::Task<QString> readablePhoto(QString photo, QString pngPath) {
  if (!isHeifPath(photo)) co_return photo;
  // Both paths are captured by value, so the worker has its own strings whatever becomes of this
  // coroutine.
  QFuture<QString> decoding = QtConcurrent::run([photo, pngPath] { return decodeHeifToPng(photo, pngPath); });
  const QString problem = co_await decoding;
  co_return problem.isEmpty() ? pngPath : photo;
}

}  // namespace kav::engine
