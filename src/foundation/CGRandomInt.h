#pragma once

#include "foundation/CGRandomValue.h"

// An integer parameter: the base, or range x u + (offset + base) truncated toward zero.
class CGRandomInt : public CGRandomValue<int> {
 public:
  using CGRandomValue<int>::CGRandomValue;
  using CGRandomValue<int>::operator=;

  int GetValue() const override;
  int ToString(CGString& out) const override;
};
