#pragma once
// The one place SDL's event queue is drained (platform-internal): a window's close request
// becomes WM_CLOSE in the message queue, keys and mouse buttons go to the key table, and the
// rest is dropped. SDL allows this only on the thread that started video; elsewhere Pump does
// nothing.

class CEventPump {
 public:
  static void Pump();
};
