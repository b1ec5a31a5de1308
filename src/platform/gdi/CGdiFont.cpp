/*
 * Makes GDI font objects and keeps a registry of the live ones, so that a handle is a plain object
 * pointer checked against the registry before use. Create enters a font, FromHandle looks it up
 * and Delete takes it out; one mutex guards the set.
 */
#include "platform/gdi/CGdiFont.h"

#include <cstring>
#include <mutex>
#include <set>

#include "platform/gdi/CFontEngine.h"

namespace {

std::mutex s_mutex;
std::set<CGdiFont*>& LiveFonts() {
  static std::set<CGdiFont*> s_fonts;
  return s_fonts;
}

CFontRequest RequestOf(const LOGFONTA& font) {
  return CFontRequest{font.lfHeight, font.lfWidth, font.lfWeight, font.lfItalic != 0,
                      std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))};
}

}  // namespace

HFONT CGdiFont::Create(const LOGFONTA& font) {
  std::shared_ptr<CFontInstance> instance = CFontEngine::GetInstance().GetFont(RequestOf(font));
  if (!instance) return nullptr;
  CGdiFont* created = new CGdiFont(std::move(instance));
  std::lock_guard<std::mutex> lock(s_mutex);
  LiveFonts().insert(created);
  return static_cast<HFONT>(created->GetHandle());
}

CGdiFont* CGdiFont::FromHandle(HGDIOBJ handle) {
  std::lock_guard<std::mutex> lock(s_mutex);
  auto* font = static_cast<CGdiFont*>(handle);
  // Only the pointer's value is compared, so a stale or foreign handle yields null without being
  // read.
  return LiveFonts().count(font) ? font : nullptr;
}

CGdiFont* CGdiFont::GetStock() {
  // Made once, on the first call. Create locks s_mutex, which is not recursive, so no caller may
  // hold it here.
  static CGdiFont* s_stock = [] {
    LOGFONTA font{};
    font.lfWeight = FW_NORMAL;
    HFONT handle = Create(font);
    return static_cast<CGdiFont*>(static_cast<HGDIOBJ>(handle));
  }();
  return s_stock;
}

bool CGdiFont::Delete(HGDIOBJ handle) {
  CGdiFont* font = FromHandle(handle);
  if (!font || font->m_nSelections > 0) return false;
  if (font == GetStock()) return true;
  {
    std::lock_guard<std::mutex> lock(s_mutex);
    LiveFonts().erase(font);
  }
  delete font;
  return true;
}
