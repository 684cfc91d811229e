// The promotions service's list: a JSON array whose entries are read one by one.
#include "core/promotions/promotion.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!document.isArray()) return 0;
  for (const QJsonValue& entry : document.array()) kav::Promotion::fromJson(entry);
  return 0;
}
