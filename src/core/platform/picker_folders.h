#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QSettings;

namespace kav {

// What a file dialog is choosing, judged from the extensions it offers.
enum class PickerKind { photos, videos, audio, media, documents };

PickerKind pickerKindFor(const QStringList& extensions);

// Where file dialogs open: the folder last used for that kind (remembered in the preferences,
// so across restarts) while it still exists, else where a person keeps such files (Pictures,
// Videos, Music; Documents for the rest), else the home folder.
class PickerFolders {
 public:
  enum class Standard { pictures, videos, music, documents, home };
  using StandardFolder = std::function<QString(Standard)>;

  // `store` outlives this; `standard` defaults to the platform's folders.
  explicit PickerFolders(QSettings& store, StandardFolder standard = {});

  QString startFolder(PickerKind kind) const;
  // Remembers the folder holding `chosenPath` (a file, or a folder for folder dialogs).
  void remember(PickerKind kind, const QString& chosenPath, bool isFolder = false);

  static QString preferenceKey(PickerKind kind);

 private:
  QSettings& m_store;
  StandardFolder m_standard;
};

}  // namespace kav
