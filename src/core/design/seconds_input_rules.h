#pragma once

#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kav {

// The whole-seconds field's rules, kept out of QML so they can be tested as a table.
namespace seconds_input {

// What a duration field accepts: whole seconds ("25"), a decimal rounded to whole seconds ("2.5",
// or "2,5" where the locale writes a decimal comma) and minutes and seconds ("1:30"). Nothing
// when the text is none of these: the field then says so, rather than drop a separator.
std::optional<qint64> parseDuration(const QString& text, const QLocale& locale = QLocale());

// The value to report for the field's text: nothing when it is not a duration (an empty field),
// otherwise its seconds raised to `minimum`.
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
  // What a duration field lets through as it is typed; the parse decides the rest.
  Q_PROPERTY(QRegularExpression typing READ typing CONSTANT)
  // Shown while the text is not a duration.
  Q_PROPERTY(QString refusal READ refusal CONSTANT)

 public:
  using QObject::QObject;
  QRegularExpression typing() const;
  QString refusal() const;
  // True for a text that is neither empty nor a duration.
  Q_INVOKABLE bool refuses(const QString& text) const;
  // An int, or undefined when nothing is to be reported.
  Q_INVOKABLE QVariant reportedValue(const QString& text, int minimum) const;
  // `lastReported` is undefined/null when the field has reported nothing yet.
  Q_INVOKABLE bool shouldAdoptValue(int value, const QString& shownText, const QVariant& lastReported) const;
};

}  // namespace kav
