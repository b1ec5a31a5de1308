#pragma once
// Base of the DoGA scene and parts readers, whose files may hold "/*" ... "*/" comments between
// any two tokens. The markers count only as tokens of their own.

#include "foundation/CMIRKAN2.h"

class CGDoGAReader : public CMIRKAN2 {
 protected:
  // The first token at or after i that is not part of a comment, its index in at; null when the
  // tokens run out first, also inside a comment left open.
  const CGParseToken* ReadDoGAToken(int i, int& at) const;
};
