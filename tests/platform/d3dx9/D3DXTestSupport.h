#pragma once
// What the D3DX tests share: files written for a test, and comparisons of a drawn image with a
// reference PNG under tests/fixtures/platform/d3dx9/.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/D3DX9.h"
#include "platform/testing.h"

// A folder of its own for the files one test writes; removed with the object.
class CScratchFolder {
 public:
  CScratchFolder();
  ~CScratchFolder();
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  // Writes the bytes and returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path m_path;
};

std::string FixturePath(const std::string& name);

// Every channel of every pixel within tolerance of the reference's. With VORLET_UPDATE_REFERENCES
// set, the image becomes the reference instead (regenerating references is a deliberate act).
void ExpectMatchesReference(IDirect3DDevice9* device, const D3D9Testing::CImage& image, const std::string& name,
                            int tolerance);
