#pragma once
// Typed readers take their targets by reference. ReadFile fails on a line that cannot be split
// (an unclosed quote) or a read error, instead of keeping the tokens before it as a success.

#include "foundation/CGObject.h"
#include "foundation/CGParseToken.h"
#include "foundation/CGRandomBool.h"
#include "foundation/CGRandomFloat.h"
#include "foundation/CGRandomInt.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/CGTokenArena.h"
#include "foundation/DPtrArray.h"

// Base of every block configuration reader: the whole file as one token array, an index of its
// top-level blocks by name, and typed readers that take the index of the token where they start
// and return the index after what they consumed, or -1 after their error line.
class CMIRKAN2 : public CGObject {
 public:
  // Names with "-" stay whole and a sign belongs to its number.
  static constexpr const char* kSignedTokenHeader = " \t\n#{}(),=!<>";

  CMIRKAN2();
  ~CMIRKAN2() override;
  CMIRKAN2(const CMIRKAN2&) = delete;
  CMIRKAN2& operator=(const CMIRKAN2&) = delete;

  // Each reader's grammar; this one prints every token to the standard output.
  virtual int Exec();

  int Initialize();
  int SetTokenHeader(const char* set);
  int ReadFile(const char* name);
  int ReadFile(const CGString& name);
  int Release();

  int TakeInBlockTop(const DPtrArray<CGString>& wanted, int required);
  int IsBlockExist(const char* name) const;
  int IsBlockExist(const CGString& name) const;
  int GetCloseBraceIndex(int i) const;

  int GetToken(int i, CGString& text) const;
  int GetInt(int i, int& value) const;
  int GetFloat(int i, float& value) const;
  int GetHexInt(int i, int& value) const;
  int GetBool(int i, int& value) const;
  int GetRndInt(int i, CGRandomInt& value) const;
  int GetRndFloat(int i, CGRandomFloat& value) const;
  int GetRndBool(int i, CGRandomBool& value) const;
  int IsToken(int i, const char* text) const;
  int JudgeToken(int i, const char* text) const;
  int GetTokenType(int i) const;
  int GetTokenLine(int i) const;
  int GetTokenCount() const { return m_aToken.GetCount(); }
  const CGString& GetFileName() const { return m_strFileName; }

  // The C runtime's conversions of Numeric.h, under the names the readers call them by.
  static int ParseInt(const char* text);
  static int Atol(const char* text);
  static double Atof(const char* text);

  // Token i, or null (out of range, or no memory to build its object); GetTokenAt writes
  // GetToken's error lines, PeekToken none.
  const CGParseToken* GetTokenAt(int i) const;
  const CGParseToken* PeekToken(int i) const;

 protected:
  // A plain value, or rnd ( v , v [, v] ) with count values, each read by readOne.
  template <typename T>
  int GetRandom(int i, CGRandomValue<T>& value, int count, int (CMIRKAN2::*readOne)(int, T&) const) const;

  CGString m_strFileName;
  CGString m_strTokenHeader;
  // Every token read, in file order; the storage is the reader's own, not a DArray.
  CGTokenArena m_aToken;
  // Block name -> index of the token after the name (the block's "{").
  CGStringHash<int> m_hashBlockIndex;
};
