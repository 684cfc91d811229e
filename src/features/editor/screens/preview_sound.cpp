/*
 * Keeps the players' claims in order and treats the newest one still alive as the owner of the
 * sound.
 */
#include "preview_sound.h"

namespace kav {

QObject* PreviewSound::owner() const {
  // Walks back from the newest claim, skipping pointers that became null when their player was
  // destroyed.
  for (auto it = m_claims.crbegin(); it != m_claims.crend(); ++it)
    if (*it) return it->data();
  return nullptr;
}

void PreviewSound::claim(QObject* player) {
  if (!player) return;
  QObject* before = owner();
  // Removing the player's earlier claim first makes a repeated claim move to the end instead of
  // being listed twice.
  m_claims.removeIf([player](const QPointer<QObject>& claim) { return !claim || claim == player; });
  m_claims.append(player);
  // A player torn down without releasing (its view destroyed at once) hands the sound back too.
  connect(player, &QObject::destroyed, this, &PreviewSound::ownerChanged, Qt::UniqueConnection);
  if (owner() != before) emit ownerChanged();
}

void PreviewSound::release(QObject* player) {
  QObject* before = owner();
  m_claims.removeIf([player](const QPointer<QObject>& claim) { return !claim || claim == player; });
  if (player) disconnect(player, &QObject::destroyed, this, &PreviewSound::ownerChanged);
  if (owner() != before) emit ownerChanged();
}

}  // namespace kav

#include "moc_preview_sound.cpp"
