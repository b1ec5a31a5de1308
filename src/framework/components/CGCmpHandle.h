#pragma once
// A scene's hold on a face or balloon that the stage owns: the stage deletes it after it has
// removed itself, so the scene reaches it only through this handle, which answers null once the
// component is dead or deleted. T provides IsExist and GetLifeToken.

#include <memory>

template <class T>
class CGCmpHandle {
 public:
  CGCmpHandle() : m_pComponent(nullptr) {}
  explicit CGCmpHandle(T* pComponent) { Set(pComponent); }

  void Set(T* pComponent) {
    m_pComponent = pComponent;
    m_wpLife = pComponent ? pComponent->GetLifeToken() : std::weak_ptr<const char>();
  }
  void Reset() { Set(nullptr); }
  // The component while it is alive, else null; a deleted one is never touched.
  T* Get() const {
    if (!m_pComponent || m_wpLife.expired()) return nullptr;
    return m_pComponent->IsExist() == 1 ? m_pComponent : nullptr;
  }

 private:
  T* m_pComponent;
  std::weak_ptr<const char> m_wpLife;
};
