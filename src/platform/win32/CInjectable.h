#pragma once
// A function that tests may put in place of a real service (clock, sleep, a frame hook), read
// from any thread. When nothing is injected, Get costs one atomic load.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

template <class Signature>
class CInjectable {
 public:
  using Function = std::function<Signature>;

  // An empty function removes the injection.
  void Set(Function function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (function) {
      m_pFunction = std::make_shared<const Function>(std::move(function));
    } else {
      m_pFunction.reset();
    }
    m_bSet.store(m_pFunction != nullptr, std::memory_order_release);
  }

  // The injected function, kept alive while the caller runs it; null when none is set.
  std::shared_ptr<const Function> Get() const {
    if (!m_bSet.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pFunction;
  }

 private:
  std::atomic<bool> m_bSet{false};
  mutable std::mutex m_mutex;
  std::shared_ptr<const Function> m_pFunction;
};
