/*
 * Walks the tokens of the AVResource block and turns each entry into a registration with the show
 * control or the wave manager, keeping the returned index under the entry's name. The reading
 * methods take a token position and return the position after what they read, or -1, which ends
 * the run. Registration happens while reading, so the entries ahead of a bad one are already added
 * when Exec returns 0.
 */
#include "media/CGAVConfig.h"

#include "foundation/CGLogFile.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"

CGAVConfig::CGAVConfig() : m_hashAudio(10), m_hashMovie(10), m_hashWav(10) {}

CGAVConfig::~CGAVConfig() = default;

int CGAVConfig::Exec() {
  DPtrArray<CGString> blocks;
  CGString name;
  name.SetString("AVResource");
  blocks.Add(name);
  if (!TakeInBlockTop(blocks, 0)) return 0;
  // A configuration without an AVResource block is accepted and leaves the maps as they were; Get
  // runs only once IsExist has found the block.
  if (m_hashBlockIndex.IsExist("AVResource") && ExecAVResource(m_hashBlockIndex.Get("AVResource")) == -1) {
    WriteErrorLog("CGAVConfig::Exec : AVResource ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

// Expects i at the opening brace and returns the position after the closing one. A handler gets
// the position of its keyword and must return that of the next entry, or the loop would misread
// the rest.
int CGAVConfig::ExecAVResource(int i) {
  if (IsToken(i, "{") == -1) {
    WriteErrorLog("CGAVConfig::ExecAVResource : 開始ブレースがありません。\n");
    return -1;
  }
  ++i;
  for (;;) {
    const CGParseToken* token = PeekToken(i);
    if (!token) {
      WriteErrorLog("CGAVConfig::ExecAVResource : 不正なEOFが検出されました。\n");
      return -1;
    }
    const CGString& text = token->GetText();
    if (text == "}") return i + 1;
    if (text == "Audio")
      i = OnAVResourceAudio(i);
    else if (text == "Movie")
      i = OnAVResourceMovie(i);
    else if (text == "MovieTexture")
      i = OnAVResourceMovieTexture(i);
    else if (text == "Wav")
      i = OnAVResourceWav(i);
    else {
      WriteErrorLog("CGAVConfig::ExecAVResource : %d行目 不正なコマンド [%s] が指定されています。\n", token->GetLine(),
                    text.GetString() ? text.GetString() : "");
      return -1;
    }
    if (i == -1) return -1;
  }
}

// Each accepted token moves i on, and a mismatch gives -1 before the next read. name may already
// be filled when this fails, so callers use both strings only on success.
int CGAVConfig::ReadNameAndFile(int i, CGString& name, CGString& file) {
  if ((i = JudgeToken(i, "(")) == -1) return -1;
  if ((i = GetToken(i, name)) == -1) return -1;
  if ((i = JudgeToken(i, ")")) == -1) return -1;
  if ((i = JudgeToken(i, "=")) == -1) return -1;
  if ((i = JudgeToken(i, "(")) == -1) return -1;
  if ((i = GetToken(i, file)) == -1) return -1;
  return JudgeToken(i, ",");
}

int CGAVConfig::OnAVResourceAudio(int i) {
  CGString name, file;
  int loop = 0;
  // i is still at the keyword, hence i + 1 for the opening parenthesis.
  if ((i = ReadNameAndFile(i + 1, name, file)) == -1) return -1;
  if ((i = GetBool(i, loop)) == -1) return -1;
  if ((i = JudgeToken(i, ")")) == -1) return -1;
  int index = CDShowControl::GetInstance()->AddAudio(file.GetString(), loop);
  if (index == -1) {
    WriteErrorLog("CGAVConfig::OnAVResourceAudio : Audioの追加に失敗しました。\n");
    return -1;
  }
  m_hashAudio.Set(name, index);  // a name given twice keeps the later index
  return i;
}

int CGAVConfig::OnAVResourceMovie(int i) {
  CGString name, file;
  int loop = 0;
  if ((i = ReadNameAndFile(i + 1, name, file)) == -1) return -1;
  if ((i = GetBool(i, loop)) == -1) return -1;
  if ((i = JudgeToken(i, ")")) == -1) return -1;
  int index = CDShowControl::GetInstance()->AddMovie(file.GetString(), loop);
  if (index == -1) {
    WriteErrorLog("CGAVConfig::OnAVResourceMovie : ムービーの追加に失敗しました。\n");
    return -1;
  }
  m_hashMovie.Set(name, index);  // a name given twice keeps the later index
  return i;
}

// The texture name stands between the file and the loop flag. The index goes into the movie map,
// so a Movie and a MovieTexture of the same name replace each other.
int CGAVConfig::OnAVResourceMovieTexture(int i) {
  CGString name, file, texture;
  int loop = 0;
  if ((i = ReadNameAndFile(i + 1, name, file)) == -1) return -1;
  if ((i = GetToken(i, texture)) == -1) return -1;
  if ((i = JudgeToken(i, ",")) == -1) return -1;
  if ((i = GetBool(i, loop)) == -1) return -1;
  if ((i = JudgeToken(i, ")")) == -1) return -1;
  int index = CDShowControl::GetInstance()->AddMovieTexture(file.GetString(), texture.GetString(), loop);
  if (index == -1) {
    WriteErrorLog("CGAVConfig::OnAVResourceMovieTexture : ムービーテクスチャの追加に失敗しました。\n");
    return -1;
  }
  m_hashMovie.Set(name, index);  // a name given twice keeps the later index
  return i;
}

int CGAVConfig::OnAVResourceWav(int i) {
  CGString name, file;
  int voices = 0;
  if ((i = ReadNameAndFile(i + 1, name, file)) == -1) return -1;
  if ((i = GetInt(i, voices)) == -1) return -1;
  if ((i = JudgeToken(i, ")")) == -1) return -1;
  int index = CGWaveManager::GetInstance()->AddWav(file.GetString(), name.GetString(), voices);
  // Only -1 is a failure: without a sound device AddWav answers 0, so the name maps to 0 and
  // reading goes on.
  if (index == -1) {
    WriteErrorLog("CGAVConfig::OnAVResourceWav : WAVの追加に失敗しました。\n");
    return -1;
  }
  m_hashWav.Set(name, index);  // a name given twice keeps the later index
  return i;
}
