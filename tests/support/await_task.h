#pragma once

#include <QEventLoop>
#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

namespace kav::test {

// Runs the event loop until `task` ends and hands back its value or rethrows its exception
// (QCoro::waitFor loses exceptions and then waits forever).
template <typename T>
T awaitTask(QCoro::Task<T> task) {
  QEventLoop loop;
  bool done = false;
  std::exception_ptr failure;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
  auto runner = [&]() -> QCoro::Task<> {
    try {
      if constexpr (std::is_void_v<T>) co_await task;
      else result = co_await task;
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
    loop.quit();
  };
  auto running = runner();
  if (!done) loop.exec();
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace kav::test
