/*
 * Keeps the location stack behind a gate: go, push and replace look the path up in the route table
 * first and leave the stack untouched when it is unknown. A real change is announced through
 * stackChanged. The stack starts with one entry and pop refuses to remove the last, so it is never
 * empty.
 */
#include "router.h"

#include "route_table.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(kavRouter, "kavendum.router")

namespace kav {

Router::Router(QObject* parent) : QObject(parent) {}

bool Router::accept(const QString& path) const {
  if (routes::findRoute(path)) return true;
  qCWarning(kavRouter) << "no route for" << path;
  return false;
}

bool Router::go(const QString& path) {
  if (!accept(path)) return false;
  if (m_stack == QStringList{path}) return true;
  m_stack = {path};
  emit stackChanged();
  return true;
}

bool Router::push(const QString& path) {
  if (!accept(path)) return false;
  m_stack.append(path);
  emit stackChanged();
  return true;
}

bool Router::pop() {
  if (!canPop()) return false;
  m_stack.removeLast();
  emit stackChanged();
  return true;
}

bool Router::replace(const QString& path) {
  if (!accept(path)) return false;
  if (m_stack.last() == path) return true;
  m_stack.last() = path;
  emit stackChanged();
  return true;
}

QString Router::pageUrl(const QString& path) const {
  const routes::RouteEntry* entry = routes::findRoute(path);
  return entry ? routes::existingResourceUrl(entry->fileUrl) : QString();
}

int Router::matchingDepth(const QStringList& shown) const {
  // With a stack of A, B, C and shown A, X, C the result is 1: matches after the first difference
  // do not count.
  int depth = 0;
  while (depth < shown.size() && depth < m_stack.size() && shown[depth] == m_stack[depth]) ++depth;
  return depth;
}

}  // namespace kav

#include "moc_router.cpp"
