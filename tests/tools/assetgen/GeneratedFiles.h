#pragma once
// The check every generated data set shares: running its generator over a fresh folder writes,
// twice in the same bytes, exactly the files committed under data/, so that running assetgen over
// the data folder changes nothing.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

// Every regular file of a folder, by its name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);

// For each folder under Resource/: two runs agree byte for byte, every generated file is committed
// as it is, and every committed file is still generated except the hand-written lists (.cfg) and
// files of the extensions left out (ones a cheaper test checks instead).
void ExpectRepeatableAndCommitted(const std::function<int(const std::string&)>& generate,
                                  std::initializer_list<const char*> folders,
                                  std::initializer_list<const char*> leftOutExtensions = {});
