/*
 * Turns the GDI C calls into calls on the objects behind the handles. A device context or font
 * handle is first resolved through its class's FromHandle, and one that resolves to null gives the
 * call's failure value. DeleteObject leaves that lookup to CGdiFont::Delete, so it knows fonts
 * only.
 */
#include "platform/gdi/Gdi.h"

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CGdiFont.h"

HFONT CreateFontIndirectA(const LOGFONTA* font) { return font ? CGdiFont::Create(*font) : nullptr; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  CDeviceContext* context = CDeviceContext::FromHandle(dc);
  CGdiFont* font = CGdiFont::FromHandle(object);
  return context && font ? context->SelectFont(font) : nullptr;
}

int SetBkMode(HDC dc, int mode) {
  CDeviceContext* context = CDeviceContext::FromHandle(dc);
  return context ? context->SetBkMode(mode) : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  CDeviceContext* context = CDeviceContext::FromHandle(dc);
  return context ? context->SetTextColor(color) : CLR_INVALID;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  CDeviceContext* context = CDeviceContext::FromHandle(dc);
  return context ? context->TextOut(x, y, text, count) : FALSE;
}

BOOL DeleteObject(HGDIOBJ object) { return CGdiFont::Delete(object) ? TRUE : FALSE; }
