#pragma once

#include "core/storage/box_store.h"

namespace kav::test {

// Two clearly different contents: 400 entries tagged 'a' or 250 tagged 'b'.
inline Box::Entries crashProbeContent(char tag) {
  const int count = tag == 'a' ? 400 : 250;
  Box::Entries entries;
  for (int i = 0; i < count; ++i) {
    entries.append({QStringLiteral("%1%2").arg(QLatin1Char(tag)).arg(i),
                    QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("tag"), QString(QLatin1Char(tag))}}});
  }
  return entries;
}

}  // namespace kav::test
