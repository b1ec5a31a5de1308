/*
 * Stands in for a movie's picture output: it logs each subtype offered, agrees to one, and copies
 * the samples it receives. Both sample callbacks go through Keep, which replaces the bytes that
 * Last returns, so only the latest picture is held. m_mutex guards the bytes and the writes to
 * offered and set; the counters are atomic.
 */
#pragma once
// A renderer for the graph tests: accepts one RGB subtype and keeps what it is given.

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/DShow.h"

class RecordingRenderer : public CBaseVideoRenderer {
 public:
  explicit RecordingRenderer(const GUID& accepted, HRESULT setResult = S_OK)
      : CBaseVideoRenderer(GUID_NULL, nullptr, nullptr, nullptr), m_accepted(accepted), m_setResult(setResult) {}

  HRESULT CheckMediaType(const CMediaType* pmt) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    offered.push_back(*pmt->Subtype());
    return *pmt->Subtype() == m_accepted ? S_OK : E_FAIL;
  }
  HRESULT SetMediaType(const CMediaType* pmt) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored even when m_setResult is a failure, so a test can refuse a type and still see which
    // it was.
    set = *pmt;
    return m_setResult;
  }
  HRESULT DoRenderSample(IMediaSample* sample) override {
    // Kept before counting, so whoever sees the count rise finds this sample or a later one in
    // Last.
    Keep(sample);
    ++rendered;
    return S_OK;
  }
  void OnReceiveFirstSample(IMediaSample* sample) override {
    Keep(sample);
    ++first;
  }
  std::vector<BYTE> Last() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return last;
  }

  std::vector<GUID> offered;
  CMediaType set;
  std::atomic<int> rendered{0};
  std::atomic<int> first{0};

 private:
  void Keep(IMediaSample* sample) {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    std::lock_guard<std::mutex> lock(m_mutex);
    last.assign(data, data + sample->GetActualDataLength());
  }
  std::mutex m_mutex;
  GUID m_accepted;
  HRESULT m_setResult;
  std::vector<BYTE> last;
};
