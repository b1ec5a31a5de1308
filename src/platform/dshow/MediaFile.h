#pragma once
// One media file opened with libavformat, with a decoder for each stream the graph renders.
// Frames come out in file order, whichever stream they belong to.

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class MediaFile {
 public:
  enum class Kind { Video, Audio };

  // Null when the file cannot be opened or holds no stream libavformat understands.
  static std::unique_ptr<MediaFile> Open(const std::string& path);
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  // Stream indexes of one kind, in file order; the best one of a kind, or -1.
  std::vector<int> Streams(Kind kind) const;
  int BestStream(Kind kind) const;
  // Opens the stream's decoder; false when libavcodec has none or it fails to start.
  bool OpenDecoder(int stream);
  AVCodecContext* Decoder(int stream) const;
  // Length of the file in 100 ns units, 0 when it is not known.
  LONGLONG Duration() const;
  // Presentation time of a decoded frame of a stream, in 100 ns from the start of the file.
  LONGLONG FrameTime(int stream, const AVFrame* frame) const;
  // Average frame period of a video stream in 100 ns, 0 when unknown.
  LONGLONG FramePeriod(int stream) const;

  // Next decoded frame of an opened stream: 1 with *stream set, 0 when every opened decoder has
  // drained at the end of the file, -1 on a read or decode failure.
  int ReceiveFrame(AVFrame* frame, int* stream);
  // Moves to a position (100 ns) at or before the given one; reopens the file when the format
  // cannot seek. False when the file can no longer be read.
  bool SeekTo(LONGLONG position);

 private:
  MediaFile() = default;
  bool OpenInput();
  void CloseInput();

  std::string m_path;
  AVFormatContext* m_pFormat = nullptr;
  AVPacket* m_pPacket = nullptr;
  std::vector<AVCodecContext*> m_decoders;  // one slot per stream, null when not opened
  bool m_endOfInput = false;                 // flush packets sent to every decoder
};
