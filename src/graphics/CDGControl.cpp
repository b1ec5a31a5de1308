#include "graphics/CDGControl.h"

#include <new>

#include "graphics/CDGControlBody.h"

namespace {

CDGControl* s_pInstance = nullptr;

}  // namespace

CDGControl* CDGControl::GetInstance() {
  if (s_pInstance == nullptr) s_pInstance = new (std::nothrow) CDGControlBody();
  return s_pInstance;
}

void CDGControl::DeleteInstance() {
  delete s_pInstance;
  s_pInstance = nullptr;
}

CDGControl::~CDGControl() = default;
