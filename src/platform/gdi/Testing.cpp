/*
 * Lets tests ask which font file a name or a font handle leads to, and whether that file holds a
 * given character, all against the shared font engine.
 */
#include "platform/gdi/Testing.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/CFontEngine.h"
#include "platform/gdi/CGdiFont.h"

namespace GDITesting {

void Reset() { CFontEngine::GetInstance().Reset(); }

std::string ResolveFaceFile(const char* faceName) {
  CFaceChoice choice;
  return CFontEngine::GetInstance().MatchFace(faceName ? faceName : "", false, false, &choice) ? choice.file : "";
}

std::string GetFontFaceFile(HFONT font) {
  CGdiFont* object = CGdiFont::FromHandle(font);
  return object ? object->GetInstance().GetFaceFile() : "";
}

bool FaceHasCharacter(const std::string& faceFile, unsigned character) {
  FT_Face face = nullptr;
  if (FT_New_Face(CFontEngine::GetInstance().GetLibrary(), faceFile.c_str(), 0, &face) != 0) return false;
  // Index 0 is FreeType's missing glyph, so a character that would have to come from a fallback
  // face counts as absent.
  const bool has = FT_Get_Char_Index(face, character) != 0;
  FT_Done_Face(face);
  return has;
}

}  // namespace GDITesting
