#pragma once

#include "foundation/CGObject.h"

// When a record of a move time chart is due: at one chart frame, from a frame on, over a range
// of frames, or on one of the chart's events.
class CGMTCFrameSpec : public CGObject {
 public:
  enum {
    EVENT_NONE = -1,
    EVENT_INITIALIZE = 0,
    EVENT_DESTRUCT = 1,
    EVENT_DAMAGE = 2,
  };
  enum {
    END_SINGLE = 0,
    END_OPEN = 1,
    END_RANGE = 2,
  };

  CGMTCFrameSpec();
  CGMTCFrameSpec(const CGMTCFrameSpec& other);
  ~CGMTCFrameSpec() override;

  void Reset();
  void Copy(const CGMTCFrameSpec& other);
  CGMTCFrameSpec& operator=(const CGMTCFrameSpec& other);

  int m_nEventKind;
  int m_nEndKind;
  int m_nStartFrame;
  int m_nEndFrame;
};
