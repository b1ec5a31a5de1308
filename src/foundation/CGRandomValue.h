#pragma once

#include "foundation/CGString.h"

// A parameter given as base, range and offset: fixed (the base) when the range is 0, otherwise
// drawn anew from the game's generator on every read. T is int for the integer and flag kinds,
// float for the float kind.
template <typename T>
class CGRandomValue {
 public:
  CGRandomValue() : m_Base(), m_Range(), m_Offset() {}
  CGRandomValue(const CGRandomValue& other) : m_Base(other.m_Base), m_Range(other.m_Range), m_Offset(other.m_Offset) {}
  CGRandomValue(T base, T range, T offset) : m_Base(base), m_Range(range), m_Offset(offset) {}
  virtual ~CGRandomValue() = default;

  virtual int Initialize() { return Set(T(), T(), T()); }
  virtual int Copy(const CGRandomValue& other) {
    m_Base = other.m_Base;
    m_Range = other.m_Range;
    m_Offset = other.m_Offset;
    return 1;
  }
  virtual int SetBase(T value) {
    m_Base = value;
    return 1;
  }
  virtual T GetBase() const { return m_Base; }
  virtual int SetRange(T value) {
    m_Range = value;
    return 1;
  }
  virtual T GetRange() const { return m_Range; }
  virtual int SetOffset(T value) {
    m_Offset = value;
    return 1;
  }
  virtual T GetOffset() const { return m_Offset; }
  virtual int Set(T base, T range, T offset) {
    return SetBase(base) != 0 && SetRange(range) != 0 && SetOffset(offset) != 0 ? 1 : 0;
  }
  virtual int Release() { return Initialize(); }
  virtual T GetValue() const = 0;
  virtual int ToString(CGString& out) const = 0;
  virtual CGRandomValue& operator=(const CGRandomValue& other) {
    Copy(other);
    return *this;
  }

 protected:
  T m_Base;
  T m_Range;
  T m_Offset;
};
