/*
 * Frees the encoder's objects and moves its packets into the container.
 */
#include "SAVEncoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>

SAVEncoding::~SAVEncoding() {
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  if (format) {
    // The file handle lives in the format context, so it is closed before that context is freed.
    if (opened) avio_closep(&format->pb);
    avformat_free_context(format);
  }
}

bool SAVEncoding::Drain(AVStream* stream, const AVFrame* pFrame) {
  if (avcodec_send_frame(codec, pFrame) < 0) return false;
  for (;;) {
    const int result = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder wants another frame; EOF follows the null frame once everything is
    // flushed.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
    if (result < 0) return false;
    // Encoder ticks become stream ticks: at 1/25 against 1/12800, 1 becomes 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

int SAVEncoding::Fail(const std::string& strPath, const char* pszWhat) {
  std::fprintf(stderr, "assetgen: cannot write %s: %s\n", strPath.c_str(), pszWhat);
  return 0;
}
