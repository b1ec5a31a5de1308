#pragma once
// A named model made of primitives and meshes, drawn with a world matrix or as a billboard.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"

class C3DObject : public CGObject {
 public:
  C3DObject();
  ~C3DObject() override;
  C3DObject(const C3DObject&) = delete;
  C3DObject& operator=(const C3DObject&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

 private:
  CGString m_strName;
};
