#pragma once
// A GDI font object: what CreateFontIndirectA made, known by its handle until DeleteObject. It
// counts the device contexts it is selected into, which it cannot be deleted from under.

#include <memory>

#include "platform/gdi/CFontInstance.h"
#include "platform/gdi/Gdi.h"

class CGdiFont {
 public:
  // Null only when no face at all can be opened.
  static HFONT Create(const LOGFONTA& font);
  // The live font of a handle, or null.
  static CGdiFont* FromHandle(HGDIOBJ handle);
  // The font a new device context has selected; never deleted.
  static CGdiFont* GetStock();
  // False while the font is selected somewhere; the stock font stays.
  static bool Delete(HGDIOBJ handle);

  HGDIOBJ GetHandle() { return this; }
  CFontInstance& GetInstance() { return *m_pInstance; }
  void AddSelection() { ++m_nSelections; }
  void RemoveSelection() { --m_nSelections; }

 private:
  explicit CGdiFont(std::shared_ptr<CFontInstance> instance) : m_pInstance(std::move(instance)) {}

  std::shared_ptr<CFontInstance> m_pInstance;
  int m_nSelections = 0;
};
