/*
 * Runs whole screen files with an AVResource block through CGAVConfig and checks what they
 * register and whether it plays. The media are made once for the suite in a temporary folder, and
 * Read puts their paths into a test's text, writes it as a file and executes it. Music and movies
 * go to CDShowControl and effects to CGWaveManager, while the configuration's maps keep the index
 * behind a name. Both managers are shared by the process, so they are emptied between cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"

namespace {


// Opens in binary mode, so the bytes arrive unchanged; WriteWav relies on this too. A failed open
// ends this helper but not its caller.
void WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// A short mono 16-bit PCM effect.
void WriteWav(const std::string& path) {
  // 2000 bytes are 1000 samples, about 45 ms at 22050 a second.
  std::vector<unsigned char> data(2000, 0);
  // Sets just the high byte of each little-endian sample, giving 0x2000 or 0xE000, that is +8192
  // or -8192. The sign turns every 40 bytes, or 20 samples: a square wave of about 551 Hz.
  for (size_t i = 0; i < data.size(); i += 2) data[i + 1] = (i / 40) % 2 ? 0x20 : 0xE0;
  auto u32 = [](std::string& s, uint32_t v) { for (int k = 0; k < 4; ++k) s += char(v >> (8 * k) & 0xFF); };
  auto u16 = [](std::string& s, uint16_t v) { s += char(v & 0xFF); s += char(v >> 8); };
  std::string b = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for the form name, 24 for the format chunk
  // and 8 for the data header make 36, so 2036 here.
  u32(b, 36 + static_cast<uint32_t>(data.size()));
  b += "WAVEfmt ";
  u32(b, 16);
  // PCM, one channel, 22050 samples a second, 22050 * 2 = 44100 bytes a second, 2 bytes a frame,
  // 16 bits.
  u16(b, 1);
  u16(b, 1);
  u32(b, 22050);
  u32(b, 44100);
  u16(b, 2);
  u16(b, 16);
  b += "data";
  u32(b, static_cast<uint32_t>(data.size()));
  b.append(data.begin(), data.end());
  WriteText(path, b);
}

class AVConfig : public mediatest::ScreenTest {
 protected:
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    ASSERT_TRUE(testmedia::WriteTune(s_dir + "/bgm.ogg", 0.3, "libvorbis"));
    // Each pixel of each frame is the same green, so the colour check does not depend on the frame
    // reached.
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/plate.avi", "mjpeg", 32, 32, 10, 10, [](int, int, int) { return 0x00FF00u; }));
    WriteWav(s_dir + "/decide.wav");
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }

  void SetUp() override {
    // An assertion that fails inside StartScreen ends only that function; this wrapper ends SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartScreen(s_dir, true));
    ASSERT_EQ(CDShowControl::GetInstance()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1);
    // The window has to be set first, since Initialize answers 0 without one.
    CGWaveManager::GetInstance()->SetWindow(m_hWnd);
    ASSERT_EQ(CGWaveManager::GetInstance()->Initialize(128), 1);
    // Takes texture index 0, which the playback test reads; the MovieTexture statements refer to
    // it by this name.
    ASSERT_EQ(CDGControl::GetInstance()->AddTextureForMovie("MovieTex", 32, 32), 0);
    m_logs->Clear();  // the graphics object's start-up lines
  }
  void TearDown() override {
    // Sounds end and their manager lets go before the base class takes the screen down.
    CGWaveManager::GetInstance()->StopAll();
    CGWaveManager::GetInstance()->Release();
    ScreenTest::TearDown();
  }
  // Reads one resource file whose text names the media as @bgm, @plate and @decide.
  int Read(std::string text, CGAVConfig& config) {
    for (const char* name : {"bgm.ogg", "plate.avi", "decide.wav", "missing.wav"}) {
      // The mark is the file name up to its dot: "plate.avi" is written as @plate. It counts only
      // before a blank or a comma. No missing.wav is made, so @missing gives a path that cannot
      // load.
      std::string key = std::string("@") + std::string(name).substr(0, std::string(name).find('.'));
      for (size_t at; (at = text.find(key + " ")) != std::string::npos || (at = text.find(key + ",")) != std::string::npos;)
        text.replace(at, key.size(), "'" + s_dir + "/" + name + "'");
    }
    std::string path = s_dir + "/Screen.cfg";
    WriteText(path, text);
    config.Initialize();
    // -1 keeps a file that could not be read apart from the 0 of a failed Exec.
    if (!config.ReadFile(path.c_str())) return -1;
    return config.Exec();
  }

  static std::string s_dir;
};
std::string AVConfig::s_dir;

TEST_F(AVConfig, EntriesRegisterInFileOrderUnderTheirNames) {
  struct Case {
    const char* what;
    std::string text;
    int result;
    // Music and movies share one numbering, while effects have their own: after BGM at 0 the
    // movies get 1 and 2, yet Decide gets 0. A name given twice ends at the later index.
    std::vector<std::pair<const char*, int>> audio, movie, wav;  // name and index
    // Counts media, not names: one name given twice makes 2. What was added before a bad statement
    // stays, hence 1 in the row with the unknown keyword.
    int media;                                                    // CDShowControl count
    std::string error;
  } cases[] = {
      {"no block", "DGResource { Texture(a) = (\"a.png\", 0) }\n", 1, {}, {}, {}, 0, ""},
      {"looping music", "AVResource {\n Audio(BGM) = (@bgm , TRUE)\n}\n", 1, {{"BGM", 0}}, {}, {}, 1, ""},
      {"every kind",
       "AVResource {\n Audio(BGM) = (@bgm , TRUE)\n MovieTexture(Plate) = (@plate , MovieTex, TRUE)\n"
       " Wav(Decide) = (@decide , 3)\n Movie(Plate2) = (@plate , FALSE)\n}\n",
       1, {{"BGM", 0}}, {{"Plate", 1}, {"Plate2", 2}}, {{"Decide", 0}}, 3, ""},
      {"one name twice", "AVResource {\n Audio(BGM) = (@bgm , FALSE)\n Audio(BGM) = (@bgm , FALSE)\n}\n", 1,
       {{"BGM", 1}}, {}, {}, 2, ""},
      {"missing effect", "AVResource {\n Wav(Decide) = (@missing , 3)\n}\n", 0, {}, {}, {}, 0,
       "[error] CGAVConfig::OnAVResourceWav : WAVの追加に失敗しました。\n"
       "[error] CGAVConfig::Exec : AVResource ブロックの処理中にエラーが発生しました。\n"},
      {"an effect of more voices than one may have", "AVResource {\n Wav(Decide) = (@decide , 2147483647)\n}\n", 0,
       {}, {}, {}, 0,
       "[error] CGAVConfig::OnAVResourceWav : WAVの追加に失敗しました。\n"
       "[error] CGAVConfig::Exec : AVResource ブロックの処理中にエラーが発生しました。\n"},
      {"unknown keyword", "AVResource {\n Audio(BGM) = (@bgm , FALSE)\n Sound(X) = (@bgm , FALSE)\n}\n", 0,
       {}, {}, {}, 1,
       "[error] CGAVConfig::ExecAVResource : 3行目 不正なコマンド [Sound] が指定されています。\n"
       "[error] CGAVConfig::Exec : AVResource ブロックの処理中にエラーが発生しました。\n"},
      {"loop without a word", "AVResource {\n Audio(BGM) = (@bgm , 1)\n}\n", 0, {}, {}, {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without emptying both managers the indexes would go on from the previous row instead of
    // starting at 0.
    CDShowControl::GetInstance()->ReleaseAll();
    CGWaveManager::GetInstance()->Clear();
    m_logs->Clear();
    CGAVConfig config;
    EXPECT_EQ(Read(c.text, config), c.result);
    // Without expected lines: a success writes none, a failure the reader's own.
    std::string error = m_logs->Error();
    if (c.error.empty()) {
      EXPECT_EQ(error.empty(), c.result == 1) << error;
    } else {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(CDShowControl::GetInstance()->GetCount(), c.media);
    for (auto [map, entries] : {std::pair{&config.GetAudioMap(), &c.audio}, std::pair{&config.GetMovieMap(), &c.movie},
                                std::pair{&config.GetWavMap(), &c.wav}}) {
      for (const auto& [name, index] : *entries) {
        EXPECT_EQ(map->IsExist(name), 1) << name;
        EXPECT_EQ(map->Get(name), index) << name;
      }
    }
  }
}

TEST_F(AVConfig, ScreenFileWithTuneEffectAndMovieTexturePlays) {
  CGAVConfig config;
  ASSERT_EQ(Read("AVResource {\n Audio(BGM) = (@bgm , TRUE)\n Wav(Decide) = (@decide , 2)\n"
                 " MovieTexture(Plate) = (@plate , MovieTex, FALSE)\n}\n",
                 config),
            1);
  int bgm = config.GetAudioMap().Get("BGM");
  int plate = config.GetMovieMap().Get("Plate");
  // The effect can be found by name in the manager as well, and both ways must lead to one index.
  EXPECT_EQ(CGWaveManager::GetInstance()->GetIndex("Decide"), config.GetWavMap().Get("Decide"));
  EXPECT_EQ(CDShowControl::GetInstance()->GetContents(bgm)->GetLoop(), 1);
  EXPECT_EQ(CDShowControl::GetInstance()->Play(bgm), 1);
  EXPECT_EQ(CDShowControl::GetInstance()->Play(plate), 1);
  EXPECT_EQ(CGWaveManager::GetInstance()->Play(config.GetWavMap().Get("Decide"), 0), 1);
  // The wait has to outlast one pass of the tune, or the restart looked for in the debug log would
  // not be there yet.
  mediatest::Pump(1300);
  // The mask keeps the whole alpha and the upper four bits of each colour: green may be 0xF0 to
  // 0xFF, red and blue 0 to 0x0F. The texel is at the middle of the 32 by 32 picture.
  EXPECT_EQ(mediatest::Texel(0, 16, 16) & 0xFFF0F0F0u, 0xFF00F000u);  // green, within the codec's error
  std::string debug = m_logs->Debug();
  EXPECT_NE(debug.find("再生開始"), std::string::npos);  // the music came round again
  EXPECT_EQ(m_logs->Error(), "");
}

}  // namespace
