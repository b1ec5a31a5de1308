/*
 * Pairs a session with its start frame; a copy takes the start only after the session was copied,
 * so a failure leaves the old start.
 */
#include "framework/data/CGEneMapSessionBlock.h"

CGEneMapSessionBlock::CGEneMapSessionBlock() : m_nStartFrame(-1) {}

CGEneMapSessionBlock::~CGEneMapSessionBlock() = default;

int CGEneMapSessionBlock::Initialize() {
  m_nStartFrame = -1;
  return m_Session.Initialize();
}

int CGEneMapSessionBlock::CopyMembers(const CGEneMapSessionBlock& source) {
  if (&source == this) return 1;
  if (!m_Session.CopyMembers(source.m_Session)) return 0;
  m_nStartFrame = source.m_nStartFrame;
  return 1;
}
