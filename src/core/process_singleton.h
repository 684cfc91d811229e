#pragma once

#include <QJSEngine>
#include <functional>
#include <stdexcept>
#include <string>

namespace kav {

// A process-wide object created on first use and never destroyed while the process lives.
// The composition root (src/app) installs the factory that wires real services; tests install
// their own. Reading it without a factory is a start-up bug and fails loudly.
template <typename T>
class ProcessSingleton {
 public:
  static void setFactory(std::function<T*()> factory) {
    state().factory = std::move(factory);
  }
  // Replaces the instance outright (tests, or a value created elsewhere at start-up).
  static void setInstance(T* instance) { state().instance = instance; }
  static bool hasInstance() { return state().instance != nullptr; }

  static T* instance() {
    auto& s = state();
    if (!s.instance) {
      if (!s.factory) throw std::logic_error(std::string("No factory installed for a process-wide ") + typeid(T).name());
      s.instance = s.factory();
    }
    return s.instance;
  }

  // For QML_SINGLETON types: `static T* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<T>::forQml(); }`
  static T* forQml() {
    T* object = instance();
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
  }

 private:
  struct State {
    std::function<T*()> factory;
    T* instance = nullptr;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace kav
