#pragma once
// A pin found with FindPin: its filter (held) and, on a source, the file stream it carries.

#include "platform/dshow/Interfaces.h"

class Pin : public CUnknownImpl<IPin> {
 public:
  Pin(IBaseFilter* owner, int stream) : m_pOwner(owner), m_stream(stream) { m_pOwner->AddRef(); }

  IBaseFilter* Owner() const { return m_pOwner; }
  int Stream() const { return m_stream; }

 protected:
  ~Pin() override { m_pOwner->Release(); }

 private:
  IBaseFilter* m_pOwner;
  int m_stream;
};
