/*
 * Holds what one library view shows: a copy of the controller's records, refreshed on its state
 * changes, and a separate set of selected ids. Changes to the selection pass through one setter,
 * which updates mode and ids together and signals once. Removal and undo are handed to the
 * controller, whose new state comes back through the refresh. The text functions at the top depend
 * on nothing but their arguments, so the video screen can share them.
 */
#include "gallery_view_model.h"

#include "features/library/gallery_controller.h"

#include <QRegularExpression>

namespace kav {

namespace gallery_text {

bool useCardGrid(double viewWidth) { return viewWidth >= kGridMinimumWidth; }

QString countHeader(int count) {
  return count == 1 ? QStringLiteral("1 video") : QStringLiteral("%1 videos").arg(count);
}

QString selectedText(int count) { return QStringLiteral("%1 selected").arg(count); }

QString deleteDialogTitle(int count) {
  return count == 1 ? GalleryViewModel::tr("Delete 1 video?") : GalleryViewModel::tr("Delete %1 videos?").arg(count);
}

QString recordTitle(const LocalExportRecord& record) {
  return QStringLiteral("%1 · %2×%3").arg(record.preset).arg(record.width).arg(record.height);
}

QString recordSubtitle(const LocalExportRecord& record) {
  return QStringLiteral("%1s · %2").arg(record.durationSeconds).arg(record.createdAt().toString(QStringLiteral("yyyy-MM-dd")));
}

QString suggestedFileName(const LocalExportRecord& record) {
  static const QRegularExpression outside(QStringLiteral("[^a-z0-9]+"));
  // Lower case comes first, because the pattern would treat capitals as characters to replace. A
  // preset "My Clip 2" at 720 by 1280 gives "kavendum-my-clip-2-720x1280.mp4".
  QString preset = record.preset.toLower();
  preset.replace(outside, QStringLiteral("-"));
  return QStringLiteral("kavendum-%1-%2x%3.mp4").arg(preset).arg(record.width).arg(record.height);
}

}  // namespace gallery_text

GalleryViewModel::GalleryViewModel(QObject* parent)
    : GalleryViewModel(ProcessSingleton<GalleryController>::instance(), parent) {}

GalleryViewModel::GalleryViewModel(GalleryController* library, QObject* parent)
    : QObject(parent), m_library(library) {
  // A null library is allowed: the view then shows no records, and removal and undo do nothing.
  if (m_library) {
    connect(m_library, &GalleryController::stateChanged, this, &GalleryViewModel::refresh);
    connect(m_library, &GalleryController::removalUndoable, this, &GalleryViewModel::removalUndoable);
  }
  // The library may have loaded before this view existed, and no signal would come for that, so
  // the current state is read once here.
  refresh();
}

QString GalleryViewModel::deleteNote() const {
  return m_library && m_library->removesToTrash() ? QStringLiteral("They move to the Trash. You can undo this.")
                                                  : QStringLiteral("This permanently removes them from this device.");
}

QString GalleryViewModel::deleteAction() const {
  return m_library && m_library->removesToTrash() ? QStringLiteral("Move to Trash")
                                                  : QStringLiteral("Delete permanently");
}

void GalleryViewModel::undoRemoval() {
  if (m_library) m_library->undoLastRemoval();
}

bool GalleryViewModel::loading() const { return m_library && m_library->state().isLoading(); }

void GalleryViewModel::refresh() {
  // A failed load shows the same empty library as no records.
  m_records = m_library && m_library->state().hasData() ? m_library->state().value() : QList<LocalExportRecord>{};
  emit recordsChanged();
}

QVariantList GalleryViewModel::records() const {
  QVariantList entries;
  entries.reserve(m_records.size());
  // The thumbnail position is in seconds: a 25 second video gives 25 / 10.0 = 2.5, where an
  // integer divisor would cut it to 2.
  for (const LocalExportRecord& record : m_records)
    entries.append(QVariantMap{{QStringLiteral("id"), record.id},
                               {QStringLiteral("outputPath"), record.outputPath},
                               // A tenth in: the first frame of an export with a fade-in is black.
                               {QStringLiteral("thumbnailAt"), record.durationSeconds / 10.0},
                               {QStringLiteral("title"), gallery_text::recordTitle(record)},
                               {QStringLiteral("subtitle"), gallery_text::recordSubtitle(record)},
                               {QStringLiteral("record"), QVariant::fromValue(record)}});
  return entries;
}

QVariant GalleryViewModel::record(const QString& id) const {
  for (const LocalExportRecord& record : m_records)
    if (record.id == id) return QVariant::fromValue(record);
  // An unknown id gives an invalid QVariant.
  return {};
}

// Walks the records and not the set, so the ids come in the order of the list; a QSet has no fixed
// order.
QStringList GalleryViewModel::selectedIds() const {
  QStringList ids;
  for (const LocalExportRecord& record : m_records)
    if (m_selected.contains(record.id)) ids.append(record.id);
  return ids;
}

// Uses the same comparison as toggleAll(), so the label names what the next toggle will do.
QString GalleryViewModel::allLabel() const { return selectedCount() == count() ? tr("None") : tr("All"); }

void GalleryViewModel::setSelection(bool mode, QSet<QString> ids) {
  // Nothing is signalled when neither part changes, such as a long press on an image already
  // selected.
  if (mode == m_selectionMode && ids == m_selected) return;
  m_selectionMode = mode;
  m_selected = std::move(ids);
  emit selectionChanged();
}

// Enters selection mode with nothing selected, dropping an earlier selection.
void GalleryViewModel::startSelection() { setSelection(true, {}); }

void GalleryViewModel::cancelSelection() { setSelection(false, {}); }

bool GalleryViewModel::tap(const QString& id) {
  if (!m_selectionMode) return true;
  QSet<QString> ids = m_selected;
  // remove() returns false when the id was not in the set, which makes this a toggle.
  if (!ids.remove(id)) ids.insert(id);
  // Unselecting the last video also leaves selection mode: with one id selected, a tap on it
  // empties the set and the mode becomes false.
  setSelection(!ids.isEmpty(), ids);
  return false;
}

void GalleryViewModel::longPress(const QString& id) {
  QSet<QString> ids = m_selected;
  ids.insert(id);
  // A long press adds and never removes, and it turns selection mode on when it was off.
  setSelection(true, ids);
}

void GalleryViewModel::toggleAll() {
  // With everything selected the toggle clears the selection and leaves the mode; a partial
  // selection is completed instead.
  if (selectedCount() == count()) {
    setSelection(false, {});
    return;
  }
  QSet<QString> all;
  for (const LocalExportRecord& record : m_records) all.insert(record.id);
  setSelection(true, all);
}

void GalleryViewModel::deleteSelected() {
  if (!m_library) return;
  [](QPointer<GalleryViewModel> self, QPointer<GalleryController> library, QSet<QString> ids) -> QCoro::Task<> {
    // The coroutine runs at once up to its first suspension, so the library checked above is still
    // there for this call. The view is not certain to be there after the wait and is checked
    // again.
    auto removing = library->removeRecords(std::move(ids));
    co_await std::move(removing);
    // A removal that throws skips this line, so the selection stays for another try.
    if (self) self->setSelection(false, {});
  }(this, m_library, m_selected);
}

}  // namespace kav

#include "moc_gallery_view_model.cpp"
