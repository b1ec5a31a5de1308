/*
 * Asks fontconfig which installed file suits a face name or a character, and keeps the fonts and
 * fallback choices already made. GetFont answers from its map or builds a font, whose constructor
 * calls back into MatchFace and MatchFallback. Both of those fill a pattern and leave the search
 * to Match. One mutex covers all the lookups, and fonts are shared, so one dropped from the map
 * lives on while somebody holds it.
 */
#include "platform/gdi/CFontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

#include "platform/win32/TextCodec.h"

namespace {

// Fonts no GDI or D3DX font holds any more are dropped once there are more than this.
constexpr size_t kKeptFonts = 64;

// These are preferences, not conditions: the best match may still lack the weight or slant, which
// is why CFontInstance::Open checks the face's own style flags.
void AddStyle(FcPattern* pattern, bool bold, bool italic) {
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
}

// The best installed match of the pattern (which it takes); false when there is none, or when
// it lacks the character asked for.
bool Match(FcPattern* pattern, char32_t mustHave, CFaceChoice* out) {
  // Both substitutions have to be applied before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  int index = 0;
  FcCharSet* charset = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  // Fontconfig returns its nearest font even when none has the character, so the character set is
  // checked.
  if (ok && mustHave)
    ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, mustHave);
  if (ok) {
    // The file name belongs to the match, so it is copied into the choice before the match is
    // destroyed. Without an index the first face, 0, is used.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    *out = CFaceChoice{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  return ok;
}

}  // namespace

CFontEngine& CFontEngine::GetInstance() {
  // Never destroyed: fonts held until the process ends still need the library.
  static CFontEngine* s_engine = new CFontEngine;
  return *s_engine;
}

CFontEngine::CFontEngine() {
  FcInit();
  std::atexit(FcFini);  // fontconfig's own tables, which nothing uses after the process ends
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) m_pLibrary = library;
}

std::shared_ptr<CFontInstance> CFontEngine::GetFont(const CFontRequest& request) {
  // The mutex is recursive because creating a font below takes it again on the same thread.
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const std::string key = request.Key();
  auto it = m_mapFonts.find(key);
  if (it != m_mapFonts.end()) return it->second;
  std::shared_ptr<CFontInstance> font = CFontInstance::Create(request);
  // A failure is not remembered, so the next request tries again.
  if (!font) return font;
  // A use count of 1 means the map alone holds the font. Fonts in use are kept, so the map can
  // grow past the limit when all are held.
  if (m_mapFonts.size() >= kKeptFonts)
    for (auto at = m_mapFonts.begin(); at != m_mapFonts.end();)
      at = at->second.use_count() == 1 ? m_mapFonts.erase(at) : std::next(at);
  m_mapFonts.emplace(key, font);
  return font;
}

bool CFontEngine::MatchFace(const std::string& ansiFace, bool bold, bool italic, CFaceChoice* out) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  FcPattern* pattern = FcPatternCreate();
  const std::string family = Win32_AnsiToUtf8(ansiFace.c_str());
  // With no family in the pattern, fontconfig picks its default face.
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  AddStyle(pattern, bold, italic);
  return Match(pattern, 0, out);
}

bool CFontEngine::MatchFallback(char32_t c, bool bold, bool italic, CFaceChoice* out) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto it = m_mapFallbacks.find(c);
  if (it == m_mapFallbacks.end()) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    // The pattern keeps its own reference to the set, so ours can go.
    FcCharSetDestroy(charset);
    AddStyle(pattern, bold, italic);
    CFaceChoice choice;
    // A miss is stored as an empty optional, so a character no font has is searched for only once.
    it = m_mapFallbacks.emplace(c, Match(pattern, c, &choice) ? std::optional<CFaceChoice>(choice) : std::nullopt).first;
  }
  if (!it->second) return false;
  *out = *it->second;
  return true;
}

void CFontEngine::Reset() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // This drops only the map's hold; fonts still held elsewhere stay usable.
  m_mapFonts.clear();
  m_mapFallbacks.clear();
}
