#pragma once

#include "features/library/local_export_record.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

class GalleryController;

// Texts and layout rules of the library, shared by the list and the video screen.
namespace gallery_text {
inline constexpr double kGridMinimumWidth = 640;
// The card grid from 640 logical pixels of view width up.
bool useCardGrid(double viewWidth);
QString countHeader(int count);
QString selectedText(int count);
QString deleteDialogTitle(int count);
// "{preset} · {width}×{height}"
QString recordTitle(const LocalExportRecord& record);
// "{durationSeconds}s · YYYY-MM-DD"
QString recordSubtitle(const LocalExportRecord& record);
// "kavendum-<preset in lower case, runs outside [a-z0-9] as one '-'>-<w>x<h>.mp4"
QString suggestedFileName(const LocalExportRecord& record);
}  // namespace gallery_text

// One library view's state: the records shown and the selection (lost with the view).
class GalleryViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY recordsChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY recordsChanged)
  // Each entry: id, outputPath, title, subtitle and the record itself.
  Q_PROPERTY(QVariantList records READ records NOTIFY recordsChanged)
  Q_PROPERTY(int count READ count NOTIFY recordsChanged)
  Q_PROPERTY(QString countHeader READ countHeader NOTIFY recordsChanged)
  Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
  Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
  Q_PROPERTY(QString allLabel READ allLabel NOTIFY selectionChanged)
  Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY selectionChanged)
  // What the delete question says will happen: the Trash, or gone for good where there is none.
  Q_PROPERTY(QString deleteNote READ deleteNote CONSTANT)
  Q_PROPERTY(QString deleteAction READ deleteAction CONSTANT)

 public:
  explicit GalleryViewModel(QObject* parent = nullptr);
  GalleryViewModel(GalleryController* library, QObject* parent = nullptr);

  bool loading() const;
  bool empty() const { return m_records.isEmpty(); }
  QVariantList records() const;
  int count() const { return int(m_records.size()); }
  QString countHeader() const { return gallery_text::countHeader(count()); }
  bool selectionMode() const { return m_selectionMode; }
  QStringList selectedIds() const;
  int selectedCount() const { return int(m_selected.size()); }
  QString selectedText() const { return gallery_text::selectedText(selectedCount()); }
  QString allLabel() const;
  QString deleteTitle() const { return gallery_text::deleteDialogTitle(selectedCount()); }
  QString deleteNote() const;
  QString deleteAction() const;

  Q_INVOKABLE bool isSelected(const QString& id) const { return m_selected.contains(id); }
  Q_INVOKABLE bool useCardGrid(double viewWidth) const { return gallery_text::useCardGrid(viewWidth); }
  Q_INVOKABLE void startSelection();
  Q_INVOKABLE void cancelSelection();
  // True when the tap should open the record (outside selection mode).
  Q_INVOKABLE bool tap(const QString& id);
  Q_INVOKABLE void longPress(const QString& id);
  Q_INVOKABLE void toggleAll();
  // After the confirmation: removes a copy of the selection, then leaves selection mode.
  Q_INVOKABLE void deleteSelected();
  // The record to hand to the video screen.
  Q_INVOKABLE QVariant record(const QString& id) const;
  // Brings back the videos of the last removal.
  Q_INVOKABLE void undoRemoval();

 signals:
  void recordsChanged();
  void selectionChanged();
  // Videos went to the Trash: the message for a snack bar whose "Undo" calls undoRemoval().
  void removalUndoable(const QString& message);

 private:
  void refresh();
  void setSelection(bool mode, QSet<QString> ids);

  QPointer<GalleryController> m_library;
  QList<LocalExportRecord> m_records;
  bool m_selectionMode = false;
  QSet<QString> m_selected;
};

}  // namespace kav
