#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kav {

// The whole-seconds field's rules, kept out of QML so they can be tested as a table.
namespace seconds_input {

// The value to report for the field's text: nothing when it is not an integer (an empty field),
// otherwise the integer raised to `minimum`.
std::optional<int> reportedValue(const QString& text, int minimum);

// Whether a new value from the parent should overwrite what the user sees. The field's own
// reports coming back are not external changes: typing "0" keeps showing "0" while the parent
// holds 1.
bool shouldAdoptValue(int value, const QString& shownText, std::optional<int> lastReported);

}  // namespace seconds_input

class SecondsInputRules : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SecondsInputRules)
  QML_SINGLETON

 public:
  using QObject::QObject;
  // An int, or undefined when nothing is to be reported.
  Q_INVOKABLE QVariant reportedValue(const QString& text, int minimum) const;
  // `lastReported` is undefined/null when the field has reported nothing yet.
  Q_INVOKABLE bool shouldAdoptValue(int value, const QString& shownText, const QVariant& lastReported) const;
};

}  // namespace kav
