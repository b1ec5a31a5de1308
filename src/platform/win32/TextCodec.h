#pragma once
// The game's texts are Shift-JIS (code page 932); SDL and the terminal take UTF-8. Platform code
// converts at this edge only.

#include <string>

// Bytes that are not valid code page 932 become U+FFFD; a null text gives an empty string.
std::string Win32_AnsiToUtf8(const char* text);
// Characters without a code page 932 form become '?'.
std::string Win32_Utf8ToAnsi(const char* text);
