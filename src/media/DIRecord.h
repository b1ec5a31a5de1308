#pragma once
// One frame of input as the record file holds it: five little-endian 32-bit ints.

#include <cstdint>

struct DIRecord {
  int32_t nPosition;  // X << 16 | Y
  int32_t nDirection; // up 1, down 2, left 4, right 8
  int32_t nHold;      // bit i: logical button i
  int32_t nTrigger;
  int32_t nReleased;
};

static_assert(sizeof(DIRecord) == 20, "the record file stores 20-byte records");
