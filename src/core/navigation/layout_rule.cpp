/*
 * Compares a width with the desktop minimum and gives QML a single rule object that stays owned by
 * C++.
 */
#include "layout_rule.h"

#include <cmath>

namespace kav {

bool useDesktopLayout(double width) { return !std::isnan(width) && width >= kDesktopMinimumWidth; }

LayoutRule* LayoutRule::create(QQmlEngine*, QJSEngine*) {
  static LayoutRule* rule = new LayoutRule;
  QJSEngine::setObjectOwnership(rule, QJSEngine::CppOwnership);
  return rule;
}

}  // namespace kav

#include "moc_layout_rule.cpp"
