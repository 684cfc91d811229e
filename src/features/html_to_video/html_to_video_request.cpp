#include "html_to_video_request.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kav {

namespace {

// A JSON string literal with every character escaped as the JSON writer does it.
QByteArray jsonString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

}  // namespace

QByteArray HtmlToVideoRequest::toJsonBody() const {
  // Written by hand: QJsonObject sorts its keys, and the order is part of the request.
  QList<QByteArray> members;
  if (html) members << "\"html\":" + jsonString(*html);
  if (url) members << "\"url\":" + jsonString(*url);
  members << "\"width\":" + QByteArray::number(width);
  members << "\"height\":" + QByteArray::number(height);
  members << "\"durationMs\":" + QByteArray::number(durationMs);
  members << "\"fps\":" + QByteArray::number(fps);
  return '{' + members.join(',') + '}';
}

}  // namespace kav
