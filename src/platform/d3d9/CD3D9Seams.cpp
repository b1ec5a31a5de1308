/*
 * One instance, built on first use, whose Reset restores the defaults.
 */
#include "platform/d3d9/CD3D9Seams.h"

CD3D9Seams& CD3D9Seams::GetInstance() {
  static CD3D9Seams instance;
  return instance;
}

void CD3D9Seams::Reset() { *this = CD3D9Seams(); }
