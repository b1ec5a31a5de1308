/*
 * Reads small RIFF files, built in memory with the riff helpers, through the mmio calls. Open
 * writes the bytes to a folder of the test's own and leaves the handle in m_file; the tests then
 * descend into chunks, read and ascend. These calls all share the one file position in the handle,
 * so the order of the steps matters, and many checks read on from where the last call left it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/WinMM.h"
#include "MmioRiff.h"

namespace {

namespace fs = std::filesystem;

class MmioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture that run side by side do not
    // share files.
    m_dir = fs::temp_directory_path() /
            ("mmio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears whatever an earlier run left behind.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // Closed before the folder is deleted. Tests that close the file themselves must set m_file to
    // null, or it would be closed twice.
    if (m_file) mmioClose(m_file, 0);
    fs::remove_all(m_dir);
  }
  // Writes the bytes to name (UTF-8, "/" separated) and opens it through the reader.
  void Open(const std::string& bytes) {
    Write("test.riff", bytes);
    std::string name = (m_dir / "test.riff").string();
    m_file = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    ASSERT_NE(m_file, nullptr);
  }
  void Write(const fs::path& name, const std::string& bytes) {
    fs::create_directories((m_dir / name).parent_path());
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }
  void DescendIntoWave(MMCKINFO* riffCk) {
    // For MMIO_FINDRIFF the type is an input: it names the form to look for.
    riffCk->fccType = mmioFOURCC('W', 'A', 'V', 'E');
    // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    ASSERT_EQ(mmioDescend(m_file, riffCk, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  }
  std::string ReadAll(LONG n) {
    std::string s(size_t(n), '\0');
    // mmioRead returns a negative number on error and fewer bytes than asked at the end of the
    // file. Both shorten the string, so an error reads as an empty one.
    s.resize(size_t(std::max<LONG>(0, mmioRead(m_file, s.data(), n))));
    return s;
  }

  fs::path m_dir;
  HMMIO m_file = nullptr;
};

// A form with a LIST, an odd-sized chunk (and its pad byte), then "fmt " and "data".
std::string SampleForm() {
  // Chunk headers lie at offsets 12 (LIST), 28 (odd), 40 (fmt) and 52 (data), in a file of 70
  // bytes. The body of "odd " covers 36 to 38 and its pad byte is at 39.
  return riff::Form("WAVE", riff::Chunk("LIST", "INFOabcd") + riff::Chunk("odd ", "xyz") +
                                riff::Chunk("fmt ", "FMT!") + riff::Chunk("data", "0123456789"));
}

TEST_F(MmioTest, FindRiffSetsTheFormAndStopsAfterItsType) {
  Open(SampleForm());
  MMCKINFO riffCk{};
  ASSERT_NO_FATAL_FAILURE(DescendIntoWave(&riffCk));
  EXPECT_EQ(riffCk.ckid, FOURCC_RIFF);
  // The size leaves out the 8 bytes of id and size: 70 - 8 = 62.
  EXPECT_EQ(riffCk.cksize, SampleForm().size() - 8);
  EXPECT_EQ(riffCk.dwDataOffset, 8u);

  // Without a flag the next descent takes whatever chunk follows the form type.
  MMCKINFO first{};
  ASSERT_EQ(mmioDescend(m_file, &first, &riffCk, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(first.ckid, FOURCC_LIST);
  EXPECT_EQ(first.fccType, mmioFOURCC('I', 'N', 'F', 'O'));
  // The LIST header starts at 12, so its data starts at 20 with the type INFO; the descent stops
  // behind that type, at 24.
  EXPECT_EQ(first.dwDataOffset, 20u);
  EXPECT_EQ(ReadAll(4), "abcd");
}

TEST_F(MmioTest, FindChunkStepsOverPadBytes) {
  Open(SampleForm());
  MMCKINFO riffCk{};
  ASSERT_NO_FATAL_FAILURE(DescendIntoWave(&riffCk));
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  // The search has to count the pad byte of "odd ": without it the next header would be sought at
  // 39 instead of 40, and "data" would be missed.
  ASSERT_EQ(mmioDescend(m_file, &data, &riffCk, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(data.cksize, 10u);
  // "data" is the last chunk, so the file ends after its 10 bytes.
  EXPECT_EQ(ReadAll(100), "0123456789");
  EXPECT_EQ(mmioRead(m_file, nullptr, 0), 0);
}

TEST_F(MmioTest, AscendPassesThePadByte) {
  Open(SampleForm());
  MMCKINFO riffCk{};
  ASSERT_NO_FATAL_FAILURE(DescendIntoWave(&riffCk));
  MMCKINFO odd{};
  odd.ckid = mmioFOURCC('o', 'd', 'd', ' ');
  ASSERT_EQ(mmioDescend(m_file, &odd, &riffCk, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(odd.cksize, 3u);
  // Stops one byte short on purpose: the ascent must work from the chunk's start and size, 36 + 3
  // + 1 = 40, and not from the current position 38.
  EXPECT_EQ(ReadAll(2), "xy");
  ASSERT_EQ(mmioAscend(m_file, &odd, 0), MMSYSERR_NOERROR);
  MMCKINFO next{};
  ASSERT_EQ(mmioDescend(m_file, &next, &riffCk, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(next.ckid, mmioFOURCC('f', 'm', 't', ' '));
  EXPECT_EQ(ReadAll(4), "FMT!");
}

TEST_F(MmioTest, SearchesEndAtTheParentAndLeaveThePositionAlone) {
  // "data" exists, but only after the form has ended.
  const std::string bytes = riff::Form("WAVE", riff::Chunk("fmt ", "FMT!")) +
                            riff::Chunk("data", "outside");
  Open(bytes);
  MMCKINFO riffCk{};
  ASSERT_NO_FATAL_FAILURE(DescendIntoWave(&riffCk));
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  EXPECT_EQ(mmioDescend(m_file, &data, &riffCk, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  MMCKINFO first{};
  // The failed search must have put the position back to 12, or this descent would not find "fmt
  // ".
  ASSERT_EQ(mmioDescend(m_file, &first, &riffCk, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(first.ckid, mmioFOURCC('f', 'm', 't', ' '));

  // Without a parent the search runs to the end of the file.
  ASSERT_EQ(mmioAscend(m_file, &first, 0), MMSYSERR_NOERROR);
  // The ascent led to offset 24, the end of the form, where the outer "data" begins.
  EXPECT_EQ(mmioDescend(m_file, &data, nullptr, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
}

TEST_F(MmioTest, FindRiffAndFindListMatchTheirTypes) {
  struct SCase {
    const char* name;
    std::string bytes;
    UINT flag;
    FOURCC type;
    MMRESULT result;
  };
  const FOURCC wave = mmioFOURCC('W', 'A', 'V', 'E');
  const SCase cases[] = {
      {"riff of another form", riff::Form("AVI ", ""), MMIO_FINDRIFF, wave, MMIOERR_CHUNKNOTFOUND},
      {"riff after another form", riff::Form("AVI ", "") + riff::Form("WAVE", ""), MMIO_FINDRIFF,
       wave, MMSYSERR_NOERROR},
      {"not riff at all", riff::Chunk("RIFX", "WAVE"), MMIO_FINDRIFF, wave, MMIOERR_CHUNKNOTFOUND},
      {"list of the type", riff::Chunk("LIST", "INFO") + riff::Chunk("LIST", "WAVE"),
       MMIO_FINDLIST, wave, MMSYSERR_NOERROR},
      {"form is not a list", riff::Form("WAVE", ""), MMIO_FINDLIST, wave, MMIOERR_CHUNKNOTFOUND},
      {"truncated header", std::string("RIFF\x04", 5), MMIO_FINDRIFF, wave, MMIOERR_CHUNKNOTFOUND},
      {"empty file", "", 0, 0, MMIOERR_CHUNKNOTFOUND},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes the same file name again, so the file is closed at the end of every round.
    Open(c.bytes);
    MMCKINFO ck{};
    ck.fccType = c.type;
    EXPECT_EQ(mmioDescend(m_file, &ck, nullptr, c.flag), c.result);
    // The type is compared only after a success.
    if (c.result == MMSYSERR_NOERROR) {
      EXPECT_EQ(ck.fccType, c.type);
    }
    mmioClose(m_file, 0);
    m_file = nullptr;
  }
}

TEST_F(MmioTest, OpensShiftJisNamesWithBackslashes) {
  // The trail byte of the first character is 0x5C: it must not become a separator.
  Write(fs::path(u8"表") / u8"音.wav", "RIFF");
  // Joining an empty name leaves a separator at the end of the folder's path, so the rest can be
  // appended directly.
  std::string name = (m_dir / "").string() + "表\\音.wav";
  m_file = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  ASSERT_NE(m_file, nullptr);
  EXPECT_EQ(ReadAll(4), "RIFF");

  std::string missing = (m_dir / "missing.wav").string();
  EXPECT_EQ(mmioOpenA(missing.data(), nullptr, MMIO_READ), nullptr);
}

}  // namespace
