#pragma once
// The process's FreeType library and fontconfig: which installed face stands for a face name, and
// the fonts made so far, shared by every GDI and D3DX font of one description (the game makes
// and deletes a GDI font for each string it draws).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gdi/CFontInstance.h"

struct FT_LibraryRec_;

struct CFaceChoice {
  std::string file;
  int index = 0;
};

class CFontEngine {
 public:
  static CFontEngine& GetInstance();

  std::shared_ptr<CFontInstance> GetFont(const CFontRequest& request);
  // The face fontconfig matches to the name (Shift-JIS; empty for the default face). Japanese
  // faces are preferred when the name is not installed, as the game's faces are Japanese ones.
  bool MatchFace(const std::string& ansiFace, bool bold, bool italic, CFaceChoice* out);
  // A face that has the character, for fonts whose face lacks it.
  bool MatchFallback(char32_t c, bool bold, bool italic, CFaceChoice* out);
  FT_LibraryRec_* GetLibrary() const { return m_pLibrary; }
  // Forgets the fonts and choices made (tests).
  void Reset();

 private:
  CFontEngine();

  std::recursive_mutex m_mutex;
  FT_LibraryRec_* m_pLibrary = nullptr;
  std::map<std::string, std::shared_ptr<CFontInstance>> m_mapFonts;
  std::map<char32_t, std::optional<CFaceChoice>> m_mapFallbacks;
};
