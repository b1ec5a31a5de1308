#pragma once
// Token reads of the DoGA scene and parts files, where "/*" ... "*/" comments may stand between
// any two tokens. The markers count only as tokens of their own.

#include "foundation/CMIRKAN2.h"

// The index of the first token at or after i that is not part of a comment, or -1 when the
// tokens run out first (also inside a comment left open).
int SkipDoGAComments(const CMIRKAN2& reader, int i);

// The same, with the token's text; -1 leaves the text empty.
int ReadDoGAToken(const CMIRKAN2& reader, int i, CGString& text);
