#pragma once

#include <QRectF>
#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

// The system share facility: hands one file and a line of text to the user's next step.
class ShareFacility {
 public:
  virtual ~ShareFacility() = default;
  // `anchor` is where a popover share sheet would point, in window coordinates.
  virtual QCoro::Task<> shareFile(QString path, QString mimeType, QString text, QRectF anchor) = 0;
};

// Shows the file selected in the desktop's file manager, else opens its folder.
QCoro::Task<> showInFileManager(QString path);

// The desktop meaning of sharing: the file is shown in the file manager and put on the clipboard
// together with the text, ready to be pasted into any other program.
class DesktopShareFacility final : public ShareFacility {
 public:
  QCoro::Task<> shareFile(QString path, QString mimeType, QString text, QRectF anchor) override;
};

}  // namespace kav
