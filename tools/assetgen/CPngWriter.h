#pragma once
// Writes a canvas as an 8-bit RGBA PNG through libpng. The file holds only the picture (no time
// or text chunks), so the same canvas gives the same bytes.

#include <string>

class CCanvas;

class CPngWriter {
 public:
  // 1 when the file was written, 0 otherwise (a message on stderr).
  static int Write(const std::string& strPath, const CCanvas& canvas);
};
