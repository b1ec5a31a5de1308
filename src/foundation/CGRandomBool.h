#pragma once

#include "foundation/CGRandomValue.h"

// A flag parameter: the base, or the lowest bit of one draw.
class CGRandomBool : public CGRandomValue<int> {
 public:
  using CGRandomValue<int>::CGRandomValue;
  using CGRandomValue<int>::operator=;

  int GetValue() const override;
  int ToString(CGString& out) const override;
};
