// Text windows: their registration, their lines and the strings drawn in their fonts.

#include <cstdarg>
#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

// On a missing window the failure is logged here under the caller's pszOperation, so the callers
// only return their own failure value.
CTextWindow* CDGControlBody::TextWindowFor(const char* pszOperation, int nIndex) {
  CTextWindow* pWindow = m_regTextWindows.Get(nIndex);
  if (pWindow == nullptr)
    WriteErrorLog("CDGControlBody::%s : テキストウィンドウを取得できませんでした。\n", pszOperation);
  return pWindow;
}

// Registers a window that is constructed but not yet set up: the rectangle, line buffer and font
// follow through InitializeTW with the index returned here. Gives -1 when the allocation fails.
int CDGControlBody::AddTW(const char* pszName) {
  CTextWindow* pWindow = new (std::nothrow) CTextWindow();
  if (pWindow == nullptr) {
    WriteErrorLog("CDGControlBody::AddTW : テキストウィンドウを追加できませんでした。\n");
    return -1;
  }
  const int nIndex = m_regTextWindows.Register(pWindow, pszName);
  // A negative index means the registry did not keep the window, so it still belongs to this
  // method and is deleted. The negative value then goes back to the caller.
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::AddTW : テキストウィンドウを配列に追加できませんでした。\n");
    delete pWindow;
  }
  return nIndex;
}

BOOL CDGControlBody::RemoveTW(int nIndex) {
  switch (m_regTextWindows.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::RemoveTW : 負のインデックス番号が指定されました。\n");
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::RemoveTW : 指定されたインデックス番号が大きすぎます。\n");
      return FALSE;
    // An empty slot counts as already removed, so removing the same index twice succeeds, while an
    // index out of range is an error.
    case CDGSlot::kEmpty:
      return TRUE;
    case CDGSlot::kOccupied:
      break;
  }
  m_regTextWindows.Delete(nIndex);
  return TRUE;
}

// A failed set-up does not unregister the window: its index stays taken until RemoveTW.
BOOL CDGControlBody::InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, int nFontWidth,
                                  int nFontHeight, BOOL bBold, BOOL bItalic, const char* pszFaceName) {
  CTextWindow* pWindow = TextWindowFor("InitializeTW", nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!pWindow->Initialize(&m_DeviceInfo, pRect, nLineBufferSize, nFontWidth, nFontHeight, bBold, bItalic,
                           pszFaceName)) {
    WriteErrorLog("CDGControlBody::InitializeTW : テキストウィンドウの初期化に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::InitializeTW(int nIndex, const RECT* pRect, int nLineBufferSize, const D3DXFONT_DESCA* pFont) {
  CTextWindow* pWindow = TextWindowFor("InitializeTW", nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!pWindow->Initialize(&m_DeviceInfo, pRect, nLineBufferSize, pFont)) {
    WriteErrorLog("CDGControlBody::InitializeTW : テキストウィンドウの初期化に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// Shared body of AddTWString and CatTWString: pfnPrint picks the window's method and pszOperation
// names the public caller in the log. The caller starts and ends args, and they are handed on just
// once, because a va_list that another function has read cannot be read again from the start.
BOOL CDGControlBody::PrintTW(const char* pszOperation, int nIndex, BOOL (CTextWindow::*pfnPrint)(const char*, va_list),
                             const char* pszFormat, va_list args) {
  CTextWindow* pWindow = TextWindowFor(pszOperation, nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!(pWindow->*pfnPrint)(pszFormat, args)) {
    WriteErrorLog("CDGControlBody::%s : テキストウィンドウに文字列を追加できませんでした。\n", pszOperation);
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::AddTWString(int nIndex, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // The variadic arguments cannot be forwarded as they are, so they travel as a va_list. The
  // result waits in a local so that va_end also runs when printing failed.
  const BOOL bAdded = PrintTW("AddTWString", nIndex, &CTextWindow::AddString, pszFormat, args);
  va_end(args);
  return bAdded;
}

BOOL CDGControlBody::CatTWString(int nIndex, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const BOOL bAdded = PrintTW("CatTWString", nIndex, &CTextWindow::CatString, pszFormat, args);
  va_end(args);
  return bAdded;
}

int CDGControlBody::GetCharHeight(int nIndex) {
  const CTextWindow* pWindow = TextWindowFor("GetCharHeight", nIndex);
  // The -1 stands for a missing window, so test for it before using the height to step from line
  // to line.
  return pWindow != nullptr ? pWindow->GetFontHeight() : -1;
}

BOOL CDGControlBody::DrawTW(int nIndex) {
  CTextWindow* pWindow = TextWindowFor("DrawTW", nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!pWindow->Draw()) {
    WriteErrorLog("CDGControlBody::DrawTW : テキストウィンドウの描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

// The text goes to the window as it is, without arguments to format, unlike the pszFormat of
// AddTWString.
BOOL CDGControlBody::DrawString(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color) {
  CTextWindow* pWindow = TextWindowFor("DrawString", nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!pWindow->DrawString(&m_DeviceInfo, pszText, nX, nY, color)) {
    WriteErrorLog("CDGControlBody::DrawString : テキストウィンドウの描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CDGControlBody::DrawStringShadow(int nIndex, const char* pszText, int nX, int nY, D3DCOLOR color,
                                      D3DCOLOR shadowColor) {
  CTextWindow* pWindow = TextWindowFor("DrawStringShadow", nIndex);
  if (pWindow == nullptr) return FALSE;
  if (!pWindow->DrawStringShadow(&m_DeviceInfo, pszText, nX, nY, color, shadowColor)) {
    WriteErrorLog("CDGControlBody::DrawStringShadow : テキストウィンドウの描画に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}
