// The generator is repeatable: two runs write the same files byte for byte, and they are the
// files committed under data/, so that running it over the data folder changes nothing.

#include "CCommonData.h"

#include <gtest/gtest.h>

#include "GeneratedFiles.h"

namespace {

TEST(CommonDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  ExpectRepeatableAndCommitted(CCommonData::Generate, {"Common"});
}

}  // namespace
