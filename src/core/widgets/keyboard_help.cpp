/*
 * Supplies the shortcut list and its open state to QML through one process-wide object. groups()
 * returns nested lists of maps: shortcutRow() makes the innermost entries and shortcutGroup() puts
 * them under a title. The undo and redo texts come from the platform through standardKeyText(),
 * while the others are fixed strings. show() and hide() flip a single flag.
 */
#include "core/widgets/keyboard_help.h"

#include <QKeySequence>
#include <QVariantMap>

namespace kav {
namespace {

// QML looks these map keys up by name, so they must stay in step with the shape documented at the
// groups property.
QVariantMap shortcutRow(const QString& keys, const QString& action) {
  return {{QStringLiteral("keys"), keys}, {QStringLiteral("action"), action}};
}

QVariantMap shortcutGroup(const QString& title, const QVariantList& rows) {
  return {{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}};
}

}  // namespace

KeyboardHelp::KeyboardHelp(QObject* parent) : QObject(parent) {}

KeyboardHelp* KeyboardHelp::instance() {
  static auto* help = new KeyboardHelp(nullptr);
  return help;
}

KeyboardHelp* KeyboardHelp::create(QQmlEngine*, QJSEngine*) {
  KeyboardHelp* help = instance();
  // The object is a parentless function-local static; CppOwnership keeps the engine from deleting
  // it while instance() still hands it out.
  QJSEngine::setObjectOwnership(help, QJSEngine::CppOwnership);
  return help;
}

QString KeyboardHelp::standardKeyText(int standardKey) {
  // A platform may bind several sequences to one standard key, or none. No binding gives an empty
  // string, which groups() replaces with a fixed text such as "Ctrl+Z".
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standardKey));
  return bindings.isEmpty() ? QString() : bindings.first().toString(QKeySequence::NativeText);
}

QVariantList KeyboardHelp::groups() {
  const QString undo = standardKeyText(QKeySequence::Undo);
  const QString redo = standardKeyText(QKeySequence::Redo);
  return {
      shortcutGroup(QStringLiteral("Everywhere"),
                    {shortcutRow(QStringLiteral("Ctrl+O"), QStringLiteral("Open the current tab's file picker")),
                     shortcutRow(QStringLiteral("Ctrl+E"), QStringLiteral("Export (Create) or run the tab's action")),
                     shortcutRow(QStringLiteral("Esc"), QStringLiteral("Close a dialog, sheet or screen")),
                     shortcutRow(QStringLiteral("F1"), QStringLiteral("Show this list")),
                     shortcutRow(QStringLiteral("Tab / Shift+Tab"), QStringLiteral("Move between controls"))}),
      shortcutGroup(QStringLiteral("Create"),
                    {shortcutRow(undo.isEmpty() ? QStringLiteral("Ctrl+Z") : undo, QStringLiteral("Undo")),
                     shortcutRow(redo.isEmpty() ? QStringLiteral("Ctrl+Shift+Z") : redo, QStringLiteral("Redo")),
                     shortcutRow(QStringLiteral("Delete"), QStringLiteral("Remove the selected timeline item"))}),
      shortcutGroup(QStringLiteral("Player"),
                    {shortcutRow(QStringLiteral("Space"), QStringLiteral("Play or pause")),
                     shortcutRow(QStringLiteral("Left / Right"), QStringLiteral("Back or forward 5 seconds")),
                     shortcutRow(QStringLiteral("M"), QStringLiteral("Mute or unmute")),
                     shortcutRow(QStringLiteral("F"), QStringLiteral("Full screen on or off"))}),
  };
}

void KeyboardHelp::show() {
  // A repeated call returns before the signal, so shownChanged always stands for a real change.
  if (m_shown) return;
  m_shown = true;
  emit shownChanged();
}

void KeyboardHelp::hide() {
  if (!m_shown) return;
  m_shown = false;
  emit shownChanged();
}

}  // namespace kav

#include "moc_keyboard_help.cpp"
