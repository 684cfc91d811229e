#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

namespace kav {

class AppPreferences;
class Router;

// The flow of the first-run introduction: which page shows, what the main button says and
// does, and finishing (store the flag, then go to "/home" if the screen is still there).
class OnboardingViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Entries {icon, title, text, accent, showsMark}.
  Q_PROPERTY(QVariantList slides READ slides CONSTANT)
  Q_PROPERTY(int pageCount READ pageCount CONSTANT)
  Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
  Q_PROPERTY(bool lastPage READ isLastPage NOTIFY currentPageChanged)
  Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY currentPageChanged)
  Q_PROPERTY(QString primaryIcon READ primaryIcon NOTIFY currentPageChanged)
  Q_PROPERTY(int scrollDurationMs READ scrollDurationMs CONSTANT)
  Q_PROPERTY(int indicatorDurationMs READ indicatorDurationMs CONSTANT)

 public:
  static constexpr int kScrollDurationMs = 280;
  static constexpr int kIndicatorDurationMs = 240;

  // The process-wide preferences and router.
  explicit OnboardingViewModel(QObject* parent = nullptr);
  OnboardingViewModel(AppPreferences& preferences, Router& router, QObject* parent = nullptr);

  QVariantList slides() const;
  int pageCount() const;
  int currentPage() const { return m_currentPage; }
  bool isLastPage() const { return m_currentPage == pageCount() - 1; }
  QString primaryLabel() const;
  QString primaryIcon() const;
  int scrollDurationMs() const { return kScrollDurationMs; }
  int indicatorDurationMs() const { return kIndicatorDurationMs; }

  // Any page change, from a swipe or a finished scroll; out-of-range pages are clamped.
  Q_INVOKABLE void setCurrentPage(int page);
  // The page nearest to a horizontal scroll offset.
  Q_INVOKABLE int pageAt(double offset, double pageWidth) const;
  // The main button: finishes on the last page, else asks the view to scroll one page on.
  Q_INVOKABLE void next();
  // "Skip" and "Get started". Only the first request counts.
  Q_INVOKABLE void finish();

 signals:
  void currentPageChanged();
  void scrollRequested(int page);

 private:
  QCoro::Task<> runFinish();

  AppPreferences* m_preferences;
  Router* m_router;
  int m_currentPage = 0;
  bool m_finishing = false;
};

}  // namespace kav
