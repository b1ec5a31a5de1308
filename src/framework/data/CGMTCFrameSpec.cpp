/*
 * Resets and copies the four plain fields of a frame spec; construction goes through Reset, and
 * copy construction and assignment through Copy, so a new field has to be added to both.
 */
#include "framework/data/CGMTCFrameSpec.h"

CGMTCFrameSpec::CGMTCFrameSpec() { Reset(); }

CGMTCFrameSpec::CGMTCFrameSpec(const CGMTCFrameSpec& other) : CGObject() { Copy(other); }

CGMTCFrameSpec::~CGMTCFrameSpec() = default;

void CGMTCFrameSpec::Reset() {
  m_nEventKind = EVENT_NONE;
  m_nEndKind = END_SINGLE;
  m_nStartFrame = 0;
  m_nEndFrame = 0;
}

void CGMTCFrameSpec::Copy(const CGMTCFrameSpec& other) {
  m_nEventKind = other.m_nEventKind;
  m_nEndKind = other.m_nEndKind;
  m_nStartFrame = other.m_nStartFrame;
  m_nEndFrame = other.m_nEndFrame;
}

CGMTCFrameSpec& CGMTCFrameSpec::operator=(const CGMTCFrameSpec& other) {
  Copy(other);
  return *this;
}
