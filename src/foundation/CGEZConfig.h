#pragma once
// A flat keyword file: one key and one value per line, "#" comments, single quotes around values
// that hold blanks. The table keeps every key read with its value and a condition text, and can be
// written back sorted.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"

class CGEZConfig : public CGObject {
 public:
  CGEZConfig();
  ~CGEZConfig() override;

  // Reading adds to what is held; Initialize empties the table.
  virtual int ReadFile(const char* pszFileName);
  // Reads the file named by SetFilename.
  virtual int ReadFile();
  // All 0 writes only the keys whose condition is "Save"; 1 writes every key.
  virtual int SaveFile(const char* pszFileName, int nAll);
  virtual int SaveFile(int nAll);
  virtual int SaveFile();

  int Initialize();
  int SetFilename(const char* pszFileName);
  // The value read for the key; the empty text for a null key or one never read.
  const char* GetValue(const char* pszKey);
  int SetKeywordCondition(const char* pszKey, const char* pszCondition);

 private:
  CGStringHash<CGString> m_Values;
  CGStringHash<CGString> m_Conditions;
  CGString m_strFileName;
};
