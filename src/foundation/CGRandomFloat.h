#pragma once

#include "foundation/CGRandomValue.h"

// A float parameter: the base, or u x range + (offset + base).
class CGRandomFloat : public CGRandomValue<float> {
 public:
  using CGRandomValue<float>::CGRandomValue;
  using CGRandomValue<float>::operator=;

  float GetValue() const override;
  int ToString(CGString& out) const override;
};
