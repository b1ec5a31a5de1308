/*
 * Gives the process one temporary folder and routes the error and debug logs into it. The folder
 * is created by whichever function needs it first, and PathOf() places names under it for
 * WriteInput() and CopyFixture(). WorkInFolder() also makes it the current folder, after rewriting
 * relative arguments. Setup errors abort, except in CopyFixture(), which returns false.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/CGLogFile.h"

namespace fuzz {

namespace {

constexpr off_t kLogLimit = off_t{1} << 20;

struct CFolder {
  CFolder() {
    // Memory-backed when the system has it: every input is written and read back through here.
    std::error_code failure;
    // A TMPDIR set by the user wins over /dev/shm. The error code overload yields false instead of
    // throwing when the check fails.
    const bool bShared = std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", failure);
    const std::filesystem::path base =
        bShared ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vorlet-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
    error.SetFileName((path + "/error.log").c_str());
    error.SetLevel(1);
    debug.SetFileName((path + "/debug.log").c_str());
    debug.SetLevel(1);
    SetErrorLogFile(&error);
    SetDebugLogFile(&debug);
  }
  ~CFolder() {
    // The global log pointers are cleared first because they point at members of this object, and
    // the files are closed before their folder is removed.
    SetErrorLogFile(nullptr);
    SetDebugLogFile(nullptr);
    error.Close();
    debug.Close();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
  CGLogFile error;
  CGLogFile debug;
};

CFolder& TheFolder() {
  static CFolder folder;
  return folder;
}

}  // namespace

const std::string& Folder() { return TheFolder().path; }

std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

std::string WriteInput(const char* pszName, const uint8_t* data, size_t size) {
  CFolder& folder = TheFolder();
  // The logs are started afresh once they have grown: reopening them for every input would cost
  // more than most readers take.
  for (CGLogFile* pLog : {&folder.error, &folder.debug}) {
    struct stat info;
    const std::string name = folder.path + (pLog == &folder.error ? "/error.log" : "/debug.log");
    if (stat(name.c_str(), &info) == 0 && info.st_size > kLogLimit) pLog->Open();
  }
  const std::string path = PathOf(pszName);
  FILE* file = std::fopen(path.c_str(), "wb");
  // An empty input skips fwrite, whose data pointer may then be null, and leaves an empty file.
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
    std::perror(path.c_str());
    std::abort();
  }
  std::fclose(file);
  return path;
}

void WorkInFolder(int* pArgc, char*** pArgv) {
  static const char* const s_apszPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                                "-merge_control_file=", "-features_dir=", "-seed_inputs="};
  // Static, because the caller keeps using the argument pointers after this function returns.
  static std::vector<std::string> s_args;
  static std::vector<char*> s_argv;
  for (int i = 0; i < *pArgc; ++i) {
    std::string arg = (*pArgv)[i];
    if (i > 0 && !arg.empty() && arg[0] != '-') arg = std::filesystem::absolute(arg).string();
    for (const char* pszFlag : s_apszPathFlags) {
      const std::string flag = pszFlag;
      // Started in /work, "-dict=a.dict" becomes "-dict=/work/a.dict"; a flag with nothing after
      // the equals sign stays as it is.
      if (i > 0 && arg.size() > flag.size() && arg.compare(0, flag.size(), flag) == 0)
        arg = flag + std::filesystem::absolute(arg.substr(flag.size())).string();
    }
    s_args.push_back(arg);
  }
  // Pointers are taken only once s_args is complete, since a growing vector moves its strings and
  // would leave earlier pointers dangling.
  for (std::string& arg : s_args) s_argv.push_back(arg.data());
  s_argv.push_back(nullptr);
  *pArgv = s_argv.data();
  // Changing folder comes last because absolute() resolves against the current one.
  if (chdir(Folder().c_str()) != 0) {
    std::perror(Folder().c_str());
    std::abort();
  }
}

bool CopyFixture(const std::string& source, const std::string& name) {
  const std::filesystem::path target = PathOf(name);
  std::error_code error;
  // A failure here is not checked separately: the copy then fails too and returns false.
  std::filesystem::create_directories(target.parent_path(), error);
  return std::filesystem::copy_file(std::string(VORLET_SOURCE_DIR) + "/" + source, target,
                                    std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace fuzz

// The font library keeps its configuration for the life of the process from the first font
// lookup on; LeakSanitizer sees that as lost once the pointer to it is dropped.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
