#pragma once

#include "foundation/CGString.h"

// A string's text for messages and C functions: a string without text reads as the empty text.
inline const char* TextOf(const CGString& s) { return s.GetString() != nullptr ? s.GetString() : ""; }
