#pragma once

#include <cctype>
#include <string>

// A case's description as a parameterised test's name: letters and digits only.
inline std::string CaseName(std::string text) {
  for (char& ch : text) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return text;
}
