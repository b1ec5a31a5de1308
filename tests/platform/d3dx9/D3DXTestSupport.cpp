/*
 * Gives each test a scratch folder that lives as long as its object, and resolves fixture names
 * for reference comparisons.
 */
#include "D3DXTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "ReferenceCompare.h"

CScratchFolder::CScratchFolder() {
  static std::atomic<int> s_count{0};
  // The process id separates test runs going on side by side, the counter the folders within one.
  m_path = std::filesystem::temp_directory_path() /
           ("vorlet-d3dx9-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
  std::filesystem::create_directories(m_path);
}

CScratchFolder::~CScratchFolder() {
  // The error_code overload reports no failure by throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string CScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  // The temporary stream closes here, so the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string FixturePath(const std::string& name) { return std::string(VORLET_FIXTURES_DIR "/platform/d3dx9/") + name; }

void ExpectMatchesReference(IDirect3DDevice9* device, const D3D9Testing::CImage& image, const std::string& name,
                            int tolerance) {
  ExpectMatchesReferenceFile(device, image, FixturePath(name), tolerance);
}
