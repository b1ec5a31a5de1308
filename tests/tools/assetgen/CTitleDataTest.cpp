// The title set is repeatable: two runs write the same files byte for byte, and they are the
// files committed under data/Resource/Title, so that running the generator over the data
// folder changes nothing. Its tune is one loop of Ogg Vorbis: a 15-second loop of 32 beats at 126 a minute.

#include "CTitleData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GeneratedFiles.h"
#include "MediaProbe.h"

namespace {

namespace fs = std::filesystem;

TEST(TitleDataGenerator, TwoRunsWriteTheSameBytesAsTheCommittedFiles) {
  ExpectRepeatableAndCommitted(CTitleData::Generate, {"Title"});
}

TEST(TitleDataGenerator, TheTuneIsOneLoopOfMonoVorbis) {
  // The committed file, which the test above finds equal to a new run's.
  const SMediaProbe probe = ProbeMedia((fs::path(VORLET_DATA_DIR) / "Resource/Title/Title.ogg").string());
  ASSERT_TRUE(probe.opened);
  EXPECT_EQ(probe.codec, "vorbis");
  EXPECT_EQ(probe.channels, 1);
  EXPECT_EQ(probe.rate, 22050);
  EXPECT_NEAR(static_cast<double>(probe.samples), 32 * 60.0 / 126 * 22050, 2048.0);
}

}  // namespace
