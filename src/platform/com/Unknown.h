#pragma once
// The COM object root. Stand-in objects count their references and delete themselves at zero,
// so the game's AddRef/Release pairs own them exactly as they would on Windows.

#include <atomic>

#include "platform/win32/Types.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

// Reference counting for a stand-in class that implements the interface Base.
template <class Base>
class CUnknownImpl : public Base {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT QueryInterface(REFIID, void** ppvObject) override {
    if (ppvObject) *ppvObject = nullptr;
    return E_NOINTERFACE;
  }

 protected:
  ~CUnknownImpl() override = default;

 private:
  std::atomic<ULONG> m_refs{1};
};
