#include "platform/win32/Keyboard.h"

#include "platform/win32/CEventPump.h"
#include "platform/win32/CKeyTable.h"

SHORT GetAsyncKeyState(int vKey) {
  // The key table is as fresh as the last pump: pump here too, so a poll sees the keys of now.
  CEventPump::Pump();
  return CKeyTable::GetInstance().Query(vKey);
}
