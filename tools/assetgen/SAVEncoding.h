#pragma once
// One file encoded through libavformat and libavcodec, shared by the music and movie writers:
// what it holds is released together whatever step fails.

#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

struct SAVEncoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool opened = false;  // the file is open in format->pb

  SAVEncoding() = default;
  SAVEncoding(const SAVEncoding&) = delete;
  SAVEncoding& operator=(const SAVEncoding&) = delete;
  ~SAVEncoding();

  // Sends a frame (null at the end) and writes every packet the encoder gives back.
  bool Drain(AVStream* stream, const AVFrame* pFrame);

  // Says on stderr why a file could not be written; 0, the writers' failure.
  static int Fail(const std::string& strPath, const char* pszWhat);
};
