#pragma once
// Test seams of the GDI text stand-in (and the D3DX fonts on it): which installed face a face
// name stands for, and a reset of the fonts kept.

#include <string>

#include "platform/gdi/Gdi.h"

namespace GDITesting {

// Forgets every font and face choice made; fonts alive keep theirs.
void Reset();
// The file of the face a face name (Shift-JIS) resolves to, empty when none.
std::string ResolveFaceFile(const char* faceName);
// The file of the face a font draws with, empty for a handle that is no font.
std::string GetFontFaceFile(HFONT font);
// Whether that face has a glyph of its own for the character (Unicode).
bool FaceHasCharacter(const std::string& faceFile, unsigned character);

}  // namespace GDITesting
