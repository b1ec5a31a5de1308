#pragma once
// The source filter AddSourceFilter puts in a graph: the opened file, with one output pin per
// video stream, named "Raw Video 0", "Raw Video 1", ... in file order.

#include <memory>

#include "platform/dshow/Interfaces.h"
#include "platform/dshow/MediaFile.h"

class SourceFilter : public CUnknownImpl<IBaseFilter> {
 public:
  explicit SourceFilter(std::shared_ptr<MediaFile> file) : m_file(std::move(file)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT FindPin(LPCWSTR Id, IPin** ppPin) override;

  // The graph plays from the same opened file when it renders one of the pins.
  const std::shared_ptr<MediaFile>& File() const { return m_file; }

 protected:
  ~SourceFilter() override = default;

 private:
  std::shared_ptr<MediaFile> m_file;
};
